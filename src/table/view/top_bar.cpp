/*
 * Puts the background, the back button and an empty title line into the stage's scene, and a chat
 * button too when the stage is online. The buttons start with a handler that does nothing, so a
 * press has no effect until `onBack` or `onChat` sets one.
 */
#include "table/view/top_bar.h"

#include "common/utilities.h"
#include "table/view/style.h"

namespace table {
namespace {

namespace Utilities = common::Utilities;

constexpr engine::Size kButtonBox{42, 42};
constexpr float kButtonInset = 30;

engine::Button& addCornerButton(const Stage& stage, const std::string& picture, float x, Tag tag) {
    auto& button = Utilities::addButton(
        stage.scene(), {.picture = picture}, {x, place::kTopBar.center().y}, tag, [] {}, z::kBoard);
    button.fitInto(kButtonBox);
    return button;
}

}  // namespace

TopBar::TopBar(const Stage& stage) : stage_(stage) {
    const engine::Rect& bar = place::kTopBar;
    Utilities::addSprite(stage.scene(), "topBg.png", bar.center(), z::kPanels).setSize(bar.size);
    back_ = &addCornerButton(stage, "Back.png", kButtonInset,
                             stage.isOnline() ? Tag::OnlineBack : Tag::OfflineBack);
    // The box is 120 narrower than the bar, which leaves 60 free at each end; a 42 wide button
    // centred at 30 ends at 51.
    turnLabel_ = &Utilities::addtitleLabel(stage.scene(), "", {.size = 18}, bar.center(),
                                           {bar.size.width - 4 * kButtonInset, bar.size.height - 8},
                                           z::kBoard);
    if (stage.isOnline()) {
        chat_ = &addCornerButton(stage, "chat_img2.png", bar.size.width - kButtonInset, Tag::Chat);
    }
}

void TopBar::onBack(Callback callback) {
    back_->onClick(stage_.clicking(std::move(callback)));
}

void TopBar::onChat(Callback callback) {
    // Offline `chat_` stays null and the callback is dropped.
    if (chat_) chat_->onClick(std::move(callback));
}

void TopBar::setTitle(const std::string& text) {
    turnLabel_->setText(text);
}

void TopBar::announceTurn(int seat) {
    // A number that is no seat leaves the former title standing.
    if (stage_.isSeat(seat)) setTitle(stage_.seat(seat).name + stage_.text("turn_lbl"));
}

void TopBar::setChatVisible(bool visible) {
    if (chat_) chat_->setVisible(visible);
}

}  // namespace table
