/*
 * Works out where a board square lies on the tile map and where its colour band, face and marker
 * go. `geometryOf` splits the square's number into a side and an index along it, `rectOf` turns
 * those into tiles, and the parts are then placed by stepping from the square's centre toward the
 * middle of the board. A `Strip` carries its rotation, so callers can lay out nodes along it
 * without knowing the side. Nothing is stored between calls.
 */
#include "table/view/square_geometry.h"

#include <array>

#include "rulebook/city.h"

namespace table {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

/// In tiles: a square is two wide and three deep, and a corner three by three.
constexpr int kWidth = 2;
constexpr int kDepth = 3;
constexpr int kNear = 1;
constexpr int kFar = 20;
constexpr int kSquaresPerSide = rulebook::kSquareCount / rulebook::kSideCount;

constexpr float kBandDepth = 11;
constexpr float kMarkerDistance = 12;
constexpr float kMarkerDodge = 7;
constexpr float kTurned = -90;

/// From each side toward the middle of the board.
constexpr std::array<Vec2, rulebook::kSideCount> kInward{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};

// Rows count downward while a rectangle grows upward from its origin, so the origin comes from the
// last row: three rows from 20 start at row 22.
Rect tiles(const engine::TileMap& map, int column, int topRow, int columns, int rows) {
    return {map.positionAt(column, topRow + rows - 1),
            {map.tileSize().width * columns, map.tileSize().height * rows}};
}

// Index 0 is the corner. Sides 0 and 1 run toward lower tile numbers (20, 18, 16) and sides 2 and
// 3 toward higher ones (1, 4, 6), which takes the squares clockwise from the bottom right.
Rect rectOf(const engine::TileMap& map, int side, int index) {
    const int length = index == 0 ? kDepth : kWidth;
    const int falling = kFar - kWidth * index;
    const int rising = index == 0 ? kNear : kNear + kDepth + kWidth * (index - 1);
    switch (side) {
        case 0: return tiles(map, falling, kFar, length, kDepth);
        case 1: return tiles(map, kNear, falling, kDepth, length);
        case 2: return tiles(map, rising, kNear, length, kDepth);
        default: return tiles(map, kFar, rising, kDepth, length);
    }
}

}  // namespace

Vec2 Strip::at(float along, float across) const {
    // Handles just the two rotations used here, 0 and a quarter turn: `at(10, 4)` adds (10, 4) to
    // the centre when upright and (-4, 10) when turned.
    return center + (rotation == 0 ? Vec2{along, across} : Vec2{-across, along});
}

void Strip::put(engine::Node& node, float along, float across) const {
    node.setPosition(at(along, across));
    node.setRotation(rotation);
}

SquareGeometry geometryOf(const engine::TileMap& map, int square) {
    const int side = square / kSquaresPerSide;
    const int index = square % kSquaresPerSide;
    const Rect whole = rectOf(map, side, index);
    const Vec2 inward = kInward.at(side);
    const bool standing = inward.x == 0;
    const float depth = standing ? whole.size.height : whole.size.width;
    const float width = standing ? whole.size.width : whole.size.height;
    const auto inFromCenter = [&](float distance) { return whole.center() + inward * distance; };

    // With a depth of 48 the band's centre lies 18.5 inward, so it fills 13 to 24, up to the inner
    // edge. A property's face takes the remaining 37 and is turned a quarter against the band.
    const Strip band{inFromCenter((depth - kBandDepth) / 2), Size{width, kBandDepth},
                     standing ? 0 : kTurned};
    const Strip face = rulebook::isProperty(square)
                           ? Strip{inFromCenter(-kBandDepth / 2), Size{depth - kBandDepth, width},
                                   standing ? kTurned : 0}
                           : Strip{whole.center(), whole.size};
    // Two markers would meet in each corner, so those beside it step aside.
    const Vec2 onward{-inward.y, inward.x};
    // `onward` points the way the squares are numbered, so the first square after a corner shifts
    // its marker forward and the last one before the next corner shifts it back.
    const float aside = index == 1                     ? kMarkerDodge
                        : index == kSquaresPerSide - 1 ? -kMarkerDodge
                                                       : 0;
    return {whole, band, face, inFromCenter(depth / 2 + kMarkerDistance) + onward * aside};
}

Rect ringOf(const engine::TileMap& map) {
    // Both end tiles count: from 1 to 22, the last tile of the far corner, makes 20 + 3 - 1 = 22.
    constexpr int kTiles = kFar + kDepth - kNear;
    return tiles(map, kNear, kNear, kTiles, kTiles);
}

}  // namespace table
