/*
 * Fills a rectangle with the background colour and calls the click handler when a touch ends.
 */
#include "engine/layout.h"

#include "engine/canvas.h"

namespace engine {

Layout::Layout(Size size, Color background) : background_(background) {
    Node::setSize(size);
}

void Layout::onClick(std::function<void()> handler) {
    handler_ = std::move(handler);
    setTouchEnabled(true);
}

void Layout::onTouch(TouchPhase phase, Vec2 /*local*/) {
    // A cancelled touch stops here too, so a finger taken over by something else does not click.
    if (phase != TouchPhase::Ended) return;
    // A copy, because the handler may replace itself.
    if (const auto handler = handler_) handler();
}

void Layout::draw(Canvas& canvas) const {
    canvas.fill({{}, size()}, background_, cornerRadius_);
}

}  // namespace engine
