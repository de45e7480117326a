/*
 * Sets the text anew through the director's typesetter after each change of text, colour or box,
 * and gives the node the resulting block's size.
 */
#include "engine/label.h"

#include "engine/canvas.h"
#include "engine/director.h"

namespace engine {

Label::Label(std::string text, const TextStyle& style, Size box)
    : text_(std::move(text)), style_(style), box_(box) {
    setAnchor(anchor::kCenter);
    // Fills block_, which is null until now and which fontSize() dereferences without a check.
    typeset();
}

void Label::setText(std::string text) {
    text_ = std::move(text);
    typeset();
}

void Label::setTextColor(Color color) {
    style_.color = color;
    typeset();
}

void Label::fitInto(Size box) {
    box_ = box;
    typeset();
}

float Label::fontSize() const {
    return block_->fontSize();
}

void Label::typeset() {
    change(block_, Director::get().typesetter().set(text_, style_, box_));
    Node::setSize(block_->size());
}

void Label::draw(Canvas& canvas) const {
    canvas.drawText(block_, size().center(), tint());
}

}  // namespace engine
