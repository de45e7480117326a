/*
 * Rolls the dice, moves tokens around the board and settles stays in prison. steer and
 * destinationOf share one rule for cities that are out of the game: the first alters the roll to
 * suit the new square, the second only names the square. moveToken goes exactly as far as it is
 * told, so the detour must be worked out before it is called.
 */
#include "rulebook/movement.h"

#include <algorithm>

namespace rulebook {
namespace {

constexpr int kDieFaces = 6;
constexpr int kLeastSteps = 2;
constexpr int kMostSteeredSteps = 13;
constexpr int kFallbackSteps = 12;

bool isCityOutOfGame(const Cities& cities, int square) {
    return isProperty(square) && cities[square].isOutOfGame();
}

}  // namespace

Roll rollDice(base::Random& random) {
    const int die1 = random.between(1, kDieFaces);
    return {die1, random.between(1, kDieFaces)};
}

// Searches from the token, not from the blocked target, so the move may fall short of the roll: if
// 7 steps from square 10 are blocked, the search starts at 12.
int getNextUnavailableCityIndex(const Cities& cities, int from) {
    for (int steps = kLeastSteps; steps <= kMostSteeredSteps; ++steps) {
        const int square = checkIfPositionIsGreater35(from + steps);
        if (square > kFirstCitySquare && !cities[square].isOutOfGame()) return square;
    }
    return checkIfPositionIsGreater35(from + kFallbackSteps);
}

int destinationOf(const Cities& cities, int from, int steps) {
    const int target = checkIfPositionIsGreater35(from + steps);
    return isCityOutOfGame(cities, target) ? getNextUnavailableCityIndex(cities, from) : target;
}

Roll steer(const Cities& cities, int from, Roll roll, base::Random& random) {
    if (!isCityOutOfGame(cities, checkIfPositionIsGreater35(from + roll.total()))) return roll;

    const int steps = stepsBetween(from, getNextUnavailableCityIndex(cities, from));
    // The two parts keep the sum, so 5 steps may become 2 and 3. Both are at least 1 only if steps
    // is 2 or more.
    const int die1 = random.between(1, steps - 1);
    return {die1, steps - die1};
}

Walk moveToken(GameState& game, int seat, int steps) {
    int& position = game.players.at(seat).token.currentPosition;
    steps = std::clamp(steps, 0, kSquareCount);
    // position is a reference, so the walk is recorded before it is overwritten. A sum of exactly
    // kSquareCount earns no bonus here.
    const Walk walk{.from = position,
                    .steps = steps,
                    .to = checkIfPositionIsGreater35(position + steps),
                    .bonus = position + steps > kSquareCount ? kStartBonus : 0};
    position = walk.to;
    // A fee or a freeing roll settles one stay: whoever walks out is held again on return.
    if (walk.from == kPrisonSquare && steps > 0) {
        game.players[seat].prisonSettled = false;
        game.players[seat].prisonRollPending = false;
    }
    credit(game, seat, walk.bonus);
    return walk;
}

bool isHeldInPrison(const struct_player& player) {
    return player.square() == kPrisonSquare && !player.prisonSettled;
}

void payPrisonFee(GameState& game, int seat) {
    struct_player& player = game.players.at(seat);
    player.prisonRollPending = false;
    player.prisonSettled = true;
    // The balance is not checked, so the fee can put the seat into debt.
    credit(game, seat, -kPrisonFee);
}

bool settlePrisonRoll(struct_player& player, Roll roll) {
    player.prisonRollPending = false;
    // Another total leaves the seat held, with its pending roll used up.
    player.prisonSettled = roll.total() == kTotalThatFrees;
    return player.prisonSettled;
}

}  // namespace rulebook
