/*
 * Keeps one login alive through a cycle of calls. connectToVelkorServer starts an attempt and a
 * deadline, and onConnectDone passes the result to onLoginAccepted or onConnectionLost, which may
 * connect again. Failed attempts therefore repeat until one is accepted, the deadline abandons the
 * stay, or the session is closed.
 */
#include "online/lobby/session.h"

#include "account/profile.h"
#include "base/breadcrumb.h"
#include "online/messages.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using wire::ConnectionType;
namespace key = common::key;

/// How long the server keeps a seat for a lost connection, and so how long a login is waited for.
constexpr auto kRecoveryAllowance = 120s;
/// Nothing is at stake before the game, so a waiting room is given up sooner.
constexpr auto kWaitingRoomAllowance = 30s;
constexpr auto kHealthInterval = 10s;
constexpr auto kAnswerTime = 2s;
constexpr std::string_view kLoginDeadline = "loginDeadline";

class ClientPoll final : public engine::Node {
public:
    // The client advances only through this node's update, so no answer is handled once the node
    // is gone.
    explicit ClientPoll(Tarnwick::Client& client) : client_(client) { scheduleUpdate(); }
    void update(engine::Seconds elapsed) override {
        client_.update(static_cast<float>(elapsed.count()));
    }

private:
    Tarnwick::Client& client_;
};

}  // namespace

// client_ has to be constructed before clock_, since the poll node keeps a reference to it.
Session::Session(common::Context& context, LobbyHost& host, const Room& room)
    : context_(context),
      host_(host),
      room_(room),
      client_(account::clientSettings(context)),
      clock_(context.director.overlay().add<ClientPoll>(client_)) {
    client_.setRecoveryAllowance(kRecoveryAllowance.count());
    client_.setConnectionRequestListener(this);
    clock_->setVisible(false);
    clock_->schedule("sendHealthData", kHealthInterval, [this] { sendHealthData(); });
}

Session::~Session() {
    close();
}

void Session::connectToVelkorServer(ConnectionType type) {
    base::breadcrumb("onlineGamePlayScene/connectToVelkorServer");
    // Retries come back through here while the deadline runs. Starting it anew each time would let
    // a dead connection retry for ever, so it covers the whole outage.
    if (!clock_->isScheduled(kLoginDeadline)) {
        const bool waiting =
            type == ConnectionType::Reconnect && !context_.storage.getBoolForKey(key::kGameStarted);
        clock_->scheduleOnce(kLoginDeadline, waiting ? kWaitingRoomAllowance : kRecoveryAllowance,
                             [this] { host_.abandon(messages::kConnectionFailed); });
    }
    Tarnwick::Login login = account::populateCurrentPlayer(context_.storage);
    login.connectionType = type;
    // A reconnect still has its room in memory; a rejoin takes the id from storage.
    if (type == ConnectionType::Reconnect) login.roomId = room_.id;
    if (type == ConnectionType::Rejoin) {
        login.roomId = context_.storage.getValueForKey(key::kRejoinRoomId);
    }
    client_.connect(login);
}

void Session::signOutCurrentPlayer() {
    // Has to precede close, which drops the connection that carries the message.
    if (isConnected()) {
        client_.signOut(playerId(), room_.id, context_.storage.getValueForKey(key::kUserName));
        setSignOut(context_.storage, true);
    }
    close();
}

std::string Session::playerId() const {
    return context_.storage.getValueForKey(key::kAccountId);
}

void Session::testHearing() {
    sendHealthData();
    client_.awaitLatestPing();
}

bool Session::hearsServer() const {
    // The window is 10 + 2 = 12 seconds: one ping interval and the time for its answer.
    return isConnected() && client_.isHeard((kHealthInterval + kAnswerTime).count());
}

void Session::stopReconnecting() {
    needed_ = false;
    // A live connection stays open until it breaks; a retry under way is ended at once.
    if (!isConnected()) close();
}

void Session::close() {
    closed_ = true;
    // The listener goes first, so that our own disconnect is not taken for a lost connection and
    // answered with a new login. It is not set again, so a closed session cannot be reused.
    client_.setConnectionRequestListener(nullptr);
    client_.disconnect();
    // Takes the login deadline along with the health timer. The test is there because the
    // destructor closes again after an explicit close.
    if (clock_) clock_->removeFromParent();
}

void Session::onConnectDone(int result) {
    base::breadcrumb("onlineGamePlayScene/onConnectDone");
    switch (result) {
        case wire::ResultCode::success: return onLoginAccepted();
        case wire::ResultCode::connection_error:
        case wire::ResultCode::connection_error_recoverable: return onConnectionLost();
        default: return host_.abandon(messages::kConnectionFailed);
    }
}

// The client also disconnects by itself, when a move or a ping runs into a dead connection.
void Session::onDisconnectDone(int /*result*/) {
    onConnectionLost();
}

void Session::onLoginAccepted() {
    common::StorageWrapper& storage = context_.storage;
    // Read before the deadline is cleared: it tells a login we asked for from the answer to a
    // room's creation.
    const bool awaited = clock_->isScheduled(kLoginDeadline);
    clock_->unschedule(kLoginDeadline);
    storage.setBoolForKey(key::kStateIsNotZero, false);

    const Tarnwick::player_struct& player = client_.playerref();
    const auto type = static_cast<ConnectionType>(player.connectiontype);
    if (type != ConnectionType::Reconnect && type != ConnectionType::Rejoin) {
        setSignOut(storage, false);
        // An answer to the creation of a room counts as a login too, but may hold no profile.
        if (awaited || !player.playerid.empty()) account::savePlayerSettings(player, storage);
        return host_.onLoggedIn();
    }

    // Cleared whatever the outcome, so a stored room is tried for one rejoin only.
    storage.setValueForKey(key::kRejoinRoomId, "");
    if (!player.msg.empty()) return host_.abandon(player.msg);
    if (type == ConnectionType::Rejoin) return host_.onRejoined();
    if (player.playergameplayingstatus) return host_.onReconnected();
    setSignOut(storage, true);
    host_.abandon(messages::tooSlow(messages::Slow::SeatGoneOnReconnect));
}

void Session::onConnectionLost() {
    if (!needed_) return close();
    // Without a room there is no seat to return to, so a failed first login is not retried.
    if (room_.id.empty()) return host_.abandon(messages::kConnectionFailed);
    connectToVelkorServer(ConnectionType::Reconnect);
}

void Session::sendHealthData() {
    if (isConnected() && !room_.id.empty()) client_.sendHealth(room_.id, playerId());
}

}  // namespace online
