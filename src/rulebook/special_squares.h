#pragma once

#include <optional>
#include <string_view>

#include "rulebook/game_state.h"

namespace rulebook {

/// What a special square, or the card drawn on it, does to the seat that stops there.
struct SquareEffect {
    /// The language key of the message; empty when there is nothing to say.
    std::string_view textKey;
    /// From the bank; negative when the seat pays.
    int money = 0;
    /// Where the card sends the token.
    std::optional<int> moveTo;
    /// Every other seat that has more than this gives this much.
    int giftFromEachSeat = 0;
};

/// There is no deck: the dice total picks the card, and a total that has none does nothing. The
/// prison's effect is the fee, for a seat that is not offered the choice of rolling.
SquareEffect effectOf(int square, int diceTotal);

/// Moves the money of an effect, but not the token. Returns the change of the seat's own money.
int applyEffect(GameState& game, int seat, const SquareEffect& effect);

}  // namespace rulebook
