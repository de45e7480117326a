#pragma once

namespace wire {

/// What a request asks. A response repeats the code of the request that it answers.
enum class WireRequestCode {
    LOGIN = 0,
    JOIN_ROOM = 2,
    CHAT = 3,
    JOIN_ROOM_IN_RANGE = 4,
    SUBSCRIBE_ROOM = 5,
    CREATE_ROOM = 6,
    TOP_TEN = 7,
    MOVE = 8,
    START_GAME = 9,
    LIVE_ROOM_INFO = 10,
    HEALTH = 11,
    SIGN_OUT = 13,
    PRIVATE_CHAT = 14,
    STOP_GAME = 15,
    FRIEND_REQUEST = 16,
    UPDATE_SCORE = 17,
    LAST_MOVE_TIME = 31,
    SYSTEM_PLAYER = 32,

    // The app never sends these, but understands an answer that carries one.
    LEAVE_ROOM = 12,
    ALL_ROOMS = 18,
    ONLINE_USERS = 19,
    LIVE_USER_INFO = 20,
    SET_ROOM_DATA = 22,
    SET_USER_DATA = 23,
    JOIN_ROOM_WITH_USERS = 25,
    UPDATE_PROPERTY = 26,
    JOIN_ROOM_WITH_PROPERTIES = 27,
    ROOMS_WITH_USERS = 28,
    ROOMS_WITH_PROPERTIES = 29,
    LOCK_PROPERTIES = 35,
    UNLOCK_PROPERTIES = 36,
    ROOMS_IN_RANGE = 38,
    MOVE_HISTORY = 68,
};

/// What a notification from the server announces.
enum class UpdateType {
    room_created = 1,
    signed_out = 2,
    user_joined_room = 3,
    game_started = 4,
    live_room = 5,
    user_left_room = 6,
    private_chat = 7,
    move_completed = 8,
    chat = 9,
    update_peers = 10,
    room_property_changed = 11,
    user_paused = 14,
    user_resumed = 15,
    user_joined_lobby = 16,
    game_stopped = 17,
    system_player_seated = 18,
    request_sent = 19,
};

/// Results are plain integers, because a server may answer with values that have no name here.
namespace ResultCode {
constexpr int success = 0;
constexpr int auth_error = 1;
constexpr int resource_not_found = 2;
constexpr int bad_request = 4;
constexpr int connection_error = 5;
constexpr int success_recovered = 9;
constexpr int connection_error_recoverable = 10;
}  // namespace ResultCode

/// The "connectiontype" of a login.
enum class ConnectionType { NewGame = 0, Reconnect = 1, Rejoin = 2 };

constexpr int kDefaultPort = 3004;
/// A chat text must be shorter than this many bytes.
constexpr unsigned kChatByteLimit = 512;

}  // namespace wire
