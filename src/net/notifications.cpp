/*
 * Delivers the server's notices to the listeners that the game has registered. handleNotify takes
 * the update type from the message code, hands peer updates on as raw payload and parses the other
 * payloads as JSON. Two overloads of tell, chosen by the listener's type, then switch on the
 * update type, build the record with the readers and call one listener method. A type that neither
 * switch names is dropped silently.
 */
#include "net/dispatch.h"
#include "net/readers.h"

namespace Tarnwick {
namespace {

using wire::JsonValue;
using wire::UpdateType;
using enum wire::UpdateType;

/// A notice's type, which says what it carries.
UpdateType buildNotify(const wire::ServerMessage& message) {
    // The cast checks nothing. A code without a case in the switches below ends in their default
    // branches.
    return static_cast<UpdateType>(message.code);
}

// The result field holds the update type here, whereas the reply to LIVE_ROOM_INFO puts a result
// code there. Both reach the game through onGetLiveRoomInfoDone.
liveroom_struct roomNotice(const JsonValue& json, UpdateType type) {
    return readLiveRoom(json, static_cast<int>(type));
}

// activeplayercount stays 0 in this record; tell passes the number to the listener as an argument
// of its own.
liveroom_struct signOutNotice(const JsonValue& json) {
    liveroom_struct live = roomNotice(json, signed_out);
    live.realplayercount = json.getJSONInt("realplayercount");
    live.leftplayerindex = json.getJSONInt("leftplayerindex");
    live.reqtype = json.getJSONInt("reqtype");
    live.emptyturn = json.getJSONObjectArray("emptyturn");
    live.tokenposition = json.getJSONObjectArray("tokenposition");
    live.score = json.getJSONObjectArray("score");
    live.appfgplayerindex = json.getJSONObjectArray("appfgplayerindex");
    live.leftplayerindexarray = json.getJSONObjectArray("leftplayerindexarray");
    return live;
}

// Adds the counts and the state of the board to the room and its players. The reply to
// LIVE_ROOM_INFO goes through readLiveRoom alone, so there these lists stay empty and the counts
// stay 0.
liveroom_struct liveRoomNotice(const JsonValue& json) {
    liveroom_struct live = roomNotice(json, live_room);
    live.activeplayercount = json.getJSONInt("activeplayercount");
    live.realplayercount = json.getJSONInt("realplayercount");
    live.score = json.getJSONObjectArray("score");
    live.box = json.getJSONObjectDoubleDimensionArray("box");
    live.owner = json.getJSONObjectDoubleDimensionArray("owner");
    live.boardh = json.getJSONObjectDoubleDimensionBoolArray("boardh");
    live.boardv = json.getJSONObjectDoubleDimensionBoolArray("boardv");
    return live;
}

void tell(RoomRequestListener& listener, UpdateType type, const JsonValue& json) {
    switch (type) {
        case signed_out:
            return listener.onSignOutFromRoomDone(
                signOutNotice(json), json.getJSONString("leftuserplayerid"),
                json.getJSONString("leftplayername"), json.getJSONInt("activeplayercount"));
        case live_room: return listener.onGetLiveRoomInfoDone(liveRoomNotice(json));
        case system_player_seated: return listener.onSystemPlayerCreated(roomNotice(json, type));
        default: return;
    }
}

void tell(NotificationListener& listener, UpdateType type, const JsonValue& json) {
    const auto text = [&](const char* name) { return json.getJSONString(name); };
    switch (type) {
        case room_created: return listener.onRoomCreated(buildRoomData(json));
        case user_joined_room: return listener.onUserJoinedRoom(buildRoomData(json), text("User"));
        case user_left_room: return listener.onUserLeftRoom(buildRoomData(json), text("User"));
        case game_started:
            return listener.onGameStarted(text("sender"), text("id"), text("nextturn"),
                                          json.getJSONInt("nextturnindex"),
                                          json.getJSONInt("playersize"));
        case game_stopped: return listener.onGameStopped(text("sender"), text("id"));
        case move_completed: return listener.onMoveCompleted(buildMoveEvent(json));
        case chat:
            // The braces fill chat_struct by position. Its first three fields are strings, so a
            // new order there would still compile but mix up the texts.
            return listener.onChatReceived(
                {text("chat"), text("sender"), text("sendername"), json.getJSONInt("senderindex")});
        case private_chat: return listener.onPrivateChatReceived(text("sender"), text("chat"));
        // Both property members are strings that hold JSON of their own, so readProperties has to
        // parse them separately. Text that is not an object gives an empty map.
        case room_property_changed:
            return listener.onUserChangeRoomProperty(buildRoomData(json), text("sender"),
                                                     readProperties(text("properties")),
                                                     readProperties(text("lockProperties")));
        case user_paused:
            return listener.onUserPaused(text("user"), text("id"), json.getJSONBool("isLobby"));
        case user_resumed:
            return listener.onUserResumed(text("user"), text("id"), json.getJSONBool("isLobby"));
        case user_joined_lobby:
            return listener.onUserJoinedLobby(buildLobbyData(json), text("user"));
        case request_sent: return listener.onReuestHasSent(text("roomid"));
        default: return;
    }
}

}  // namespace

void handleNotify(const wire::ServerMessage& message, const Listeners& listeners) {
    // A copy, so that a listener that changes the registration during its call does not alter what
    // the rest of this function uses.
    const Listeners registered = listeners;
    // A missing notification listener ends the work here, for room notices too. The last call
    // relies on this check when it dereferences the pointer.
    if (!registered.notification) return;

    const UpdateType type = buildNotify(message);
    // Handled before the parsing, because this listener method takes the payload as it came.
    if (type == update_peers) {
        return registered.notification->onUpdatePeersReceived(message.payload, false);
    }
    // Each type belongs to one interface, so at most one of these makes a call.
    const wire::JsonDocument json(message.payload);
    if (registered.room) tell(*registered.room, type, json);
    tell(*registered.notification, type, json);
}

}  // namespace Tarnwick
