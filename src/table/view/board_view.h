#pragma once

#include "engine/tile_map.h"
#include "rulebook/city.h"
#include "table/view/stage.h"

namespace table {

/// The board with its squares, and what stands on them: markers, buildings, chains.
class BoardView {
public:
    /// A tap on a property opens its city card.
    BoardView(const Stage& stage, const rulebook::Cities& cities);

    /// Makes the square show the record: owner's marker, houses or hotel, chain, bankrupt mark.
    /// Only what differs from the last call is redrawn, so call it after any change.
    void show(int square, const rulebook::struct_city& city);
    void show(const rulebook::Cities& cities);

    engine::TileMap& map() const { return map_; }

private:
    void boardButtonClicked(int square);
    void setHomeSprite(int square, const rulebook::struct_city& city);
    /// Draws the square's buildings anew.
    void setHouseOrHotelSprite(int square, int count);
    /// After a sale, leaves the `left` buildings standing.
    void removeHouseOrHotelSprite(int square, int left);
    void lockAnimation(int square);
    void removeChain(int square);
    void markOutOfGame(int square, bool out);
    void addButtonsToBoard();

    const Stage& stage_;
    engine::TileMap& map_;
    /// The records as they are drawn.
    rulebook::Cities shown_;
};

}  // namespace table
