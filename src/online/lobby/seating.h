#pragma once

#include <optional>

#include "common/context.h"
#include "online/lobby/room.h"
#include "online/match_setup.h"

namespace online {

/// The table for the room's players; nothing if they do not make one with the local player at it,
/// or if the board cannot be read.
std::optional<MatchSetup> seatPlayers(common::Context& context, const Room& room,
                                      const std::string& localId);

}  // namespace online
