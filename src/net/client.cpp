/*
 * Runs the connection to the game server as a state machine that `update` drives once a frame. A
 * wish to connect becomes an attempt, the attempt a socket, and the socket's frames go to the
 * login handling here or to the listeners. `state_` tells how far the login has come,
 * `socketState_` how the socket fares, and `update` compares them to report a loss. Listeners may
 * disconnect or destroy the client, so each report comes after the state is settled.
 */
#include "net/client.h"

#include "base/breadcrumb.h"
#include "base/log.h"
#include "net/dispatch.h"

namespace Tarnwick {

namespace ResultCode = wire::ResultCode;

void Client::connect(const Login& login) {
    base::breadcrumb("Client/connect");
    // Refused while a socket, an attempt or a wish for one exists; the state stays untouched then.
    if (login.userName.empty() || hasSocketOrAttempt()) {
        return reportConnect(ResultCode::bad_request);
    }
    login_ = login;
    state_ = ConnectionState::connecting;
    socketState_ = SocketState::connecting;
    attemptWanted_ = true;
    startAttemptWhenDue();
}

void Client::recoverConnection() {
    // Needs the session id that a restorable failure leaves in place; `disconnect` clears it, and
    // after that only `connect` helps.
    if (sessionId_ == 0 || hasSocketOrAttempt() || state_ != ConnectionState::disconnected) {
        return reportConnect(ResultCode::bad_request);
    }
    state_ = ConnectionState::recovering;
    attemptWanted_ = true;
    startAttemptWhenDue();
}

void Client::disconnect() {
    base::breadcrumb("Client/disconnect");
    // `socketState_` is left alone, so closing a working socket here does not look like a failure
    // to `update`.
    closeSocket();
    state_ = ConnectionState::disconnected;
    sessionId_ = 0;
    if (listeners_.connection) listeners_.connection->onDisconnectDone(ResultCode::success);
}

void Client::update(float elapsed) {
    sinceAttempt_ += elapsed;
    sinceAnswer_ += elapsed;
    startAttemptWhenDue();
    collectAttempt();
    // Comes last because a listener called from either branch may destroy the client. A socket
    // lost in `readSocket` is reported in the next frame.
    if (socket_) {
        readSocket();
    } else if (socketState_ == SocketState::stream_failed) {
        reportFailedSocket();
    }
}

bool Client::isHeard(float seconds) const {
    // `kNeverAnswered` is infinite, so no finite limit passes until a ping has been accepted.
    return socket_ && pingsAnswered_ >= awaitedPing_ && sinceAnswer_ <= seconds;
}

Signer Client::signer() const {
    return {settings_.secretKey, recoveryAllowance_, settings_.now()};
}

void Client::startAttemptWhenDue() {
    // A wish made 0.3 seconds after the last attempt began waits another 0.2; the first goes out
    // at once, as the timer starts at the full spacing.
    if (!attemptWanted_ || sinceAttempt_ < kAttemptSpacing) return;
    attemptWanted_ = false;
    sinceAttempt_ = 0;
    // The login is signed here and not in `connect`, so its time is that of the attempt.
    attempt_ = std::make_unique<ConnectAttempt>(
        settings_.host, settings_.port, wire::loginFrame(buildAuthRequest(login_, signer())));
}

void Client::collectAttempt() {
    // Two levels of emptiness: no outcome means that the thread is still at work, a null socket
    // inside one that the attempt failed.
    auto outcome = attempt_ ? attempt_->takeOutcome(settings_.attemptPatience) : std::nullopt;
    if (!outcome) return;
    attempt_.reset();
    socket_ = std::move(*outcome);
    forgetPings();
    socketState_ = socket_ ? SocketState::connected : SocketState::stream_failed;
    if (!socket_) logging::info("No connection to {}:{}", settings_.host, settings_.port);
}

void Client::closeSocket() {
    attemptWanted_ = false;
    attempt_.reset();
    socket_.reset();
    forgetPings();
}

// Pings that went out on another socket are never answered, so an awaited one cannot be either.
void Client::forgetPings() {
    // The maximum keeps `isHeard` false until `awaitLatestPing` is called again. Zero stays zero,
    // so with nothing awaited the first accepted ping on the new socket is enough.
    if (awaitedPing_ > 0) awaitedPing_ = std::numeric_limits<int>::max();
    pingsSent_ = pingsAnswered_ = 0;
    sinceAnswer_ = kNeverAnswered;
}

void Client::takePingAnswer(bool accepted) {
    // Refusals count too, because answers are matched to pings by their number alone.
    ++pingsAnswered_;
    // A refusal means that the server no longer counts this player as in the room.
    sinceAnswer_ = accepted ? 0 : kNeverAnswered;
}

void Client::readSocket() {
    const auto pieces = socket_->checkMessages();
    if (!pieces) {
        logging::info("The connection to the game server has ended");
        closeSocket();
        socketState_ = SocketState::stream_failed;
        return;
    }
    const std::weak_ptr<Utility::Socket> source = socket_;
    for (const std::string& piece : *pieces) {
        // Checked before each piece: once a listener has closed the connection, the rest belongs
        // to a dead socket and is dropped, even if a new attempt is already under way.
        if (source.expired()) return;  // and `this` may be gone with it
        socketNewMsgCallback(piece);
    }
}

// Payloads hold session ids and device tokens, so only the header is ever logged.
void Client::socketNewMsgCallback(const std::string& piece) {
    const auto message = wire::readServerMessage(piece);
    if (!message) return logging::warning("Dropped a malformed frame of {} bytes", piece.size());
    logging::debug("Received {} {}, result {}", message->isResponse ? "response" : "notification",
                   message->code, message->result);
    // Counted before the dispatch, after which the client may no longer exist. The answer still
    // goes on to the listeners like other responses.
    if (message->isResponse && message->code == int(wire::WireRequestCode::HEALTH)) {
        takePingAnswer(message->result == ResultCode::success);
    }

    if (isLoginReply(*message)) {
        handleAuthResponse(*message);
    } else if (message->isResponse) {
        handleResponse(*message, listeners_);
    } else {
        handleNotify(*message, listeners_);
    }
}

void Client::handleAuthResponse(const wire::ServerMessage& message) {
    if (message.result != ResultCode::success) {
        state_ = ConnectionState::disconnected;
        // Closed before the report, since `connect` would refuse a listener that tries again while
        // the socket is there.
        closeSocket();
        return reportConnect(message.result);
    }
    // The playing status of the previous reply is read before `reply_` is overwritten.
    reply_ =
        readLoginReply(wire::JsonDocument(message.payload), reply_.player.playergameplayingstatus);
    sessionId_ = reply_.sessionId;
    // `login_` is what a recovery sends again, so it takes over the id and score that the server
    // gave.
    login_.accountID = reply_.player.playerid;
    login_.score = reply_.player.playerscore;

    // Has to be read before the next line overwrites the state.
    const bool recovered = state_ == ConnectionState::recovering;
    state_ = ConnectionState::connected;
    reportConnect(recovered ? ResultCode::success_recovered : ResultCode::success);
}

void Client::reportFailedSocket() {
    switch (state_) {
        case ConnectionState::disconnecting: return disconnect();
        // `recoverConnection` does not touch `socketState_`, so after a loss this is reached every
        // frame while its attempt runs.
        case ConnectionState::recovering: return;
        case ConnectionState::disconnected:
            return reportConnect(ResultCode::connection_error_recoverable);
        case ConnectionState::connected:
        case ConnectionState::connecting: break;
    }
    state_ = ConnectionState::disconnected;
    // With session 7 and an allowance of 60 the session is kept for `recoverConnection`; with an
    // allowance of 0 it is forgotten and the error is final for that session.
    const bool restorable = sessionId_ != 0 && recoveryAllowance_ > 0;
    if (!restorable) sessionId_ = 0;
    reportConnect(restorable ? ResultCode::connection_error_recoverable
                             : ResultCode::connection_error);
}

void Client::reportConnect(int result) {
    if (listeners_.connection) listeners_.connection->onConnectDone(result);
}

}  // namespace Tarnwick
