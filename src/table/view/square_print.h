#pragma once

#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "rulebook/city.h"
#include "table/view/stage.h"

namespace table {

/// Prints what never changes on each square: band, name, price and pictures.
void populateBoardByCountry(const Stage& stage, engine::TileMap& map,
                            const rulebook::Cities& cities);

/// The picture that stands for a utility or a special square on this country's board.
engine::Sprite& addSquareIcon(const Stage& stage, engine::Node& parent, int square,
                              engine::Vec2 position, engine::Size box);

}  // namespace table
