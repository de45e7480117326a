/*
 * Draws the full-screen view in which a player waits for others, and keeps it in step with the
 * room. The constructor builds everything: heading, one panel for each seat asked for, and footer.
 * After that, each call to setOnlinePlayerInfo compares the room's players with the ids noted in
 * the panels and redraws only what differs. The first panel belongs to the local player, whatever
 * seat the server gave them. The coin flight and the removal come at the end, and removal takes
 * the whole overlay with it.
 */
#include "online/lobby/search_screen.h"

#include <fmt/core.h>

#include <array>

#include "base/text.h"
#include "common/palette.h"
#include "common/utilities.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using namespace common::Utilities;
using engine::kVisibleSize;
using engine::Size;
using engine::Vec2;
namespace key = common::key;
namespace palette = common::palette;

/// A panel's frame carries the panel's number, and its coin stack FirstCoinStack plus that.
enum class Tag {
    Overlay = 181,
    Root = 113,
    TitleBoard = 10102,
    Share = 2541,
    Back = 120,
    BackForTwo = 201820,
    Picture = 124,
    NameBoard = 125,
    Searching = 20184,
    CentralCoin = 20185,
    FirstCoinStack = 20189,
};

constexpr int kOverlayZ = 6;
constexpr float kMiddle = kVisibleSize.width / 2;
constexpr Vec2 kCoinPlace{kMiddle, 390};
constexpr float kPictureSize = 112;
constexpr Vec2 kNameOffset{0, -84};
constexpr int kSearchFrames = 21;

// Places are offsets from the central coin at height 390. Two seats stand level with it, a third
// of three sits below it at 268, and the lower pair of four sits at 300. The table has four
// corners, and `at` throws for an index beyond them.
Vec2 panelPlace(int index, int seats) {
    constexpr float kSide = 135;
    constexpr std::array<Vec2, 4> kCorners{
        {{-kSide, 105}, {kSide, 105}, {-kSide, -90}, {kSide, -90}}};
    if (seats == 2) return kCoinPlace + Vec2{kCorners.at(index).x, 0};
    if (seats == 3 && index == 2) return kCoinPlace + Vec2{0, -122};
    return kCoinPlace + kCorners.at(index);
}

/// A plate with a text: a button that takes no touches.
engine::Button& addBoard(engine::Node& parent, const ButtonLook& look, Vec2 place,
                         engine::Tag tag = {}) {
    auto& board = addButton(parent, look, place, tag, {});
    board.setTouchEnabled(false);
    return board;
}

engine::Node& addRoot(engine::Node& scene) {
    auto& overlay = addOverlay(scene, Tag::Overlay, kOverlayZ);
    auto& root = overlay.add<engine::Layout>(kVisibleSize);
    root.setTag(Tag::Root);
    root.setTouchEnabled(true);
    addSprite(root, "background.png", kVisibleSize.center()).setSize(kVisibleSize);
    return root;
}

}  // namespace

SearchScreen::SearchScreen(common::Context& context, engine::Node& scene, const Room& room,
                           const Handlers& handlers)
    : context_(context), room_(room), root_(addRoot(scene)) {
    // Both branches lead to the same layout function; what differs between two seats and more is
    // decided further down by `forTwo`.
    forTwo() ? renderSearchTwoPlayerLayout(handlers) : renderSearchThreeFourPlayersLayout(handlers);
}

void SearchScreen::renderSearchTwoPlayerLayout(const Handlers& handlers) {
    renderSearchLayout(handlers);
}

void SearchScreen::renderSearchThreeFourPlayersLayout(const Handlers& handlers) {
    renderSearchLayout(handlers);
}

void SearchScreen::renderSearchLayout(const Handlers& handlers) {
    addHeading(handlers.onBack);
    auto& coin = addSprite(*root_, "coin.png", kCoinPlace);
    coin.setTag(Tag::CentralCoin);
    coin.fitInto({84, 84});

    for (int index = 0; index < room_.size; ++index) addPanel(index);
    // The panels must exist before the first is filled. Its player id stays empty here, so the
    // first update from the room replaces the stored name and picture with the server's.
    showPlayer(panels_.front(), context_.storage.getValueForKey(key::kUserName),
               context_.storage.getValueForKey(key::kUserImage));
    addFooter(handlers.onPlay);
}

