#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/storage_wrapper.h"
#include "net/client.h"

namespace online {

/// The values of the stored "room_private_mode".
enum class RoomMode { Public = -1, Create = 0, Join = 1 };

/// The room that the player is looking for, or sits in.
struct Room {
    RoomMode mode = RoomMode::Public;
    int privateCode = 0;
    int board = 0;
    /// The seats that were asked for, which also fix the pot; a private game may start with fewer.
    int size = 2;

    /// Empty until the server has named a room.
    std::string id;
    /// In seat order.
    std::vector<Tarnwick::player_struct> players;

    bool isPrivate() const { return mode != RoomMode::Public; }
    int playerCount() const { return static_cast<int>(players.size()); }
    std::optional<int> seatOf(const std::string& playerId) const;
    bool isComputer(int seat) const;
    int peopleCount() const;
    Tarnwick::RoomWish wish() const;
};

/// The room that the menu's choices describe.
Room chosenRoom(const common::StorageWrapper& storage);

/// Keeps the size and the board of a game that begins, which the menu's choices may not outlast.
/// Whether the local player has signed out of the room.
void setSignOut(common::StorageWrapper& storage, bool signedOut);
void rememberForRejoin(const Room& room, common::StorageWrapper& storage);
/// The board that was remembered for the room, or else the menu's choice.
int boardForRejoin(const std::string& roomId, const common::StorageWrapper& storage);
/// The room of a rejoin, from the login reply and from what was remembered.
Room rejoinedRoom(const Tarnwick::liveroom_struct& reply, const common::StorageWrapper& storage);

bool isBoard(int board);

}  // namespace online
