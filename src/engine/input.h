#pragma once

#include "engine/node.h"

namespace engine {

class TextField;

/// Routes the one finger, the wheel and the keyboard focus to nodes.
class Input {
public:
    void touch(Node& root, TouchPhase phase, Vec2 point);
    void wheel(Node& root, Vec2 point, float notches);
    /// Ends the touch in progress, whose lift will not be reported.
    void cancelTouch() { send(TouchPhase::Cancelled, start_); }

    /// The field that gets typed text, if any.
    TextField* focus() const;
    void setFocus(TextField* field);

private:
    void send(TouchPhase phase, Vec2 point);

    NodeRef<Node> target_;
    NodeRef<Node> focus_;
    Vec2 start_;
};

}  // namespace engine
