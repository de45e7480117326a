#pragma once

#include <optional>
#include <string>

#include "rulebook/game_state.h"

namespace rulebook {

/// The first thing about the state that the rules could not have produced, in words. It takes any
/// state, so it also vets boards, saved games and what a server sends.
std::optional<std::string> brokenInvariant(const GameState& game);

/// The part of `brokenInvariant` that leaves the seats' lists aside. A state that passes is safe
/// to give to `rebuildLists`.
std::optional<std::string> brokenRecord(const GameState& game);

}  // namespace rulebook