// A room being created has no code until the server gives one, so the number is left off while it
// is 0. setOnlinePlayerInfo sets the title again on each call, which brings the code in.
std::string SearchScreen::title() const {
    if (!room_.isPrivate()) return "Velkor Game";
    return room_.mode == RoomMode::Create && room_.privateCode == 0
               ? "Room Code: "
               : fmt::format("Room Code: {}", room_.privateCode);
}

void SearchScreen::addHeading(const std::function<void()>& onBack) {
    addButton(*root_, {.picture = "Back.png"}, {38, kVisibleSize.height - 38},
              forTwo() ? Tag::BackForTwo : Tag::Back, [this, onBack] {
                  context_.playClick();
                  onBack();
              });
    auto& logo = addSprite(*root_, "theme-logo.png", {kMiddle, forTwo() ? 745.F : 775.F});
    logo.setScale(forTwo() ? 1 : 0.75F);

    const float titleY = forTwo() ? 615 : 675;
    // A private room's plate moves 34 to the left to make space for the share button. That
    // button's centre is 219 to the right of the plate's, so 185 to the right of the screen's
    // middle.
    const float titleX = room_.isPrivate() ? kMiddle - 34 : kMiddle;
    titleBoard_ = addBoard(*root_,
                           {forTwo() ? "SearchingBoard.png" : "MultiPlayerLabelBoard.png",
                            title(),
                            {.size = 28},
                            Size{360, 58}},
                           {titleX, titleY}, Tag::TitleBoard);
    if (!room_.isPrivate()) return;

    addButton(*root_, {.picture = "shareImg.png"}, {titleX + 219, titleY}, Tag::Share, [this] {
        shareBtnClick();
    }).fitInto({58, 58});
    addtitleLabel(*root_,
                  forTwo() ? "Share this room code with your \nfriend and ask them to play*"
                           : "Share this room code with\nfriend and ask them to play*",
                  {.size = 20, .color = palette::kCream}, {kMiddle, titleY - 66}, {420, 56});
}

void SearchScreen::addPanel(int index) {
    const Vec2 place = panelPlace(index, room_.size);
    auto& node = root_->add<engine::Node>();
    node.setPosition(place);
    addSprite(node, "goldenFrame.png", {}).setTag(index);
    auto& nameBoard =
        addBoard(node, {"playerNameBoard.png", "", {.size = 20}}, kNameOffset, Tag::NameBoard);
    // The panel has to be in the vector before this call, because showSearching works out the
    // panel's number from its address there.
    showSearching(panels_.emplace_back(Panel{node, nameBoard}));

    // The stack hangs from the root and not from the panel's node, so that it can later fly to the
    // coin's place in the root's coordinates. It stays hidden until animateGoldCoin.
    auto& stack = addSprite(*root_, "20000.png", place, 1);
    stack.setTag(static_cast<int>(Tag::FirstCoinStack) + index);
    stack.setVisible(false);

    if (!forTwo()) return;
    // With two seats the panels start at the left and right edges and slide in. The frame, the
    // name and the picture are children of the node and move with it.
    node.setPosition({index == 0 ? 0 : kVisibleSize.width, place.y});
    node.run(engine::moveTo(0.3s, place, engine::Ease::Out));
}

void SearchScreen::addFooter(const std::function<void()>& onPlay) {
    constexpr const char* kStatus = "Searching for player..";
    if (forTwo()) {
        constexpr Vec2 kPlace{kMiddle, 120};
        addSprite(*root_, "SearchingBoard.png", kPlace);
        addtitleLabel(*root_, kStatus, {.size = 35}, kPlace, {350, 44});
        return;
    }
    addBoard(*root_, {"MultiPlayerLabelBoard.png", kStatus, {.size = 25}}, {kMiddle, 125});
    if (!room_.isPrivate()) return;

    const ButtonLook look{
        "Play_yellow.png", context_.text("play_btn_lbl"), {.size = 28, .color = palette::kNavy}};
    // The button stops taking touches before `onPlay` runs, so a quick second tap cannot ask for
    // the game twice. If the attempt fails, enablePlay makes it usable again.
    const auto playGameBtnClick = [this, onPlay] {
        play_->setTouchEnabled(false);
        onPlay();
    };
    // Only private rooms for more than two get this button, which is why offerPlay and enablePlay
    // check for it first.
    play_ = addButton(*root_, look, {kMiddle, 52}, {}, playGameBtnClick);
    offerPlay(false);
}

