/*
 * Builds the profile screen, on which the player sets a name, a country and a picture. A picture
 * or country is stored as soon as it is clicked, but the name only when goBtnClick() accepts it
 * and hands over to actions_.named(). The show methods draw what storage holds, so a change is
 * stored first and shown afterwards. They use nodes that renderUserProfileLayout() creates, so
 * that has to run before them. The country panel is a layer of its own on the scene and is closed
 * separately.
 */
#include "menu/account/profile_screen.h"

#include <fmt/core.h>

#include "base/breadcrumb.h"
#include "menu/account/names.h"

namespace menu {

namespace {

constexpr int kPictureRows = 4;
constexpr int kPicturesInRow = 4;
constexpr Size kField{240, 52};
constexpr float kFieldX = 64;
constexpr float kPicturePitch = 90;
constexpr Size kHalfButton{168, 58};

// Indexes start at 0 and file names at 1: the 16 pictures of the grid run from usr1.png to
// usr16.png.
std::string builtInPicture(int index) {
    return fmt::format("usr{}.png", index + 1);
}

/// A flag with its country's name beside it, on a dark button.
void labelWithCountry(engine::Node& button, const Countries& countries, int country) {
    const Size size = button.size();
    Utilities::addFlag(button, Countries::flag(country), {32, size.height / 2}, {36, 27});
    // The name starts at 60 and is 96 narrower than the button. On the country button, 240 wide,
    // it may fill 144 and ends at 204, which leaves 36 free at the right.
    addLeftLabel(button, countries.name(country), textStyle(18, engine::kWhite),
                 {60, size.height / 2}, {size.width - 96, size.height - 8});
}

}  // namespace

void ProfileScreen::renderUserProfileLayout() {
    base::breadcrumb("InitialScene/renderUserProfileLayout");
    // Removes an earlier screen, so that a second call does not stack another on top.
    close();
    const Dialog dialog = stage_.open({.frame = "selectplayer_bg.png",
                                       .height = 750,
                                       .title = stage_.context.text("mainscreen_profile_btn"),
                                       .z = layer::kAccount,
                                       .dim = engine::kClear});
    screen_ = dialog.layer();
    dialog.layer().onClick([this] { closeCountryPanel(); });
    picture_ = addDisc(dialog.body(), dialog.at(-126, 149), 114, palette::kGold);
    addNameField(dialog);
    addCountryButton(dialog);
    addPictureList(dialog);
    addButtons(dialog);
    // Comes last because it needs the picture, the rings and both social buttons.
    showAccount();
}

void ProfileScreen::close() {
    // The panel belongs to the scene, not to screen_, so removing the screen alone would leave it
    // open.
    closeCountryPanel();
    if (screen_) screen_->removeFromParent();
}

void ProfileScreen::addNameField(const Dialog& dialog) {
    const Vec2 place = dialog.at(kFieldX, 118);
    Utilities::addPanel(dialog.body(), "username.png", place, kField);
    nameField_ = Utilities::addTextFieldInLayout(
        dialog.body(), "ENTER USER NAME",
        stage_.loggedIn() ? stage_.storage.getValueForKey(key::kUserName) : "",
        textStyle(19, engine::kWhite), place, {kField.width - 16, kField.height});
    nameField_->setTag(Tag::NameField);
    nameField_->setMaxLength(kLongestName);
    // Only a player without a login is put straight into the field; others may have come to change
    // something else.
    if (!stage_.loggedIn()) nameField_->focus();
    // Enter in the field does the same as the Go button.
    nameField_->setEventHandler([this](engine::TextField::Event event) {
        if (event == engine::TextField::Event::Entered) goBtnClick();
    });
}

void ProfileScreen::addCountryButton(const Dialog& dialog) {
    auto& storage = stage_.storage;
    if (storage.getValueForKey(key::kPlayerCountry).empty()) {
        storage.setValueForKey(key::kPlayerCountry, std::string(Utilities::kDefaultFlag));
    }
    // Despite its key, this value is the country's name: "12.png" stores the name of country 12. A
    // stored flag that names no country yields the default country's name.
    storage.setValueForKey(
        key::kPlayerFlagName,
        countries_.name(countries_.withFlag(storage.getValueForKey(key::kPlayerCountry))));

    auto& button = Utilities::addButton(dialog.body(), {.picture = "flag_bg.png", .size = kField},
                                        dialog.at(kFieldX, 180), Tag::None, {});
    // The button is given no click action, since the panel opens on the press through this
    // handler.
    button.setTouchHandler([this](engine::TouchPhase phase) { SelectCountryBtnClick(phase); });
    countryButton_ = button;
    showCountry();
}

void ProfileScreen::addPictureList(const Dialog& dialog) {
    // Four pictures at a pitch of 90 make the list 360 by 360. Its left edge lies at -180, which
    // centres it.
    constexpr Size kList = Size{kPicturesInRow, kPictureRows} * kPicturePitch;
    auto& list = dialog.body().add<engine::ListView>(kList);
    list.setPosition(dialog.at(-kList.width / 2, 222 + kList.height));

    // The old rings belonged to the previous screen. showPicture() pairs ring and picture by
    // index, so the rows must be loaded in order, starting from an empty list.
    rings_.clear();
    for (int row = 0; row < kPictureRows; ++row) loadListViewItem(list, row * kPicturesInRow);
}

// `first` is the index of the row's leftmost picture: row 2 starts at 8 and shows usr9.png to
// usr12.png, centred at 45, 135, 225 and 315.
void ProfileScreen::loadListViewItem(engine::ListView& list, int first) {
    auto& row = list.addRow({list.size().width, kPicturePitch});
    for (int column = 0; column < kPicturesInRow; ++column) {
        const std::string picture = builtInPicture(first + column);
        const Vec2 place = Vec2{column + 0.5f, 0.5f} * kPicturePitch;
        rings_.emplace_back(addDisc(row, place, 86, palette::kPink));
        // `picture` is captured by copy because the click comes long after this loop has ended.
        addPictureButton(row, picture, place, {76, 76}, Tag::None, [this, picture] {
            profileImageButtonClicked(picture);
        }).setName(picture);
    }
}

void ProfileScreen::addButtons(const Dialog& dialog) {
    auto& context = stage_.context;
    addTitledButton(dialog, "usergo.png", context.text("editprofile_go_btn"), dialog.at(-96, 628),
                    kHalfButton, Tag::None, [this] { goBtnClick(); });
    addTitledButton(dialog, "userback.png", context.text("editprofile_back_btn"),
                    dialog.at(96, 628), kHalfButton, Tag::None, context.withClick(actions_.back));

    // Both social buttons are put in the same place, and showAccount() makes just one of them
    // visible.
    const auto addSocialButton = [&dialog](std::string title, Click onClick) {
        return &withSocialSign(addTitledButton(dialog, "Facebook_Bg.png", std::move(title),
                                               dialog.at(0, 696), {kContentWidth, 52}, Tag::None,
                                               std::move(onClick)));
    };
    loginButton_ = addSocialButton("Facebook Login", actions_.socialLogin);
    logoutButton_ =
        addSocialButton(context.text("editprofile_facebook_logout_lbl"), actions_.socialLogout);
}

void ProfileScreen::showAccount() {
    const bool social = stage_.context.social.isLoggedIn();
    loginButton_->setVisible(!social);
    logoutButton_->setVisible(social);
    showPicture();
}

void ProfileScreen::showPicture() {
    const std::string stored = stage_.storage.getValueForKey(key::kUserImage);
    // Without this, each new picture would be added on top of the one before.
    picture_->removeAllChildren();
    addPlayerPicture(stage_.context, *picture_, stored, picture_->size().center(), 104);

    for (int index = 0; index < std::ssize(rings_); ++index) {
        // At most one ring shows. A stored picture that is not built in matches none, so all are
        // hidden.
        rings_[index]->setVisible(builtInPicture(index) == stored);
    }
}

void ProfileScreen::showCountry() {
    countryButton_->removeAllChildren();
    addChevron(*countryButton_, engine::kWhite);
    labelWithCountry(*countryButton_, countries_,
                     countries_.withFlag(stage_.storage.getValueForKey(key::kPlayerCountry)));
}

void ProfileScreen::profileImageButtonClicked(const std::string& picture) {
    // A downloaded picture is not replaced by a built-in one; the click then changes nothing.
    if (isDownloadedPicture(stage_.storage.getValueForKey(key::kUserImage))) return;
    stage_.storage.setValueForKey(key::kUserImage, picture);
    showPicture();
}

void ProfileScreen::SelectCountryBtnClick(engine::TouchPhase phase) {
    // A touch reports several phases, and acting on the first alone opens the panel once per
    // touch.
    if (phase != engine::TouchPhase::Began) return;
    stage_.context.playClick();
    loadFlagsInListView();
}

void ProfileScreen::loadFlagsInListView() {
    constexpr Size kPanel{384, 512};
    constexpr Size kRow{352, 46};
    // Pressing the button again rebuilds the panel instead of adding a second one.
    closeCountryPanel();
    auto& panel = stage_.scene.add<engine::Layout>(kPanel, engine::Color{206, 214, 226});
    panel.setTag(Tag::CountryPanel);
    panel.setZOrder(layer::kCountryPanel);
    panel.setCornerRadius(14);
    panel.setTouchEnabled(true);
    panel.setAnchor(engine::anchor::kTop);
    // The panel is a child of the scene, so its place is taken from the button's world rectangle,
    // with a gap of 8.
    panel.setPosition({kVisibleSize.width / 2, countryButton_->worldRect().origin.y - 8});

    auto& list = panel.add<engine::ListView>(Size{kPanel.width - 8, kPanel.height - 20},
                                             engine::ListView::Direction::Vertical, 5);
    list.setPosition({4, 10});
    // Countries count from 1 up to and including count(). The number also serves as the button's
    // tag.
    for (int country = 1; country <= countries_.count(); ++country) {
        auto& button = Utilities::addButton(list.addRow(kRow), {.picture = "bg1.jpg", .size = kRow},
                                            kRow.center(), country,
                                            [this, country] { setCountryBtnClick1(country); });
        labelWithCountry(button, countries_, country);
    }
}

void ProfileScreen::setCountryBtnClick1(int country) {
    // Stored first, because showCountry() reads the flag back from storage.
    stage_.storage.setValueForKey(key::kPlayerCountry, Countries::flag(country));
    showCountry();
    closeCountryPanel();
}

void ProfileScreen::goBtnClick() {
    stage_.context.playClick();
    nameField_->blur();
    const std::string name = nameField_->text();
    // The empty name needs its own check, since onlyAlphabetsValidation() finds no wrong letter in
    // it and would accept it. A name such as "Ann B" passes here but fails below because of the
    // space.
    if (name.empty()) {
        return stage_.renderToastLayout(stage_.context.text("editprofile_enterusername_lbl"));
    }
    if (!onlyAlphabetsValidation(name)) return stage_.renderToastLayout(kInvalidNameToast);

    // The name is stored before named() runs, as that callback leaves the screen.
    stage_.storage.setValueForKey(key::kUserName, name);
    actions_.named();
}

}  // namespace menu
