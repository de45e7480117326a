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
constexpr float kCountryDown = 180;

std::string builtInPicture(int index) {
    return fmt::format("usr{}.png", index + 1);
}

/// A flag with its country's name beside it, on a dark button.
void labelWithCountry(engine::Node& button, const Countries& countries, int country) {
    const Size size = button.size();
    Utilities::addFlag(button, Countries::flag(country), {32, size.height / 2}, {36, 27});
    addLeftLabel(button, countries.name(country), textStyle(18, engine::kWhite),
                 {60, size.height / 2}, {size.width - 96, size.height - 8});
}

}  // namespace

void ProfileScreen::renderUserProfileLayout() {
    base::breadcrumb("InitialScene/renderUserProfileLayout");
    close();
    dialog_ = stage_.open({.frame = "selectplayer_bg.png",
                           .height = 750,
                           .title = stage_.context.text("mainscreen_profile_btn"),
                           .z = layer::kAccount});
    dialog_->overlay().setBackground(engine::kClear);
    dialog_->onClick([this] { closeCountryPanel(); });
    addNameField();
    addCountryButton();
    addPictureList();
    addButtons();
    showAccount();
}

void ProfileScreen::close() {
    closeCountryPanel();
    if (dialog_) dialog_->close();
}

void ProfileScreen::addNameField() {
    const Vec2 place = dialog_->at(kFieldX, 118);
    Utilities::addPanel(*dialog_, "username.png", place, kField);
    nameField_ = Utilities::addTextFieldInLayout(
        *dialog_, "ENTER USER NAME",
        stage_.loggedIn() ? stage_.storage.getValueForKey(key::kUserName) : "",
        textStyle(19, engine::kWhite), place, {kField.width - 16, kField.height});
    nameField_->setTag(Tag::NameField);
    nameField_->setMaxLength(kLongestName);
    if (!stage_.loggedIn()) nameField_->focus();
    nameField_->setEventHandler([this](engine::TextField::Event event) {
        if (event == engine::TextField::Event::Entered) goBtnClick();
    });
}

void ProfileScreen::addCountryButton() {
    auto& storage = stage_.storage;
    if (storage.getValueForKey(key::kPlayerCountry).empty()) {
        storage.setValueForKey(key::kPlayerCountry, std::string(Utilities::kDefaultFlag));
    }
    storage.setValueForKey(
        key::kPlayerFlagName,
        countries_.name(countries_.withFlag(storage.getValueForKey(key::kPlayerCountry))));

    auto& button = Utilities::addButton(*dialog_, {.picture = "flag_bg.png", .size = kField},
                                        dialog_->at(kFieldX, kCountryDown), Tag::None, {});
    button.setTouchHandler([this](engine::TouchPhase phase) {
        if (phase != engine::TouchPhase::Began) return;
        stage_.context.playClick();
        loadFlagsInListView();
    });
    countryButton_ = button;
    showCountry();
}

void ProfileScreen::addPictureList() {
    constexpr float kPitch = 90;
    auto& list =
        dialog_->add<engine::ListView>(Size{kPitch * kPicturesInRow, kPitch * kPictureRows});
    list.setPosition(dialog_->at(-list.size().width / 2, 222 + list.size().height));

    rings_.clear();
    for (int line = 0; line < kPictureRows; ++line) {
        auto& row = list.addRow({list.size().width, kPitch});
        for (int column = 0; column < kPicturesInRow; ++column) {
            const std::string picture = builtInPicture(line * kPicturesInRow + column);
            const Vec2 place{kPitch * (column + 0.5f), kPitch / 2};
            rings_.emplace_back(addDisc(row, place, 86, palette::kPink));
            addPictureButton(row, picture, place, {76, 76}, Tag::None, [this, picture] {
                profileImageButtonClicked(picture);
            }).setName(picture);
        }
    }
}

void ProfileScreen::addButtons() {
    auto& context = stage_.context;
    dialog_->addButton("usergo.png", context.text("editprofile_go_btn"), dialog_->at(-96, 628),
                       kHalfButton, Tag::None, [this] { goBtnClick(); });
    dialog_->addButton("userback.png", context.text("editprofile_back_btn"), dialog_->at(96, 628),
                       kHalfButton, Tag::None, withClick(context, actions_.back));

    const auto addSocialButton = [this](std::string title, Click onClick) {
        return &withSocialSign(dialog_->addButton("Facebook_Bg.png", std::move(title),
                                                  dialog_->at(0, 696), {kContentWidth, 52},
                                                  Tag::None, std::move(onClick)));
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
    if (picture_) picture_->removeFromParent();
    picture_ = addDisc(*dialog_, dialog_->at(-126, 149), 114, palette::kGold);
    addPlayerPicture(stage_.context, *picture_, stored, picture_->size().center(), 104);

    for (int index = 0; index < std::ssize(rings_); ++index) {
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
    if (isDownloadedPicture(stage_.storage.getValueForKey(key::kUserImage))) return;
    stage_.storage.setValueForKey(key::kUserImage, picture);
    showPicture();
}

void ProfileScreen::loadFlagsInListView() {
    constexpr Size kPanel{384, 512};
    constexpr Size kRow{352, 46};
    closeCountryPanel();
    auto& panel = stage_.scene.add<engine::Layout>(kPanel, engine::Color{206, 214, 226});
    panel.setTag(Tag::CountryPanel);
    panel.setZOrder(layer::kCountryPanel);
    panel.setCornerRadius(14);
    panel.setTouchEnabled(true);
    panel.setAnchor(engine::anchor::kTop);
    panel.setPosition(dialog_->at(0, kCountryDown + kField.height / 2 + 8));

    auto& list = panel.add<engine::ListView>(Size{kPanel.width - 8, kPanel.height - 20},
                                             engine::ListView::Direction::Vertical, 5);
    list.setPosition({4, 10});
    for (int country = 1; country <= countries_.count(); ++country) {
        auto& button = Utilities::addButton(list.addRow(kRow), {.picture = "bg1.jpg", .size = kRow},
                                            kRow.center(), country,
                                            [this, country] { setCountryBtnClick1(country); });
        labelWithCountry(button, countries_, country);
    }
}

void ProfileScreen::setCountryBtnClick1(int country) {
    stage_.storage.setValueForKey(key::kPlayerCountry, Countries::flag(country));
    showCountry();
    closeCountryPanel();
}

void ProfileScreen::goBtnClick() {
    stage_.context.playClick();
    nameField_->blur();
    const std::string name = nameField_->text();
    if (name.empty()) {
        return stage_.renderToastLayout(stage_.context.text("editprofile_enterusername_lbl"));
    }
    if (!onlyAlphabetsValidation(name)) return stage_.renderToastLayout(kInvalidNameToast);

    stage_.storage.setValueForKey(key::kUserName, name);
    actions_.named();
}

}  // namespace menu
