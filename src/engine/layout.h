#pragma once

#include "engine/node.h"

namespace engine {

/// A rectangle that holds other nodes, with an optional colour. While it is touch-enabled it
/// swallows the touches that none of its children takes.
class Layout : public Node {
public:
    explicit Layout(Size size, Color background = kClear);
    std::string_view typeName() const override { return "Layout"; }

    /// The colour's alpha is its own: it does not fade the children.
    void setBackground(Color color) { change(background_, color); }
    void setCornerRadius(float radius) { change(cornerRadius_, radius); }
    /// Makes the layout touch-enabled and reports a finger lifted on it.
    void onClick(std::function<void()> handler);

    void onTouch(TouchPhase phase, Vec2 local) override;
    void draw(Canvas& canvas) const override;

private:
    Color background_;
    float cornerRadius_ = 0;
    std::function<void()> handler_;
};

}  // namespace engine
