/*
 * Turns the client's calls into JSON requests and writes them to the socket. Some go through
 * sendInSession, which reports a failure to a listener at once when the client is not connected;
 * the others go straight to send, which does nothing without a socket. The server's answers do not
 * come back through these methods but through handleResponse and handleNotify. A caller must
 * therefore be ready for a failure callback before its request method returns.
 */
#include "net/client.h"

namespace Tarnwick {

using wire::JsonObject;
using enum wire::WireRequestCode;

void Client::joinRoomInUserRange(const RoomWish& wish, bool maxPreferred,
                                 const std::string& playerId) {
    sendInSession(JOIN_ROOM_IN_RANGE, JsonObject()
                                          .add("minuser", wish.minUsers)
                                          .add("maxuser", wish.maxUsers)
                                          .addBool("maxpreferred", maxPreferred)
                                          .add("goldenroom", wish.goldenRoom)
                                          .add("privatecode", wish.privateCode)
                                          .add("countryselection", wish.countrySelection)
                                          .add("privateroommode", wish.privateRoomMode)
                                          .add("playerid", playerId)
                                          .print());
}

void Client::subscribeRoom(const std::string& roomId, const std::string& playerId) {
    sendInSession(SUBSCRIBE_ROOM,
                  JsonObject().add("roomid", roomId).add("playerid", playerId).print());
}

void Client::startGame(const std::string& roomId, int privateRoomMode) {
    sendInSession(
        START_GAME,
        JsonObject().add("roomid", roomId).add("privateroommode", privateRoomMode).print());
}

void Client::sendMove(const std::string& moveData, const std::string& roomId,
                      const std::string& currentTurnPlayerId, const std::string& playerName) {
    sendInSession(MOVE, JsonObject()
                            .add("playername", playerName)
                            .add("moveData", moveData)
                            .add("roomid", roomId)
                            .add("currentturnplayerid", currentTurnPlayerId)
                            .print());
}

// UPDATE_SCORE has no case of its own in sendInSession, so without a connection the failure
// arrives as a text through onReuestHasSent.
void Client::updatescoreOnserver(const std::string& playerId, int score,
                                 const std::string& roomId) {
    sendInSession(
        UPDATE_SCORE,
        JsonObject().add("playerid", playerId).add("roomid", roomId).add("score", score).print());
}

// A reply to LAST_MOVE_TIME reaches the zone listener as onDeleteRoomDone.
void Client::updateLastTimeInPlayer(const std::string& playerId,
                                    const std::string& currentTurnPlayerId,
                                    const std::string& roomId) {
    sendInSession(LAST_MOVE_TIME, JsonObject()
                                      .add("playerid", playerId)
                                      .add("currentturnplayerid", currentTurnPlayerId)
                                      .add("roomid", roomId)
                                      .print());
}

// Success is reported by the system_player_seated notice, which calls onSystemPlayerCreated with
// the update type as result. Without a connection the same method gets connection_error.
void Client::createSystemPlayerInMyRoom(const player_struct& player, const std::string& roomId) {
    sendInSession(SYSTEM_PLAYER, buildSystemPlayerInRoomRequest(player, roomId, signer()));
}

// Goes straight to send, so without a socket onJoinRoomDone is not called, in contrast to
// joinRoomInUserRange.
void Client::joinRoom(const std::string& roomId, const RoomWish& wish) {
    send(JOIN_ROOM, JsonObject()
                        .add("roomid", roomId)
                        .add("goldenroom", wish.goldenRoom)
                        .add("privatecode", wish.privateCode)
                        .add("countryselection", wish.countrySelection)
                        .add("privateroommode", wish.privateRoomMode)
                        .print());
}

// isLoginReply counts the answer to CREATE_ROOM as a login reply, and the switches behind
// handleResponse have no case for it.
void Client::createTurnRoom(const std::string& name, const RoomWish& wish, int turnTime) {
    send(CREATE_ROOM, JsonObject()
                          .add("roomowner", name)
                          .add("turntime", turnTime)
                          .add("maxuser", wish.maxUsers)
                          .add("minuser", wish.minUsers)
                          .add("isactive", false)
                          .add("creationdate", name)
                          .add("turnindex", 0)
                          .add("privatecode", wish.privateCode)
                          .add("goldenroom", wish.goldenRoom)
                          .add("countryselection", wish.countrySelection)
                          .print());
}

void Client::getLiveRoomInfo(const std::string& roomId) {
    send(LIVE_ROOM_INFO, JsonObject().add("roomid", roomId).print());
}

void Client::sendHealth(const std::string& roomId, const std::string& playerId) {
    if (!socket_) return;
    // Counted before the write, so a ping whose write fails is included, while a call without a
    // socket is not.
    ++pingsSent_;
    send(HEALTH, JsonObject().add("roomid", roomId).add("playerid", playerId).print());
}

void Client::sendChat(const std::string& text) {
    // size() counts bytes, not characters, and the limit itself is already too long: if it were
    // 10, a text of 9 bytes would pass and one of 10 would be refused. The refusal uses the
    // callback that also brings the server's result.
    if (text.size() < wire::kChatByteLimit) {
        send(CHAT, JsonObject().add("chat", text).print());
    } else if (listeners_.chat) {
        listeners_.chat->onSendChatDone(wire::ResultCode::bad_request);
    }
}

void Client::signOut(const std::string& playerId, const std::string& roomId,
                     const std::string& playerName) {
    send(SIGN_OUT, JsonObject()
                       .add("playerid", playerId)
                       .add("roomid", roomId)
                       .add("playername", playerName)
                       .print());
}

void Client::send(wire::WireRequestCode code, const std::string& json) {
    // A missing socket and a successful write both end here. The socket has to be tested first, as
    // sockSend is called through it.
    if (!socket_ || socket_->sockSend(wire::requestFrame(code, sessionId_, json))) return;
    // A failed write of a move or a ping marks the connection as going down; for other codes
    // state_ stays as it was.
    if (code == MOVE || code == HEALTH) state_ = ConnectionState::disconnecting;
}

void Client::sendInSession(wire::WireRequestCode code, const std::string& json) {
    if (isConnected()) return send(code, json);

    constexpr int kError = wire::ResultCode::connection_error;
    // The names bind to the fields of Listeners by position, so they must follow its order. The
    // binding works on a copy, so a listener may change listeners_ during its call without
    // disturbing this one.
    const auto [connection, room, notification, zone, turnBased, chat] = listeners_;
    // Where a code has its own case, the failure goes to the callback that also reports the
    // request's outcome, so the game can handle both in one place. If that listener is not
    // registered, the failure is dropped.
    switch (code) {
        case JOIN_ROOM_IN_RANGE:
            if (room) room->onJoinRoomDone({.result = kError});
            break;
        case SUBSCRIBE_ROOM:
            if (room) room->onSubscribeRoomDone({.result = kError}, {});
            break;
        case SYSTEM_PLAYER:
            if (room) room->onSystemPlayerCreated({.result = kError});
            break;
        case START_GAME:
            if (turnBased) turnBased->onStartGameDone(kError);
            break;
        case MOVE:
            if (turnBased) turnBased->onSendMoveDone(kError);
            break;
        default:
            // The same method receives a room id when a request_sent notice arrives, so a listener
            // has to tell that from this text.
            if (notification) notification->onReuestHasSent("Failed to sent request");
    }
}

}  // namespace Tarnwick
