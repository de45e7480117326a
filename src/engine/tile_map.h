#pragma once

#include "engine/node.h"
#include "engine/texture_cache.h"

namespace engine {

/// One layer of an orthogonal TMX map with a single tileset, CSV-encoded.
class TileMap : public Node {
public:
    TileMap(std::string_view file, std::string_view layer);
    std::string_view typeName() const override { return "TileMap"; }

    Size tileSize() const { return tileSize_; }
    /// The bottom left corner of a tile; rows count from the top.
    Vec2 positionAt(int column, int row) const;

    void draw(Canvas& canvas) const override;

private:
    struct Tile {
        Vec2 position;
        Picture picture;
    };

    Size tileSize_;
    int rows_ = 0;
    std::vector<Tile> tiles_;
};

}  // namespace engine
