#pragma once

#include "engine/sprite.h"
#include "engine/text_style.h"

namespace engine {

class TextBlock;

/// A picture that takes touches, with an optional title that shrinks to fit it.
/// An empty picture name gives an invisible button; give it a size.
class Button : public Sprite {
public:
    explicit Button(std::string_view picture);
    std::string_view typeName() const override { return "Button"; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title, const TextStyle& style);
    void setTitle(std::string title) { setTitle(std::move(title), style_); }
    /// Moves the title off the centre, such as up from a button's lower lip.
    void setTitleOffset(Vec2 offset) { change(titleOffset_, offset); }
    void setSize(Size size) override;

    /// Called when the finger is lifted on the button.
    void onClick(std::function<void()> handler);
    /// Called in all four phases; a finger lifted elsewhere is Cancelled.
    void setTouchHandler(std::function<void(TouchPhase)> handler) { handler_ = std::move(handler); }

    void onTouch(TouchPhase phase, Vec2 local) override;
    void draw(Canvas& canvas) const override;

private:
    void typeset();

    std::string title_;
    TextStyle style_;
    Vec2 titleOffset_;
    std::shared_ptr<const TextBlock> block_;
    std::function<void(TouchPhase)> handler_;
    bool pressed_ = false;
};

}  // namespace engine
