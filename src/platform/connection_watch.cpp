/*
 * Probes a host over TCP on a background thread and records the outcome for `reachable`. Thread
 * and watch share ownership of `Shared`, so it lives until both are done with it.
 */
#include "platform/connection_watch.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <semaphore>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;

constexpr int kFailuresForgiven = 3;
constexpr timeval kConnectTimeout{3, 0};

bool accepts(const std::string& host, int port) {
    const addrinfo hints{.ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
    bool reached = false;
    // Tries the resolved addresses in turn until one accepts, so a host counts as reached even if
    // its first address fails.
    for (const addrinfo* address = found; address && !reached; address = address->ai_next) {
        const int probe = socket(address->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (probe < 0) continue;
        // On Linux this send timeout also limits `connect`, to three seconds for each address.
        setsockopt(probe, SOL_SOCKET, SO_SNDTIMEO, &kConnectTimeout, sizeof kConnectTimeout);
        reached = connect(probe, address->ai_addr, address->ai_addrlen) == 0;
        close(probe);
    }
    freeaddrinfo(found);
    return reached;
}

}  // namespace

void Reachability::record(bool reached) {
    // Failures in a row take the count from 3 to 2, 1 and 0, where it stays. One success restores
    // 3.
    failuresLeft_ = reached ? kFailuresForgiven : std::max(0, failuresLeft_ - 1);
}

struct ConnectionWatch::Shared {
    Reachability reachability;
    std::binary_semaphore stop{0};
};

ConnectionWatch::ConnectionWatch(std::string host, int port) : shared_(std::make_shared<Shared>()) {
    // Detached, because a name lookup cannot be interrupted and must not delay the exit.
    std::thread([shared = shared_, name = std::move(host), port] {
        bool reached = false;
        do {
            reached = accepts(name, port);
            shared->reachability.record(reached);
        } while (!shared->stop.try_acquire_for(reached ? 5s : 2s));
    }).detach();
}

ConnectionWatch::~ConnectionWatch() {
    // Ends the pause between probes at once. A probe under way finishes first, and its thread then
    // stops.
    shared_->stop.release();
}

bool ConnectionWatch::reachable() const {
    return shared_->reachability.reachable();
}

}  // namespace platform
