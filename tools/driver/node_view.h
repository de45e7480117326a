#pragma once

#include <string>
#include <vector>

#include "engine/director.h"

namespace driver {

inline constexpr engine::Size kViewPixels{540, 960};

/// A visible node as a player meets it. Good until the next frame or input.
struct NodeView {
    engine::Node* node;
    std::string text;
    std::string image;
    /// In pixels from the top left.
    engine::Rect rect;
    /// A button, slider or field that a tap at the centre of `rect` would reach.
    bool tappable;

    int tag() const { return node->tag().value; }
};

/// The visible nodes in drawing order; those wholly scrolled out of a list are left out.
std::vector<NodeView> visibleNodes(engine::Director& director);

engine::Vec2 pixelsToPoints(engine::Vec2 pixels);

}  // namespace driver
