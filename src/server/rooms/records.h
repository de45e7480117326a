#pragma once

#include <string>
#include <vector>

#include "net/wire/codes.h"
#include "net/wire/json.h"
#include "server/profile.h"

/// The JSON in which players and results reach the apps.
namespace server {

/// A response that carries nothing but its result and, for a refusal, the reason. An empty object
/// would make a frame too short for a client to take as whole.
std::string resultFrame(wire::WireRequestCode code, int result, std::string_view message = "");

/// Adds the members that every record of a player has.
wire::JsonObject& addProfile(wire::JsonObject& json, const Profile& player);
/// One element of a "players" list.
wire::JsonObject listEntry(const Profile& player, bool isPlaying);
/// Adds the player of a subscription result.
wire::JsonObject& addNewcomer(wire::JsonObject& json, const Profile& player);

}  // namespace server
