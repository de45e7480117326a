#pragma once

#include "online/lobby/session.h"

/// The coins that a game takes from the wallet and gives to it. The server is told each time.
namespace online {

/// Charges the entry, unless the wallet holds less than that.
void updateScoreWhenGameStart(common::StorageWrapper& storage, Session& session, const Room& room);
/// Pays out one entry for each seat that the room was made for.
void payPot(common::StorageWrapper& storage, Session& session, const Room& room);

}  // namespace online
