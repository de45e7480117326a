#pragma once

#include <string>

#include "common/context.h"
#include "net/client.h"

/// The stored profile on its way to the server and back.
namespace account {

/// Where the game server is, and the key and the clock that sign a login.
Tarnwick::ClientSettings clientSettings(const common::Context& context);

/// The login of a new game.
Tarnwick::Login populateCurrentPlayer(common::StorageWrapper& storage);
/// Stores the server's view of the player.
void savePlayerSettings(const Tarnwick::player_struct& player, common::StorageWrapper& storage);

/// Versions compare as the decimal numbers that they start with.
bool isOutdated(const std::string& version, const std::string& minimum);

}  // namespace account
