#pragma once

#include "base/random.h"
#include "online/lobby/room.h"

namespace online {

/// A computer player to ask the server for, in a colour that nobody in the room has.
Tarnwick::player_struct drawComputerPlayer(const Room& room, base::Random& random);

}  // namespace online
