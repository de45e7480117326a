/*
 * Reads one layer of a tile map from XML and draws it as a node. The constructor does the work: it
 * takes the sizes, finds the tileset's sheet and turns each filled cell into a position and a
 * piece of that sheet, so draw just walks the list.
 */
#include "engine/tile_map.h"

#include <algorithm>

#include "base/text.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/property_list.h"

namespace engine {
namespace {

/// The picture of the tile with that number, counted from 0 along the tileset's rows.
Picture tilePicture(pugi::xml_node tileset, const Picture& sheet, int number) {
    const Size tile{tileset.attribute("tilewidth").as_float(),
                    tileset.attribute("tileheight").as_float()};
    const float margin = tileset.attribute("margin").as_float();
    const float spacing = tileset.attribute("spacing").as_float();
    const Size pitch{tile.width + spacing, tile.height + spacing};
    // Spacing lies only between tiles, so one is added to make the width a multiple of the pitch.
    // A sheet 100 wide with margin 1, spacing 1 and tiles of 32 has (100 - 2 + 1) / 33 = 3
    // columns. At least 1 avoids dividing by zero below.
    const int columns = std::max(
        1, static_cast<int>((sheet.region.size.width - 2 * margin + spacing) / pitch.width));
    // With those 3 columns, tile 7 is in row 2 and column 1, at (34, 67) if the tiles are 32 high.
    const int row = number / columns;
    return {sheet.texture,
            {Vec2{margin, margin} + pitch.at(float(number % columns), float(row)), tile}};
}

}  // namespace

TileMap::TileMap(std::string_view file, std::string_view layer) {
    const auto document = readXml(Director::get().assets(), file);
    const pugi::xml_node map = document.child("map");
    const int columns = map.attribute("width").as_int();
    rows_ = map.attribute("height").as_int();
    // The file counts in pixels, the node in the points of the layout. positionAt needs this and
    // rows_ set before the cells are read.
    tileSize_ =
        Size{map.attribute("tilewidth").as_float(), map.attribute("tileheight").as_float()} *
        (1 / kContentScale);
    Node::setSize({tileSize_.width * float(columns), tileSize_.height * float(rows_)});
    // The cells below divide by the number of columns.
    if (columns <= 0) return;

    const pugi::xml_node tileset = map.child("tileset");
    const int firstId = tileset.attribute("firstgid").as_int(1);
    const Picture sheet =
        Director::get().textures().get(tileset.child("image").attribute("source").value());
    const pugi::xml_node grid =
        map.find_child_by_attribute("layer", "name", std::string(layer).c_str());
    // Loading goes on after this: a null node yields an empty text, which leaves the map with its
    // size but no tiles.
    if (!grid) reportProblem("missing map layer: " + std::string(layer));

    int index = 0;
    for (const std::string& cell : base::split(grid.child_value("data"), ",")) {
        // Line breaks between the rows cling to the numbers and are trimmed. What is no number
        // counts as 0, an empty cell.
        const int id = base::parseInt(base::trim(cell)).value_or(0);
        if (id >= firstId && sheet.texture) {
            tiles_.push_back({positionAt(index % columns, index / columns),
                              tilePicture(tileset, sheet, id - firstId)});
        }
        // Empty cells count as well, since the index alone tells the place: with 5 columns, index
        // 7 is column 2 of row 1.
        ++index;
    }
}

Vec2 TileMap::positionAt(int column, int row) const {
    // Rows run downwards but y runs upwards, so in a map of 10 rows, row 0 lies 9 tiles up and row
    // 9 at 0.
    return tileSize_.at(static_cast<float>(column), static_cast<float>(rows_ - 1 - row));
}

void TileMap::draw(Canvas& canvas) const {
    for (const Tile& tile : tiles_) {
        // Uses the picture's own size, so tiles larger than the grid's cells reach out from their
        // bottom left corner.
        canvas.drawTile(tile.picture, {tile.position, tile.picture.size()}, tint());
    }
}

}  // namespace engine
