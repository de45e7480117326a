#pragma once

#include <optional>

#include "net/records.h"
#include "net/wire/room_state.h"
#include "net/wire/turn_data.h"

namespace online {

/// A move notice whose seats, squares, counts and lists are known to fit the game.
struct MoveEvent {
    wire::Resume resume = wire::Resume::None;
    wire::RoomState state;
    /// None when the server passes the turn by itself. In a resume event, the room's last move.
    std::optional<wire::Move> move;
    /// Whether the notice announces an action of the server, sound or not.
    bool hasTurnData = false;
    /// In a resume event, the action that still waits for its echo.
    std::optional<wire::TurnData> turnData;

    bool endsTurn() const { return !move || move->endsTurn(); }
};

/// Logs and drops a notice with a bad move or state; of bad turn data, only that is dropped.
std::optional<MoveEvent> decodeEvent(const Tarnwick::move_struct& notice, int seatCount);

}  // namespace online
