#pragma once

#include <optional>
#include <string_view>

#include "rulebook/game_state.h"

namespace rulebook {

/// A utility earns more when its owner also owns its partner.
struct Utility {
    int square;
    int partner;
    int pairRent;
    /// The language key of the rule in words.
    std::string_view textKey;
};

std::optional<Utility> checkForUtilityProperty(int square);

/// What the square earns as it stands. A whole colour group earns no bonus.
int rentOf(const Cities& cities, int square);

/// Whether stopping on the square makes the seat pay its owner.
bool owesRent(const GameState& game, int seat, int square);

/// The owner gets the whole rent, even when the payer goes into debt for it.
void deductRent(GameState& game, int payer, int owner, int rent);

}  // namespace rulebook
