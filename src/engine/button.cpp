/*
 * Adds touch handling, a pressed shade and a fitted title to a sprite. The title is laid out when
 * it or the size changes, and draw only paints the finished block. onClick and setTouchHandler
 * fill the same slot, so the later call replaces the earlier one.
 */
#include "engine/button.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/director.h"

namespace engine {
namespace {

constexpr float kPressedShade = 0.82f;

// Darkens the colour but not the alpha: 255 becomes 209.
Color shaded(Color color) {
    const auto shade = [](std::uint8_t channel) {
        return static_cast<std::uint8_t>(static_cast<float>(channel) * kPressedShade);
    };
    return {shade(color.r), shade(color.g), shade(color.b), color.a};
}

}  // namespace

Button::Button(std::string_view picture) : Sprite(picture) {
    setTouchEnabled(true);
}

void Button::setTitle(std::string title, const TextStyle& style) {
    title_ = std::move(title);
    style_ = style;
    typeset();
}

void Button::setSize(Size size) {
    Sprite::setSize(size);
    typeset();
}

void Button::typeset() {
    if (title_.empty()) return change(block_, {});
    // A button 100 wide has margins of 8 and leaves 84 for the title; from 150 up the margin stays
    // at 12.
    const float margin = std::min(size().width * 0.08f, 12.f);
    const Size box{size().width - 2 * margin, size().height * 0.84f};
    change(block_, Director::get().typesetter().set(title_, style_, box));
}

void Button::onClick(std::function<void()> handler) {
    handler_ = [click = std::move(handler)](TouchPhase phase) {
        // A Cancelled touch is no click, and an empty handler is ignored.
        if (phase == TouchPhase::Ended && click) click();
    };
}

void Button::onTouch(TouchPhase phase, Vec2 local) {
    const bool down = phase == TouchPhase::Began || phase == TouchPhase::Moved;
    // Sliding off the button lifts the shade and sliding back restores it; the end of the touch
    // clears it.
    change(pressed_, down && touchArea().contains(local));
    // A copy, because the handler may replace itself.
    if (const auto handler = handler_) handler(phase);
}

void Button::draw(Canvas& canvas) const {
    drawTinted(canvas, pressed_ ? shaded(tint()) : tint());
    if (block_) canvas.drawText(block_, size().center() + titleOffset_, kWhite);
}

}  // namespace engine
