#pragma once

#include <string>

#include "common/storage_wrapper.h"
#include "net/login.h"

/// The stored profile on its way to the server and back.
namespace online {

/// The login of a new game.
Tarnwick::Login populateCurrentPlayer(common::StorageWrapper& storage);
/// Stores the server's view of the player.
void savePlayerSettings(const Tarnwick::player_struct& player, common::StorageWrapper& storage);

/// Versions compare as the decimal numbers that they start with.
bool isOutdated(const std::string& version, const std::string& minimum);

}  // namespace online
