#pragma once

#include "engine/tile_map.h"
#include "table/view/stage.h"

namespace table {

/// The seats' tokens. Those that share a square make room for each other.
class Tokens {
public:
    Tokens(const Stage& stage, engine::TileMap& map);

    /// Puts the token on the square at once, unless it is already on its way there.
    void place(int seat, int square);
    /// Hops `steps` squares on from `from`, 0.15 s each, with the sounds of the move.
    void setPlayerTokenPosition(int seat, int from, int steps);
    void hide(int seat);

private:
    struct Token {
        engine::Node* node;
        /// Where it stands, or where its walk ends.
        int square = 0;
        bool walking = false;
    };

    /// The hops of a walk, each with its sound.
    std::vector<engine::Action> jumpToken(int from, int steps) const;
    /// Whether another seat's token stands still on the seat's square.
    bool checkTokenAtSamePosition(int seat) const;
    /// The seats whose tokens stand still on the square.
    std::vector<int> standingOn(int square) const;
    void arrange(int square, engine::Seconds duration);

    const Stage& stage_;
    engine::TileMap& map_;
    std::vector<Token> tokens_;
};

}  // namespace table
