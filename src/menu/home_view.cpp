/*
 * Builds the home screen out of four separate areas placed directly on the scene, and fills them
 * from the stored profile. A full render first removes the old areas, so it can be repeated after
 * the profile has changed; the main view can also be taken away and rebuilt alone while a dialog
 * needs its place. References to the bottom bar, the coin counter and the coin pile are kept for
 * later calls, which test them first because the areas may not be on the scene. Button clicks go
 * to the actions handed in by the owner or straight to the outside links.
 */
#include "menu/home_view.h"

#include <array>

#include "base/breadcrumb.h"
#include "common/currency.h"
#include "menu/options/outside_links.h"

namespace menu {

using namespace std::chrono_literals;

namespace {

constexpr Size kTopBar{kVisibleSize.width, 65};
constexpr Size kUserBox{kVisibleSize.width, 86};
constexpr Size kBottomBar{kVisibleSize.width, 85};
constexpr Size kMainView{kVisibleSize.width * 0.8f, kVisibleSize.height * 0.52f};
constexpr Size kModeButton{186, 166};

struct ModeButton {
    MenuMode mode;
    std::string_view picture;
    Vec2 position;
};

// Positions are tile centres inside the main view. With tiles of 186 by 166, the columns cover 0
// to 186 and 198 to 384, and the rows 0 to 166 and 178 to 344, which leaves a gap of 12 both ways.
// Changing `kModeButton` means moving these centres too.
constexpr std::array<ModeButton, 4> kModeButtons{{
    {MenuMode::VS_COMPUTER, "Computer.png", {93, 261}},
    {MenuMode::LOCAL, "offlne.png", {291, 261}},
    {MenuMode::ONLINE, "online.png", {93, 83}},
    {MenuMode::PRIVATE, "Friends.png", {291, 83}},
}};

}  // namespace

// Needs no HomeView, so it can run before the menu exists. The mode pictures come from the table,
// but the names listed here must be kept equal to those used when drawing.
void HomeView::decodeAhead(engine::TextureCache& textures) {
    for (const char* picture :
         {"background.png", "velkor-borad.png", "topBg.png", "BottomBg.png"}) {
        textures.decodeAhead(picture);
    }
    for (const auto& button : kModeButtons) textures.decodeAhead(button.picture);
}

void HomeView::render() {
    base::breadcrumb("InitialScene/renderMainView");
    remove();
    renderTopLayout();
    renderBottomlayout();
    renderUserlayout();
    renderMainView();
}

void HomeView::remove() {
    for (const Tag tag : {Tag::TopBar, Tag::UserBox, Tag::MainView}) stage_.scene.removeChild(tag);
    // The bottom bar is added with `Tag::None`, so it can't be found by tag like the other areas
    // and is removed through its reference.
    if (bottomBar_) bottomBar_->removeFromParent();
}

void HomeView::setBottomBarVisible(bool visible) {
    if (bottomBar_) bottomBar_->setVisible(visible);
}

// Does nothing without a counter, so the wallet may change while the login or profile is showing.
// No update is lost, since `renderTopLayout` reads the wallet again when it builds a new counter.
void HomeView::refreshCoinCounter() {
    if (!coinCounter_) return;
    coinCounter_->setText(common::suffixNumber(stage_.storage.getIntegerForKey(key::kWallet)));
}

std::optional<HomeView::CoinPath> HomeView::coinPath() const {
    if (!coinPile_ || !coinCounter_) return std::nullopt;
    // The pile and the counter have different parents, so their own positions can't be compared;
    // world rectangles bring both into one coordinate system.
    return CoinPath{coinPile_->worldRect().center(), coinCounter_->worldRect().center()};
}

engine::Layout& HomeView::addArea(engine::Rect area, Tag tag, int z) {
    auto& layout = stage_.scene.add<engine::Layout>(area.size);
    layout.setPosition(area.origin);
    layout.setTag(tag);
    layout.setZOrder(z);
    return layout;
}

void HomeView::renderTopLayout() {
    auto& context = stage_.context;
    auto& bar =
        addArea({{0, kVisibleSize.height - kTopBar.height}, kTopBar}, Tag::TopBar, layer::kTopBar);
    Utilities::addSprite(bar, "topBg.png", kTopBar.center()).setSize(kTopBar);

    const float middle = kTopBar.height / 2;
    // Each pill is 130 wide and the centres 77, 214 and 351 are 137 apart, so 7 remains between
    // neighbours.
    const auto pill = [](std::string text) -> Utilities::ButtonLook {
        return {"button_top1.png", std::move(text), textStyle(16, engine::kWhite), {130, 42}};
    };
    Utilities::addButtonWithLabelInLayout(bar, pill(context.text("mainscreen_rate_btn")),
                                          "like.png", {77, middle}, Tag::None,
                                          [&context] { rateBtnClick(context); });
    Utilities::addButtonWithReturnLabelAndClickableButton(
        bar, pill(stage_.storage.getValueForKey(key::kShowSelectedLanguage)),
        "changeLangageIcon47-1.png", {214, middle}, Tag::LanguageName,
        actions_.changeLanguageBtnClicked);

    const auto coins = Utilities::addButtonWithReturnLabel(
        bar, pill(common::suffixNumber(stage_.storage.getIntegerForKey(key::kWallet))), "coin1.png",
        {351, middle}, Tag::CoinCounter);
    coins.label.setTextColor(palette::kGold);
    coinCounter_ = coins.label;

    addPictureButton(bar, "Close.png", {447, middle}, {44, 44}, Tag::QuitButton,
                     context.withClick(actions_.quit));
}

void HomeView::renderUserlayout() {
    auto& storage = stage_.storage;
    // The default is written to the store and not just used here, so the read further down and any
    // later one find a picture name.
    if (storage.getValueForKey(key::kUserImage).empty()) {
        storage.setValueForKey(key::kUserImage, std::string(Utilities::kDefaultAvatar));
    }

    auto& box = addArea({{0, kVisibleSize.height - kTopBar.height - kUserBox.height}, kUserBox},
                        Tag::UserBox, layer::kHome);
    const Vec2 picture{48, kUserBox.height / 2};
    // Added before the picture and 6 larger, so that a gold rim shows around it.
    addDisc(box, picture, 66, palette::kGold);
    addPlayerPicture(stage_.context, box, storage.getValueForKey(key::kUserImage), picture, 60);
    addLeftLabel(box, stage_.context.text("mainscreen_username_lbl"),
                 textStyle(14, {168, 190, 214}), picture + Vec2{46, 15}, {300, 24});
    addLeftLabel(box, storage.getValueForKey(key::kUserName), textStyle(24, engine::kWhite),
                 picture + Vec2{46, -10}, {340, 32});
}

void HomeView::renderBottomlayout() {
    auto& context = stage_.context;
    auto& bar = addArea({{}, kBottomBar}, Tag::None, layer::kHome);
    bottomBar_ = bar;
    Utilities::addSprite(bar, "BottomBg.png", kBottomBar.center()).setSize(kBottomBar);

    Vec2 next{56, kBottomBar.height / 2 - 1};
    // Each call moves `next` on by 92, so the order of the calls is the order on the bar: centres
    // at 56, 148, 240, 332 and 424. Another icon also needs room at the right end.
    const auto addIcon = [&](std::string_view picture, Tag tag, Click onClick) {
        addPictureButton(bar, picture, next, {64, 64}, tag, std::move(onClick));
        next.x += 92;
    };
    addIcon("boardIcon11-1.png", Tag::None, actions_.selectBoardBtnClicked);
    addIcon("Leaderborad.png", Tag::None, actions_.leaderBoardBtnClick);
    addIcon("setting_icon.png", Tag::SettingsButton, actions_.settingBtnClick);
    addIcon("help.png", Tag::HelpButton, context.withClick(actions_.helpBtnClicked));
    addIcon("shareImg.png", Tag::ShareButton, [&context] { shareBtnClick(context); });
}

void HomeView::renderMainView() {
    // This method is also called alone when the language chooser closes, so it must clear its own
    // predecessor and not rely on `render` having done so.
    removeMainView();
    auto& view = addArea({kVisibleSize.at(0.1f, 0.2f), kMainView}, Tag::MainView, layer::kHome);
    addPicture(view, "velkor-borad.png", {kMainView.width / 2, 448}, {380, 180});
    for (const auto& button : kModeButtons) {
        auto& tile =
            addPictureButton(view, button.picture, button.position, kModeButton, button.mode,
                             [this, mode = button.mode] { actions_.play(mode); });
        // The tiles start slightly small and grow to full size in 0.3 s, each time the view is
        // built.
        tile.setScale(0.85f);
        tile.run(engine::scaleTo(0.3s, 1, engine::Ease::Overshoot));
    }
    // The negative height puts the button below the view's lower edge. As a child of the view it
    // still disappears together with it.
    addPictureButton(view, "Facebook-Like.png", {kMainView.width / 2, -42}, {150, 40}, Tag::None,
                     [&context = stage_.context] { facebookLikeUrl(context); });
    // The start of the coin shower. Without the main view there is no pile, and `coinPath` returns
    // nothing.
    coinPile_ = addPicture(view, "get_free_coin.png", {kMainView.width - 8, 378}, {52, 52});
}

}  // namespace menu
