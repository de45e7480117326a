#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/records.h"

/// How the client reports. Every call comes on the thread that runs `Client::update`, results are
/// `wire::ResultCode` values, and an implementer overrides only what it needs. A listener may
/// disconnect or destroy the client.
namespace Tarnwick {

class ConnectionRequestListener {
public:
    virtual ~ConnectionRequestListener() = default;
    virtual void onConnectDone(int /*result*/) {}
    virtual void onDisconnectDone(int /*result*/) {}
};

class RoomRequestListener {
public:
    virtual ~RoomRequestListener() = default;
    /// The local player, or a later arrival, has subscribed to the room.
    virtual void onSubscribeRoomDone(const room_struct&, const player_struct&) {}
    virtual void onSignOutFromRoomDone(const liveroom_struct&, const std::string& /*leftId*/,
                                       const std::string& /*leftName*/, int /*activePlayers*/) {}
    /// Also the answer to a presence ping, which shares its code.
    virtual void onUnsubscribeRoomDone(const room_struct&) {}
    virtual void onJoinRoomDone(const room_struct&) {}
    virtual void onLeaveRoomDone(const room_struct&) {}
    virtual void onGetLiveRoomInfoDone(const liveroom_struct&) {}
    virtual void onSystemPlayerCreated(const liveroom_struct&) {}
    virtual void onSetCustomRoomDataDone(const liveroom_struct&) {}
    virtual void onUpdatePropertyDone(const liveroom_struct&) {}
    virtual void onLockPropertiesDone(int /*result*/) {}
    virtual void onUnlockPropertiesDone(int /*result*/) {}
    virtual void onTopTenPlayersReceived(const top10users_struct&) {}
};

class NotificationListener {
public:
    virtual ~NotificationListener() = default;
    virtual void onRoomCreated(const room_struct&) {}
    virtual void onUserLeftRoom(const room_struct&, const std::string& /*user*/) {}
    virtual void onUserJoinedRoom(const room_struct&, const std::string& /*user*/) {}
    virtual void onUserJoinedLobby(const lobby_struct&, const std::string& /*user*/) {}
    virtual void onChatReceived(const chat_struct&) {}
    /// Gets a room id from the server, or a failure text from a request that was not sent.
    virtual void onReuestHasSent(const std::string&) {}
    virtual void onPrivateChatReceived(const std::string& /*sender*/, const std::string& /*chat*/) {
    }
    virtual void onUpdatePeersReceived(std::string_view /*bytes*/, bool /*fromUdp*/) {}
    virtual void onUserChangeRoomProperty(const room_struct&, const std::string& /*sender*/,
                                          const Properties&, const Properties& /*locked*/) {}
    virtual void onUserPaused(const std::string& /*user*/, const std::string& /*id*/,
                              bool /*inLobby*/) {}
    virtual void onUserResumed(const std::string& /*user*/, const std::string& /*id*/,
                               bool /*inLobby*/) {}
    virtual void onGameStarted(const std::string& /*sender*/, const std::string& /*roomId*/,
                               const std::string& /*nextTurn*/, int /*nextTurnIndex*/,
                               int /*playerCount*/) {}
    virtual void onGameStopped(const std::string& /*sender*/, const std::string& /*roomId*/) {}
    virtual void onMoveCompleted(const move_struct&) {}
};

class ZoneRequestListener {
public:
    virtual ~ZoneRequestListener() = default;
    /// Also the answer to the report of a stalled turn, which shares its code.
    virtual void onDeleteRoomDone(const room_struct&) {}
    virtual void onGetAllRoomsDone(const liveresult_struct&) {}
    virtual void onGetOnlineUsersDone(const liveresult_struct&) {}
    virtual void onGetLiveUserInfoDone(const liveuser_struct&) {}
    virtual void onSetCustomUserInfoDone(const liveuser_struct&) {}
    virtual void onGetMatchedRoomsDone(const matchedroom_struct&) {}
};

class TurnBasedRoomRequestListener {
public:
    virtual ~TurnBasedRoomRequestListener() = default;
    virtual void onStartGameDone(int /*result*/) {}
    virtual void onStopGameDone(int /*result*/) {}
    virtual void onSendMoveDone(int /*result*/) {}
    virtual void onGetMoveHistoryDone(int /*result*/, const std::vector<move_struct>&) {}
};

class ChatRequestListener {
public:
    virtual ~ChatRequestListener() = default;
    virtual void onSendChatDone(int /*result*/) {}
    virtual void onSendPrivateChatDone(int /*result*/) {}
};

/// The registered listeners. None is owned, and each may be missing.
struct Listeners {
    ConnectionRequestListener* connection = nullptr;
    RoomRequestListener* room = nullptr;
    NotificationListener* notification = nullptr;
    ZoneRequestListener* zone = nullptr;
    TurnBasedRoomRequestListener* turnBased = nullptr;
    ChatRequestListener* chat = nullptr;
};

}  // namespace Tarnwick
