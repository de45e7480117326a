#pragma once

#include "net/records.h"
#include "net/wire/json.h"

/// From the JSON of the server's messages to the client's records.
namespace Tarnwick {

/// What a successful login tells.
struct LoginReply {
    int sessionId = 0;
    player_struct player;
    liveroom_struct room;  ///< the running game of a reconnect or a rejoin
};

/// A reply that does not say whether the user is playing leaves that as `wasPlaying`.
LoginReply readLoginReply(const wire::JsonValue& json, bool wasPlaying);
room_struct buildRoomData(const wire::JsonValue& json);
lobby_struct buildLobbyData(const wire::JsonValue& json);
move_struct buildMoveEvent(const wire::JsonValue& json);
std::vector<move_struct> buildMoveHistory(const wire::JsonValue& json);
player_struct readSubscriber(const wire::JsonValue& json);
/// The room and its players.
liveroom_struct readLiveRoom(const wire::JsonValue& json, int result);

/// The members of the JSON object that `text` holds.
Properties readProperties(const std::string& text);
/// Every name of the list is ended by ";".
std::vector<std::string> readNames(const std::string& list);

}  // namespace Tarnwick
