#pragma once

#include <optional>
#include <string>

#include "common/context.h"
#include "offline/saved_game.h"

namespace offline {

/// The game that the menu asked for, or what to tell the player instead.
struct GameSetup {
    common::SavedGameMode mode = common::SavedGameMode::Local;
    std::optional<SavedGame> game;
    bool resumed = false;
    std::string error;
};

/// Seats a new game, charging the wallet for one against the computer, or loads the saved one.
GameSetup setUpGame(common::Context& context, const SavedGames& saves);

}  // namespace offline
