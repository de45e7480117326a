#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/protocol.h"

namespace server {

/// The sockets and the timer of the server, all on the thread that calls `run`.
class EventLoop {
public:
    EventLoop();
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
