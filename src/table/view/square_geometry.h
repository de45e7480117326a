#pragma once

#include "engine/tile_map.h"

namespace table {

/// The drawing order of the board map's children.
namespace layer {
enum : int { kPrint, kButtons, kMarkers, kChains, kOutMarks, kTokens, kWalkingToken };
}

/// An upright rectangle whose contents run along its length, which may be turned.
struct Strip {
    engine::Vec2 center;
    /// Before turning.
    engine::Size size;
    /// 0, or -90 for contents that read from the bottom up.
    float rotation = 0;

    /// The point this far along and across from the centre.
    engine::Vec2 at(float along, float across) const;
    /// Puts the node at that point, turned like the strip.
    void put(engine::Node& node, float along = 0, float across = 0) const;
};

/// The parts of one square, in the board map's coordinates.
struct SquareGeometry {
    engine::Rect whole;
    /// The colour band on the inner edge, where buildings stand.
    Strip band;
    /// The rest of a property, or all of a special square.
    Strip face;
    /// Just inside the ring of squares.
    engine::Vec2 marker;
};

SquareGeometry geometryOf(const engine::TileMap& map, int square);

/// The tiles that the squares cover; the map's first row and column are empty.
engine::Rect ringOf(const engine::TileMap& map);

}  // namespace table
