/*
 * Runs a small HTTP server on one thread that takes connections in turn: read a request, record
 * it, ask the test's function for a reply, send it and close. The list of requests is shared with
 * the test's thread under a mutex, and an atomic flag lets the destructor cut a delayed reply
 * short.
 */
#include "support/http_stub.h"

#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <sstream>

namespace support {
namespace {

// Gathers bytes until the head and the announced length of body are there. Yields nothing if the
// peer closes or an error comes first.
std::optional<HttpStub::Request> readRequest(int connection) {
    constexpr std::string_view kLength = "Content-Length: ";
    std::string bytes;
    std::array<char, 4096> buffer{};
    for (ssize_t count = 0; (count = recv(connection, buffer.data(), buffer.size(), 0)) > 0;) {
        bytes.append(buffer.data(), count);
        const auto headEnd = bytes.find("\r\n\r\n");
        if (headEnd == bytes.npos) continue;
        HttpStub::Request request{.headers = bytes.substr(0, headEnd),
                                  .body = bytes.substr(headEnd + 4)};
        const auto at = request.headers.find(kLength);
        // Without a length header, the body is whatever arrived along with the end of the head.
        if (at != bytes.npos &&
            request.body.size() < std::stoul(bytes.substr(at + kLength.size()))) {
            continue;
        }
        std::istringstream(bytes) >> request.method >> request.target;
        return request;
    }
    return std::nullopt;
}

}  // namespace

HttpStub::HttpStub(std::function<Reply(const Request&)> answer)
    : answer_(std::move(answer)), listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // The port stays zero, so the system picks a free one, which getsockname then writes back into
    // address.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener_, generic, size) != 0 || listen(listener_, SOMAXCONN) != 0 ||
        getsockname(listener_, generic, &size) != 0) {
        throw std::runtime_error("cannot listen on loopback");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
        for (int connection = 0; (connection = accept(listener_, nullptr, nullptr)) >= 0;) {
            serve(connection);
            close(connection);
        }
    });
}

HttpStub::~HttpStub() {
    stopping_ = true;
    // Shutting the listener down makes the waiting accept fail, which ends the loop. The
    // descriptor is closed only after the join, as the thread uses it until then.
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
}

std::vector<HttpStub::Request> HttpStub::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void HttpStub::serve(int connection) {
    const auto request = readRequest(connection);
    if (!request) return;
    {
        // Recorded before the reply goes out, so a client that has its answer will find its
        // request listed. The lock ends before answer_ runs, which may therefore call requests().
        const std::lock_guard lock(mutex_);
        requests_.push_back(*request);
    }
    const Reply reply = answer_(*request);
    const auto due = std::chrono::steady_clock::now() + reply.delay;
    while (!stopping_ && std::chrono::steady_clock::now() < due) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const std::string bytes =
        fmt::format("HTTP/1.1 {} Stub\r\nContent-Length: {}\r\nConnection: close\r\n{}\r\n{}",
                    reply.status, reply.body.size(), reply.headers, reply.body);
    // MSG_NOSIGNAL keeps a client that has hung up from ending the test process with SIGPIPE.
    send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

}  // namespace support