// The local player goes to panel 0 and the others fill the panels from 1 on in seat order. With
// the local player in seat 2 of three, seats 0 and 1 take panels 1 and 2. When somebody leaves,
// those after them move up.
void SearchScreen::setOnlinePlayerInfo(const std::string& localId) {
    titleBoard_->setTitle(title());
    std::size_t next = 1;
    for (const Tarnwick::player_struct& player : room_.players) {
        const std::size_t index = player.playerid == localId ? 0 : next++;
        // A panel that already shows this id is left alone, so its picture is not built again.
        // Players beyond the last panel are passed over.
        if (index >= panels_.size() || panels_[index].playerId == player.playerid) continue;
        showPlayer(panels_[index], player.playername, player.playerimageurl);
        panels_[index].playerId = player.playerid;
    }
    // `next` now stands at the first panel without a player. Of the rest, only those that still
    // hold an id go back to searching, so a running animation is not restarted.
    for (; next < panels_.size(); ++next) {
        if (!panels_[next].playerId.empty()) showSearching(panels_[next]);
    }
}

void SearchScreen::showPlayer(Panel& panel, const std::string& name, const std::string& picture) {
    // The search animation runs on a sprite with this same tag, so removing it ends the animation
    // too. Without this the new picture would be added beside the old one.
    panel.node.removeChild(Tag::Picture);
    addAvatar(panel.node, picture, {}, kPictureSize).setTag(Tag::Picture);
    panel.nameBoard.setTitle(shortName(name));
}

void SearchScreen::showSearching(Panel& panel) {
    panel.playerId.clear();
    panel.nameBoard.setTitle("");
    panel.node.removeChild(Tag::Picture);

    // Each panel starts somewhere else in the cycle, so that no two show the same face.
    std::vector<std::string> frames(kSearchFrames);
    // Panels 1, 2 and 3 begin with pictures 8, 15 and 1. Three steps of 7 make a full cycle of 21,
    // so panel 3 begins where panel 0 does; that is no clash, as panel 0 is given the local player
    // at once and never returns to searching.
    const int start = static_cast<int>(&panel - panels_.data()) * 7;
    for (int i = 0; i < kSearchFrames; ++i) {
        frames[i] = fmt::format("player{}.png", (start + i) % kSearchFrames + 1);
    }
    auto& picture = addSprite(panel.node, frames.front(), {});
    picture.setTag(Tag::Picture);
    picture.setSize({kPictureSize, kPictureSize});
    picture.setOpacity(110);
    picture.run(engine::repeatForever(engine::animate(frames, 0.1s)), Tag::Searching);
}

void SearchScreen::offerPlay(bool offered) {
    if (!play_) return;
    play_->setVisible(offered);
    // Touches are switched on again in either case, so a button that was pressed, hidden and
    // offered anew can be pressed once more.
    enablePlay();
}

void SearchScreen::enablePlay() {
    if (play_) play_->setTouchEnabled(true);
}

void SearchScreen::animateGoldCoin() {
    for (int index = 0; index < room_.size; ++index) {
        engine::Node* stack = root_->child(static_cast<int>(Tag::FirstCoinStack) + index);
        // Each stack removes itself after its one-second flight, so a later call finds none and
        // passes on.
        if (!stack) continue;
        stack->setVisible(true);
        stack->run(engine::sequence(
            engine::parallel(engine::moveTo(1s, kCoinPlace), engine::scaleTo(0.5s, 0.8F)),
            engine::removeSelf()));
    }
}

void SearchScreen::remove() {
    // The panels refer to nodes that are about to go, so they are dropped first. The root's parent
    // is the overlay made in addRoot, and removing that takes the dimmed layer and everything on
    // it.
    panels_.clear();
    root_->parent()->removeFromParent();
}

void SearchScreen::shareBtnClick() {
    context_.playClick();
    context_.share.nativeShare(
        {.title = "#Quindle Board",
         .text = fmt::format("Let's Play Quindle Board! Join private room using room code : {}\n"
                             "Note : Both players should be on latest version of game!!",
                             room_.privateCode),
         .link = fmt::format("Playstore link : {}\nAppStore Link : {}",
                             context_.settings.androidStoreWebAddress,
                             context_.settings.iosStoreWebAddress)});
}

std::string shortName(const std::string& name) {
    return base::shorten(name, 7, 6);
}

}  // namespace online
