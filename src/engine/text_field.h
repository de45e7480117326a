#pragma once

#include "engine/node.h"
#include "engine/text_style.h"

namespace engine {

class TextBlock;

/// One line of typed text. It draws no background: put it on a picture. A tap focuses it.
class TextField : public Node {
public:
    enum class Event { Attached, Detached, Inserted, Deleted, Entered };

    TextField(std::string placeholder, const TextStyle& style, Size size);
    std::string_view typeName() const override { return "TextField"; }

    const std::string& text() const { return text_; }
    const std::string& placeholder() const { return placeholder_; }
    void setText(std::string text);
    /// Limits what can be typed or pasted, in characters.
    void setMaxLength(std::size_t characters) { maxLength_ = characters; }
    void setEventHandler(std::function<void(Event)> handler) { handler_ = std::move(handler); }

    void focus();
    void blur();
    bool focused() const;

    // The keyboard's side.
    void insert(std::string_view typed);
    void deleteBackward();
    void enter() { notify(Event::Entered); }
    /// Shows what the input method has not yet committed.
    void compose(std::string pending);

    void onTouch(TouchPhase phase, Vec2 local) override;
    void draw(Canvas& canvas) const override;

private:
    void notify(Event event);
    void typeset();

    std::string placeholder_;
    std::string text_;
    std::string composing_;
    TextStyle style_;
    std::size_t maxLength_ = 256;
    std::shared_ptr<const TextBlock> block_;
    std::function<void(Event)> handler_;
    bool caretShown_ = false;
};

}  // namespace engine
