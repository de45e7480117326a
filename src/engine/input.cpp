#include "engine/input.h"

#include "engine/list_view.h"
#include "engine/text_field.h"

namespace engine {
namespace {

/// How far a finger may wander on a row before it is scrolling the list.
constexpr float kDragThreshold = 8;
constexpr float kPointsPerNotch = 60;

ListView* scrollingListAround(Node* node) {
    for (; node != nullptr; node = node->parent()) {
        auto* list = dynamic_cast<ListView*>(node);
        if (list != nullptr && list->scrollable()) return list;
    }
    return nullptr;
}

}  // namespace

void Input::touch(Node& root, TouchPhase phase, Vec2 point) {
    if (phase == TouchPhase::Began) {
        send(TouchPhase::Cancelled, point);
        target_ = root.hitTest(point);
        start_ = point;
    } else if (phase == TouchPhase::Moved && (point - start_).length() > kDragThreshold) {
        ListView* list = scrollingListAround(target_.get());
        if (list != nullptr && list != target_.get()) {
            send(TouchPhase::Cancelled, point);
            target_ = list;
            send(TouchPhase::Began, start_);
        }
    }
    const NodeRef<Node> focusBefore = focus_;
    const bool onField = dynamic_cast<TextField*>(target_.get()) != nullptr;
    send(phase, point);
    // Only now, since a dialog may move when its field loses the keyboard.
    if (phase == TouchPhase::Ended && !onField && focus_.get() == focusBefore.get() && focus()) {
        focus()->blur();
    }
}

void Input::send(TouchPhase phase, Vec2 point) {
    Node* node = target_.get();
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) target_ = nullptr;
    if (node == nullptr) return;

    // What was switched off, hidden or covered under the finger must not act when it lifts.
    Node* root = node;
    while (root->parent() != nullptr) root = root->parent();
    if (phase == TouchPhase::Ended && root->hitTest(point) != node) phase = TouchPhase::Cancelled;
    node->onTouch(phase, node->toWorld().inverse()(point));
}

void Input::wheel(Node& root, Vec2 point, float notches) {
    if (ListView* list = scrollingListAround(root.hitTest(point))) {
        list->scrollTo(list->scrollOffset() - notches * kPointsPerNotch);
    }
}

TextField* Input::focus() const {
    return static_cast<TextField*>(focus_.get());
}

void Input::setFocus(TextField* field) {
    focus_ = field;
}

}  // namespace engine
