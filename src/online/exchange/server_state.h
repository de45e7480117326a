#pragma once

#include "net/wire/room_state.h"
#include "rulebook/game_state.h"

namespace online {

/// The game with the server's cities, money and token squares in place of its own.
rulebook::GameState withServerState(rulebook::GameState game, const wire::RoomState& state);

}  // namespace online
