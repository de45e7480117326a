#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/wire/frame.h"

namespace Tarnwick::Utility {

/// One TCP connection, with what is still to be sent on it and what has half arrived.
class Socket {
public:
    /// Blocks while it looks the host up and connects; null on failure.
    static std::unique_ptr<Socket> sockConnect(const std::string& host, int port);

    /// Takes over a descriptor.
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    /// Sends what the system takes now and keeps the rest. False when the connection is broken.
    bool sockSend(std::string_view frame);
    /// Sends more of the rest and reads once: the pieces that the read completed, or nothing when
    /// the connection has ended.
    std::optional<std::vector<std::string>> checkMessages();
    /// Whether there are bytes to read, or some arrive within that time.
    bool awaitData(std::chrono::milliseconds patience) const;

private:
    /// Sends what is left, reads what has arrived, and closes.
    void sockDisconnect();
    void flush();

    int fd_;
    std::string unsent_;
    bool sendFailed_ = false;
    wire::FrameSplitter splitter_;
};

}  // namespace Tarnwick::Utility
