#pragma once

#include "online/lobby/session.h"

/// A game among several people goes on while one app is hidden. That app tells the room when it
/// goes and when it is back, by marker moves made from the turn state in the store.
namespace online {

/// Stops the scene and sends the background marker, if other people are playing.
void announceAbsence(common::StorageWrapper& storage, engine::Node& scene, Session& session);
/// Sends the foreground marker; false if no absence had been announced.
bool announceReturn(common::Context& context, engine::Node& scene, Session& session);

}  // namespace online
