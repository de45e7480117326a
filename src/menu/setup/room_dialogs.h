#pragma once

#include "menu/ui/stage.h"

/// The ways into a particular online room. They store the choice; the online scene connects.
namespace menu {

/// The numbers stored under "room_private_mode".
enum class RoomMode { Public = -1, Create = 0, Join = 1 };

void storeRoomMode(common::StorageWrapper& storage, RoomMode mode);

/// Create a private room, or join one by its code.
void renderPrivateGame(Stage stage);

/// Offers to return to the online game that the player dropped out of.
void renderRejoinLayout(Stage stage);

}  // namespace menu
