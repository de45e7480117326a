/*
 * Opens the socket on a detached thread and passes it back through a `Handover` that both sides
 * own. Its mutex guards the outcome and the abandoned flag, so an attempt is either given up
 * before the login goes out or has its finished socket discarded.
 */
#include "net/connect_attempt.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace Tarnwick {

struct ConnectAttempt::Handover {
    std::mutex mutex;
    std::condition_variable done;
    bool abandoned = false;
    std::optional<std::unique_ptr<Utility::Socket>> outcome;

    void threadConnect(const std::string& host, int port, const std::string& loginFrame) {
        auto socket = Utility::Socket::sockConnect(host, port);
        // Locked only after the slow connecting, so neither the destructor nor `takeOutcome` waits
        // for that.
        const std::lock_guard lock(mutex);
        if (abandoned) return;
        if (socket) socket->sockSend(loginFrame);
        // Set even for a null socket, which marks a finished but failed attempt.
        outcome = std::move(socket);
        done.notify_all();
    }
};

// Nobody joins the thread: a name look-up cannot be interrupted, and a frame must not wait for it.
ConnectAttempt::ConnectAttempt(std::string host, int port, std::string loginFrame)
    : handover_(std::make_shared<Handover>()) {
    // The thread gets its own share of `handover_`, which thus outlives a destroyed attempt.
    std::thread(&Handover::threadConnect, handover_, std::move(host), port, std::move(loginFrame))
        .detach();
}

ConnectAttempt::~ConnectAttempt() {
    const std::lock_guard lock(handover_->mutex);
    handover_->abandoned = true;
    handover_->outcome.reset();
}

std::optional<std::unique_ptr<Utility::Socket>> ConnectAttempt::takeOutcome(
    std::chrono::milliseconds patience) {
    std::unique_lock lock(handover_->mutex);
    handover_->done.wait_for(lock, patience, [this] { return handover_->outcome.has_value(); });
    // Empties the slot, so the socket is handed out once.
    return std::exchange(handover_->outcome, std::nullopt);
}

}  // namespace Tarnwick
