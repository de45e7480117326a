#pragma once

#include "base/random.h"
#include "rulebook/game_state.h"

namespace rulebook {

constexpr int kStartBonus = 500;
constexpr int kPrisonFee = 500;
/// The total that sets a prisoner free, who then moves by it.
constexpr int kTotalThatFrees = 6;

/// A steered face can be above 6.
struct Roll {
    int die1 = 0;
    int die2 = 0;

    int total() const { return die1 + die2; }
    bool operator==(const Roll&) const = default;
};

Roll rollDice(base::Random& random);

/// The nearest square, 2 to 13 ahead, on which a roll may end; 12 ahead when there is none.
int getNextUnavailableCityIndex(const Cities& cities, int from);

/// Where a roll of `steps` ends: on the square that many ahead, or where it is steered when that
/// is a city out of the game.
int destinationOf(const Cities& cities, int from, int steps);

/// The same roll, unless it would end on a city that is out of the game.
Roll steer(const Cities& cities, int from, Roll roll, base::Random& random);

struct Walk {
    int from = 0;
    int steps = 0;
    int to = 0;
    /// Paid for passing the start square. Stopping on it is that square's own effect.
    int bonus = 0;
};

/// Moves a token forward and pays its seat for passing the start.
Walk moveToken(GameState& game, int seat, int steps);

/// A person who has neither paid nor rolled free stays put, whatever the dice show.
bool isHeldInPrison(const struct_player& player);
void payPrisonFee(GameState& game, int seat);
/// Settles the roll that a prisoner chose in place of the fee; true when it sets the seat free.
bool settlePrisonRoll(struct_player& player, Roll roll);

}  // namespace rulebook
