#pragma once

#include "online/lobby/session.h"

/// A game among several people goes on while one app is hidden. That app tells the room when it
/// goes and when it is back, by marker moves made from the turn state in the store.
namespace online {

inline constexpr const char* kBackInForeground = "app_going_in_background";

/// Stops the scene and sends the background marker, if other people are playing.
void announceAbsence(common::StorageWrapper& storage, engine::Node& scene, Session& session);
/// If an absence was announced, sends the foreground marker and posts kBackInForeground.
void announceReturn(common::Context& context, engine::Node& scene, Session& session);

}  // namespace online
