/*
 * Routes the server's replies to the listener interface that covers their code. handleResponse
 * parses the payload, joins it with the code and result of the header, and offers this Response to
 * the room, zone, turn and chat handlers in turn; a handler whose switch lacks the code does
 * nothing. Small builders make the record that a callback takes, and they differ in how much they
 * read after a failure. isLoginReply picks out LOGIN and CREATE_ROOM, which these switches do not
 * cover.
 */
#include "net/dispatch.h"
#include "net/readers.h"

namespace Tarnwick {
namespace {

using wire::JsonValue;
using wire::WireRequestCode;
using enum wire::WireRequestCode;

struct Response {
    WireRequestCode code;
    int result;
    JsonValue json;

    bool succeeded() const { return result == wire::ResultCode::success; }
};

/// A reply with its header read: which request it answers and how that went.
Response buildResponse(const wire::ServerMessage& message, const JsonValue& json) {
    return {static_cast<WireRequestCode>(message.code), message.result, json};
}

// Reads the payload whatever the result, so after a failure the numbers that the server left out
// are -1.
room_struct roomOf(const Response& response) {
    room_struct room = buildRoomData(response.json);
    room.result = response.result;
    return room;
}

// After a failure the record is empty but for its result, so its numbers are 0 and not -1.
room_struct roomIfSucceeded(const Response& response) {
    return response.succeeded() ? roomOf(response) : room_struct{.result = response.result};
}

room_struct subscribedRoom(const Response& response) {
    room_struct room = roomIfSucceeded(response);
    // These four are read after a failure too, so a listener can learn which room was meant if the
    // server names it. buildRoomData leaves out the player count and the board, so they are needed
    // after a success as well.
    room.roomId = response.json.getJSONString("roomid");
    room.realPlayerCount = response.json.getJSONInt("realplayercount");
    room.countrySelection = response.json.getJSONInt("countryselection");
    room.privateCode = response.json.getJSONInt("privatecode");
    return room;
}

// The member usernames is a list closed by ";" and properties is JSON inside a string, so each
// needs its own reader.
liveroom_struct roomWithData(const Response& response) {
    return {.room = buildRoomData(response.json),
            .customData = response.json.getJSONString("data"),
            .users = readNames(response.json.getJSONString("usernames")),
            .properties = readProperties(response.json.getJSONString("properties")),
            .result = response.result};
}

// These players come with shorter member names, which readPlayer does not look for. The result
// code is not handed on.
top10users_struct topTen(const JsonValue& json) {
    top10users_struct top;
    for (const JsonValue& player : json.elements("players")) {
        top.players.push_back({.playername = player.getJSONString("pname"),
                               .playerscore = player.getJSONInt("pscore"),
                               .playergameplayed = player.getJSONInt("tpgame"),
                               .playergamewin = player.getJSONInt("wgame"),
                               .playerimageurl = player.getJSONString("pimgurl")});
    }
    return top;
}

// The fields are filled by position. The first three are strings, so a new order in
// liveuser_struct would still compile but mix them up.
liveuser_struct liveUser(const Response& response) {
    return {response.json.getJSONString("name"), response.json.getJSONString("locationId"),
            response.json.getJSONString("custom"), response.result};
}

liveresult_struct nameList(const Response& response, const char* member) {
    return {response.result, readNames(response.json.getJSONString(member))};
}

// The payload's members are the rooms, keyed by id: {"77": {"name": "x", "maxUsers": 4}} gives
// roomId "77", name "x" and maxUsers 4. room.name() is the key, not the room's name. buildRoomData
// does not fit, as it looks for roomid and maxuser.
matchedroom_struct matchedRooms(const Response& response) {
    matchedroom_struct matched{.result = response.result};
    for (const JsonValue& room : response.json.children()) {
        matched.roomData.push_back({.roomId = room.name(),
                                    .owner = room.getJSONString("owner"),
                                    .maxUsers = room.getJSONInt("maxUsers"),
                                    .name = room.getJSONString("name")});
    }
    return matched;
}

void handleRoomResponse(RoomRequestListener& listener, const Response& response) {
    switch (response.code) {
        case JOIN_ROOM:
        case JOIN_ROOM_IN_RANGE:
        case JOIN_ROOM_WITH_USERS:
        case JOIN_ROOM_WITH_PROPERTIES: return listener.onJoinRoomDone(roomIfSucceeded(response));
        case LEAVE_ROOM: return listener.onLeaveRoomDone(roomIfSucceeded(response));
        // Replies to the pings of Client::sendHealth arrive through this method.
        case HEALTH: return listener.onUnsubscribeRoomDone(roomIfSucceeded(response));
        case SUBSCRIBE_ROOM:
            // The player is read even after a failure, so the room's result tells whether that
            // record means anything.
            return listener.onSubscribeRoomDone(subscribedRoom(response),
                                                readSubscriber(response.json));
        case LIVE_ROOM_INFO:
            return listener.onGetLiveRoomInfoDone(readLiveRoom(response.json, response.result));
        case SET_ROOM_DATA: return listener.onSetCustomRoomDataDone(roomWithData(response));
        case UPDATE_PROPERTY: return listener.onUpdatePropertyDone(roomWithData(response));
        case LOCK_PROPERTIES: return listener.onLockPropertiesDone(response.result);
        case UNLOCK_PROPERTIES: return listener.onUnlockPropertiesDone(response.result);
        case TOP_TEN: return listener.onTopTenPlayersReceived(topTen(response.json));
        default: return;
    }
}

void handleZoneResponse(ZoneRequestListener& listener, const Response& response) {
    switch (response.code) {
        // Uses roomOf, so the room's members are read after a failure too.
        case LAST_MOVE_TIME: return listener.onDeleteRoomDone(roomOf(response));
        case ALL_ROOMS: return listener.onGetAllRoomsDone(nameList(response, "ids"));
        case ONLINE_USERS: return listener.onGetOnlineUsersDone(nameList(response, "names"));
        case LIVE_USER_INFO: return listener.onGetLiveUserInfoDone(liveUser(response));
        case SET_USER_DATA: return listener.onSetCustomUserInfoDone(liveUser(response));
        case ROOMS_WITH_USERS:
        case ROOMS_WITH_PROPERTIES:
        case ROOMS_IN_RANGE: return listener.onGetMatchedRoomsDone(matchedRooms(response));
        default: return;
    }
}

void tell(TurnBasedRoomRequestListener& listener, const Response& response) {
    switch (response.code) {
        case START_GAME: return listener.onStartGameDone(response.result);
        case STOP_GAME: return listener.onStopGameDone(response.result);
        case MOVE: return listener.onSendMoveDone(response.result);
        case MOVE_HISTORY:
            // After a failure a default JsonValue takes the place of the payload, so nothing in an
            // error reply is read as a move.
            return listener.onGetMoveHistoryDone(
                response.result,
                buildMoveHistory(response.succeeded() ? response.json : JsonValue()));
        default: return;
    }
}

void tell(ChatRequestListener& listener, const Response& response) {
    switch (response.code) {
        // Client::sendChat calls the same method itself, with bad_request, when a text is too long
        // to send.
        case CHAT: return listener.onSendChatDone(response.result);
        case PRIVATE_CHAT: return listener.onSendPrivateChatDone(response.result);
        default: return;
    }
}

}  // namespace

bool isLoginReply(const wire::ServerMessage& message) {
    const auto code = static_cast<WireRequestCode>(message.code);
    // isResponse has to be tested as well: the code of a notice is an UpdateType, so its number
    // could equal that of LOGIN.
    return message.isResponse && (code == LOGIN || code == CREATE_ROOM);
}

// The listeners are copied before the first call, so one that changes the registration does not
// affect the calls that follow. In contrast to handleNotify, no listener is required: without a
// room listener, replies still reach the other three. The parsed document lives until the last
// handler has returned.
void handleResponse(const wire::ServerMessage& message, const Listeners& listeners) {
    const wire::JsonDocument json(message.payload);
    const Response response = buildResponse(message, json);

    // Each code belongs to one interface, so at most one of these makes a call.
    const Listeners registered = listeners;
    if (registered.room) handleRoomResponse(*registered.room, response);
    if (registered.zone) handleZoneResponse(*registered.zone, response);
    if (registered.turnBased) tell(*registered.turnBased, response);
    if (registered.chat) tell(*registered.chat, response);
}

}  // namespace Tarnwick
