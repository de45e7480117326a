#pragma once

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace test {

/// The server's end of a loopback connection, which a test scripts step by step.
class Peer {
public:
    /// Holds a free port, and refuses connections to it until `listen`.
    Peer() : listener_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(listener_, generic, size) != 0 || getsockname(listener_, generic, &size) != 0) {
            throw std::runtime_error("no free port");
        }
        port_ = ntohs(address.sin_port);
    }
    ~Peer() {
        drop();
        close(listener_);
    }

    int port() const { return port_; }
    void listen() { ::listen(listener_, SOMAXCONN); }
    bool hasCaller() const { return readable(listener_); }

    void accept() {
        drop();
        connection_ = ::accept(listener_, nullptr, nullptr);
        const int on = 1;
        setsockopt(connection_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }

    void drop() {
        if (connection_ >= 0) close(connection_);
        connection_ = -1;
        received_.clear();
        closed_ = false;
    }

    /// Returns how much the system took without waiting.
    std::size_t write(std::string_view bytes) {
        const auto sent =
            send(connection_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        return sent < 0 ? 0 : sent;
    }

    /// Everything that has arrived on this connection and has not been cleared.
    std::string& received() {
        while (!closed_ && readable(connection_)) {
            char bytes[65536];
            const auto count = recv(connection_, bytes, sizeof bytes, 0);
            closed_ = count <= 0;
            if (!closed_) received_.append(bytes, count);
        }
        return received_;
    }

    bool closed() {
        received();
        return closed_;
    }

private:
    static bool readable(int fd) {
        pollfd request{fd, POLLIN, 0};
        return poll(&request, 1, 0) > 0;
    }

    int listener_;
    int connection_ = -1;
    int port_ = 0;
    std::string received_;
    bool closed_ = false;
};

}  // namespace test
