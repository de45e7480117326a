/*
 * Edits and draws one line of text with a blinking caret. Committed text and what an input method
 * still holds are kept apart, and each change to either goes through typeset, which rebuilds the
 * block that draw places. The shared Input knows the one focused field; focus and blur keep caret,
 * timer and pending text in step with it.
 */
#include "engine/text_field.h"

#include <algorithm>

#include "base/text.h"
#include "engine/canvas.h"
#include "engine/director.h"

namespace engine {
namespace {

constexpr std::string_view kBlink = "blink";
constexpr Seconds kBlinkInterval{0.55};
constexpr float kCaretWidth = 1.5f;
constexpr Color kPlaceholderTint = kWhite.withAlpha(120);

}  // namespace

TextField::TextField(std::string placeholder, const TextStyle& style, Size size)
    : placeholder_(std::move(placeholder)), style_(style) {
    Node::setSize(size);
    setAnchor(anchor::kCenter);
    setTouchEnabled(true);
    typeset();
}

void TextField::setText(std::string text) {
    text_ = std::move(text);
    // New committed text replaces whatever was pending, which would otherwise be shown after it.
    composing_.clear();
    typeset();
}

bool TextField::focused() const {
    return Director::get().input().focus() == this;
}

void TextField::focus() {
    if (focused()) return;
    Input& input = Director::get().input();
    // The other field has to lose the focus before this one takes it, since blur does nothing for
    // a field that is no longer focused.
    if (TextField* other = input.focus()) other->blur();
    input.setFocus(this);
    change(caretShown_, true);
    schedule(kBlink, kBlinkInterval, [this] { change(caretShown_, !caretShown_); });
    notify(Event::Attached);
}

void TextField::blur() {
    if (!focused()) return;
    Director::get().input().setFocus(nullptr);
    unschedule(kBlink);
    change(caretShown_, false);
    compose({});
    notify(Event::Detached);
}

void TextField::insert(std::string_view typed) {
    std::string printable = base::validUtf8(typed);
    // Drops control characters such as line breaks and tabs, so "a\nb" becomes "ab". The byte must
    // be unsigned: as signed values, the bytes of characters beyond ASCII would be below the space
    // and vanish.
    std::erase_if(printable, [](unsigned char byte) { return byte < ' ' || byte == 0x7f; });
    setText(base::firstCharacters(text_ + printable, maxLength_));
    // Sent even when nothing printable came or the text was already full.
    notify(Event::Inserted);
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    // Counts characters rather than bytes, so a character of several bytes goes as a whole.
    setText(base::firstCharacters(text_, base::characterCount(text_) - 1));
    notify(Event::Deleted);
}

void TextField::compose(std::string pending) {
    composing_ = std::move(pending);
    typeset();
}

void TextField::notify(Event event) {
    // Calls a copy, so that a handler may replace itself while it runs.
    if (const auto handler = handler_) handler(event);
}

void TextField::typeset() {
    const std::string shown = text_ + composing_;
    Typesetter& typesetter = Director::get().typesetter();
    // The placeholder is fitted into the field, but typed text gets no box: it keeps its size and
    // slides instead.
    change(block_, shown.empty() ? typesetter.set(placeholder_, style_, size())
                                 : typesetter.set(shown, style_));
}

void TextField::onTouch(TouchPhase phase, Vec2 /*local*/) {
    if (phase == TouchPhase::Ended) focus();
}

void TextField::draw(Canvas& canvas) const {
    const bool empty = text_.empty() && composing_.empty();
    const float width = block_->size().width;
    // A text longer than the field slides out at the left, so that its end stays in view.
    const float slack = size().width - width - kCaretWidth;
    const float share = style_.align == Align::Left ? 0 : style_.align == Align::Right ? 1 : 0.5f;
    // In a centred field 100 wide, a text of 60 leaves a slack of 38.5 and starts at 19.25. A text
    // of 120 has a slack of -21.5 and starts there, so it ends at 98.5 with just enough room for
    // the caret.
    const float left = std::min(slack, slack * share);
    const float middle = size().height / 2;

    canvas.clipped(Rect{{}, size()}.grown(kCaretWidth, style_.size), [&] {
        canvas.drawText(block_, {left + width / 2, middle}, empty ? kPlaceholderTint : kWhite);
        if (!caretShown_) return;
        // In an empty field the caret stands in front of the placeholder, not after it.
        const Rect caret{{empty ? left - kCaretWidth : left + width, middle}, {kCaretWidth, 0}};
        canvas.fill(caret.grown(0, style_.size * 0.55f), style_.color);
    });
}

}  // namespace engine
