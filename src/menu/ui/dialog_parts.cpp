/*
 * Adds the recurring parts of a dialog, such as titled buttons and lists, to the body of the
 * dialog it is given, with sizes derived from the card or the button.
 */
#include "menu/ui/dialog_parts.h"

namespace menu {

engine::Button& addTitledButton(const Dialog& dialog, std::string picture, std::string title,
                                Vec2 position, Size size, Tag tag, Click onClick) {
    const auto style = textStyle(size.height * 0.38f, engine::kWhite);
    return Utilities::addButton(dialog.body(), {std::move(picture), std::move(title), style, size},
                                position, tag, std::move(onClick));
}

void addPlayButton(common::Context& context, const Dialog& dialog, Tag tag, Click onPlay) {
    // This place is counted from the body's lower left corner, so the button stays 62 above the
    // foot whatever the card's height.
    Utilities::addButton(
        dialog.body(), {"Play_yellow.png", context.text("play_btn_lbl"), textStyle(26), {220, 64}},
        {kDialogWidth / 2, 62}, tag, context.withClick(std::move(onPlay)));
}

engine::Sprite& addMessage(const Dialog& dialog, std::string text) {
    constexpr float kTop = 92;
    // The field takes the height left between title and foot, so the card must be taller than both
    // together.
    const Size size{kContentWidth, dialog.body().size().height - kTop - Dialog::kFootHeight};
    const Vec2 middle = dialog.at(0, kTop + size.height / 2);
    auto& field = Utilities::addPanel(dialog.body(), "Login_bg.png", middle, size);
    Utilities::addtitleLabel(dialog.body(), std::move(text), textStyle(20), middle,
                             {size.width - 32, size.height - 20});
    return field;
}

engine::ListView& addList(const Dialog& dialog, float down, float gap) {
    constexpr Vec2 kCorner{14, 26};
    // On a body 500 high with `down` = 120, the list is 392 wide and 500 - 120 - 26 = 354 high.
    const Size size{kDialogWidth - 2 * kCorner.x, dialog.body().size().height - down - kCorner.y};
    auto& list =
        dialog.body().add<engine::ListView>(size, engine::ListView::Direction::Vertical, gap);
    list.setPosition(kCorner);
    return list;
}

}  // namespace menu
