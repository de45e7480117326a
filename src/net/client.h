#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "net/connect_attempt.h"
#include "net/listeners.h"
#include "net/login.h"
#include "net/readers.h"

namespace Tarnwick {

struct ClientSettings {
    std::string host = "127.0.0.1";
    int port = wire::kDefaultPort;
    std::string secretKey;
    /// The calendar time that a login is stamped with.
    std::function<std::time_t()> now = [] { return std::time(nullptr); };
    /// How long `update` waits for a connection that is being opened: not at all in play, where
    /// a frame must not wait for it.
    std::chrono::milliseconds attemptPatience{};
};

/// The room that a player looks for or creates.
struct RoomWish {
    int minUsers = 2;
    int maxUsers = 2;
    int goldenRoom = 0;
    int privateCode = 0;
    int countrySelection = 0;
    int privateRoomMode = -1;
};

enum class ConnectionState { connected, connecting, disconnected, disconnecting, recovering };
enum class SocketState { connecting = 1, connected, stream_failed };

/// The connection to the game server. Its owner calls `update` every frame; only the opening of
/// the socket happens on another thread.
class Client {
public:
    /// Attempts begin at least this many seconds apart, however eagerly a listener reconnects.
    static constexpr float kAttemptSpacing = 0.5F;
    static constexpr float kNeverAnswered = std::numeric_limits<float>::infinity();

    explicit Client(ClientSettings settings) : settings_(std::move(settings)) {}

    void setConnectionRequestListener(ConnectionRequestListener* l) { listeners_.connection = l; }
    void setNotificationListener(NotificationListener* l) { listeners_.notification = l; }
    void setChatRequestListener(ChatRequestListener* l) { listeners_.chat = l; }
    void setRoomRequestListener(RoomRequestListener* l) { listeners_.room = l; }
    void setZoneRequestListener(ZoneRequestListener* l) { listeners_.zone = l; }
    void setTurnBasedRoomRequestListener(TurnBasedRoomRequestListener* l) {
        listeners_.turnBased = l;
    }
    /// With a positive allowance, a connection that fails during a session counts as restorable.
    void setRecoveryAllowance(int seconds) { recoveryAllowance_ = seconds; }

    /// The outcome arrives at `onConnectDone`. After a failure that is repeated every frame, as
    /// restorable, until the listener connects again.
    void connect(const Login& login);
    /// Repeats the last login after a restorable failure.
    void recoverConnection();
    /// Calls `onDisconnectDone` before it returns.
    void disconnect();
    void update(float elapsed);

    ConnectionState state() const { return state_; }
    bool isConnected() const { return state_ == ConnectionState::connected && socket_; }
    /// Whether the server has accepted a presence ping of this connection within that many
    /// seconds, and, after `awaitLatestPing`, that ping or a later one.
    bool isHeard(float seconds) const;
    /// From now on `isHeard` waits for the answer to the last ping sent, which proves that the
    /// server still takes this device's requests.
    void awaitLatestPing() { awaitedPing_ = pingsSent_; }
    int sessionId() const { return sessionId_; }
    const std::string& accountID() const { return login_.accountID; }
    /// The user's own record and the room, from the last successful login.
    const player_struct& playerref() const { return reply_.player; }
    const liveroom_struct& liveroomref() const { return reply_.room; }

    // These requests need a session. Without one, their listener hears of a connection error.
    void joinRoomInUserRange(const RoomWish& wish, bool maxPreferred, const std::string& playerId);
    void subscribeRoom(const std::string& roomId, const std::string& playerId);
    void startGame(const std::string& roomId, int privateRoomMode);
    void sendMove(const std::string& moveData, const std::string& roomId,
                  const std::string& currentTurnPlayerId, const std::string& playerName);
    void updatescoreOnserver(const std::string& playerId, int score, const std::string& roomId);
    void updateLastTimeInPlayer(const std::string& playerId, const std::string& currentTurnPlayerId,
                                const std::string& roomId);
    void createSystemPlayerInMyRoom(const player_struct& player, const std::string& roomId);

    // These go out whenever a socket is open, and are dropped silently otherwise.
    void joinRoom(const std::string& roomId, const RoomWish& wish);
    void createTurnRoom(const std::string& name, const RoomWish& wish, int turnTime);
    void getLiveRoomInfo(const std::string& roomId);
    void sendHealth(const std::string& roomId, const std::string& playerId);
    void sendChat(const std::string& text);
    void signOut(const std::string& playerId, const std::string& roomId,
                 const std::string& playerName);

private:
    bool hasSocketOrAttempt() const { return socket_ || attempt_ || attemptWanted_; }
    Signer signer() const;
    void startAttemptWhenDue();
    void collectAttempt();
    void closeSocket();
    void forgetPings();
    void takePingAnswer(bool accepted);
    void readSocket();
    void socketNewMsgCallback(const std::string& piece);
    void handleAuthResponse(const wire::ServerMessage& message);
    void reportFailedSocket();
    void reportConnect(int result);

    void send(wire::WireRequestCode code, const std::string& json);
    void sendInSession(wire::WireRequestCode code, const std::string& json);

    ClientSettings settings_;
    Listeners listeners_;
    int recoveryAllowance_ = 0;
    Login login_;
    LoginReply reply_;
    int sessionId_ = 0;

    ConnectionState state_ = ConnectionState::disconnected;
    SocketState socketState_ = SocketState::stream_failed;
    bool attemptWanted_ = false;
    float sinceAttempt_ = kAttemptSpacing;
    // Presence pings of the current socket; answers come back in the order of the pings.
    int pingsSent_ = 0;
    int pingsAnswered_ = 0;
    int awaitedPing_ = 0;
    float sinceAnswer_ = kNeverAnswered;
    std::unique_ptr<ConnectAttempt> attempt_;
    /// The only owner; `readSocket` watches it to learn that a listener ended the connection.
    std::shared_ptr<Utility::Socket> socket_;
};

}  // namespace Tarnwick
