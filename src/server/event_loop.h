#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "server/protocol.h"

namespace server {

/// What is queued for peers that read more slowly than the server writes: only what a socket
/// cannot take.
struct QueueLimits {
    /// An app in the background reads nothing, and this holds the notices of several minutes.
    /// A peer whose queue would pass it is cut off.
    std::size_t eachPeer = 256 * 1024;
    /// For all queues together, so that peers who never read cannot take the memory of the
    /// others. Past it, the peer whose queue takes the most is cut off.
    std::size_t allPeers = 32 * 1024 * 1024;
};

/// The sockets and the timer of the server, all on the thread that calls `run`.
class EventLoop {
public:
    explicit EventLoop(QueueLimits limits = {});
    ~EventLoop();

    /// Returns the port, which the system picks when it is 0. Throws if it cannot be had. The
    /// protocol must outlive the loop.
    std::uint16_t listen(const std::string& address, std::uint16_t port, Protocol& protocol);
    /// Serves until SIGTERM or SIGINT.
    void run();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

/// Every player needs a descriptor, and the usual soft limit is about a thousand.
void raiseDescriptorLimit();

}  // namespace server
