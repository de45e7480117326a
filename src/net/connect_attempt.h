#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "net/socket.h"

namespace Tarnwick {

/// Opens a connection and sends the login on a thread of its own, which shares nothing with the
/// client. Destroying the attempt abandons it at once: no login follows, and the socket is closed.
class ConnectAttempt {
public:
    ConnectAttempt(std::string host, int port, std::string loginFrame);
    ~ConnectAttempt();
    ConnectAttempt(const ConnectAttempt&) = delete;
    ConnectAttempt& operator=(const ConnectAttempt&) = delete;

    /// Nothing while the thread is at work, after waiting for it as long as `patience`; then the
    /// socket, which is null if the attempt failed.
    std::optional<std::unique_ptr<Utility::Socket>> takeOutcome(
        std::chrono::milliseconds patience = {});

private:
    struct Handover;
    std::shared_ptr<Handover> handover_;
};

}  // namespace Tarnwick
