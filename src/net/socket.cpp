/*
 * Blocks while connecting; after that it sends and reads without waiting, except for the time
 * given to awaitData. Outgoing frames gather in unsent_ and leave through flush, which sending,
 * reading and closing all call, so polling checkMessages also drains the backlog. A failed send is
 * kept in sendFailed_, which ends the reading too once no bytes are waiting.
 */
#include "net/socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace Tarnwick::Utility {
namespace {

constexpr std::size_t kReadSize = 4096;
/// A server that leaves this much unread has stopped listening.
constexpr std::size_t kUnsentLimit = 1024 * 1024;
constexpr int kReadsBeforeClosing = 64;

bool mayRetry() {
    return errno == EAGAIN || errno == EINTR;
}

using Address = std::unique_ptr<addrinfo, void (*)(addrinfo*)>;

/// The host's IPv4 addresses, of which the first is used; null when the name does not resolve.
Address hostname_to_ip(const std::string& host, int port) {
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &found) != 0)
        found = nullptr;
    return {found, freeaddrinfo};
}

}  // namespace

std::unique_ptr<Socket> Socket::sockConnect(const std::string& host, int port) {
    const Address address = hostname_to_ip(host, port);
    if (!address) return {};

    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return {};
    // Owns the descriptor before connect is tried, so the failure return below closes it.
    auto connection = std::make_unique<Socket>(fd);
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (connect(fd, address->ai_addr, address->ai_addrlen) != 0) return {};
    return connection;
}

Socket::~Socket() {
    sockDisconnect();
}

// Closing with unread bytes resets the connection, which could lose a sign-out on its way.
void Socket::sockDisconnect() {
    flush();
    std::array<char, kReadSize> unread;
    for (int i = 0; i < kReadsBeforeClosing; ++i) {
        // At most 64 reads of 4096 bytes, so a peer that keeps sending cannot hold up the
        // destructor.
        if (recv(fd_, unread.data(), unread.size(), MSG_DONTWAIT) <= 0) break;
    }
    close(fd_);
}

bool Socket::sockSend(std::string_view frame) {
    if (!sendFailed_) unsent_ += frame;
    flush();
    return !sendFailed_;
}

std::optional<std::vector<std::string>> Socket::checkMessages() {
    if (splitter_.overflowed()) return {};
    flush();

    std::array<char, kReadSize> bytes;
    const ssize_t count = recv(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT);
    // Nothing has arrived yet, which is an empty list; a count of 0 is the peer's close and gives
    // no list.
    if (count < 0 && mayRetry() && !sendFailed_) return std::vector<std::string>();
    if (count <= 0) return {};

    return splitter_.feed({bytes.data(), static_cast<std::size_t>(count)});
}

bool Socket::awaitData(std::chrono::milliseconds patience) const {
    pollfd wanted{.fd = fd_, .events = POLLIN};
    char first = 0;
    // poll also wakes when the peer closes. Peeking tells data from an end and leaves the byte for
    // checkMessages.
    return poll(&wanted, 1, static_cast<int>(patience.count())) > 0 &&
           recv(fd_, &first, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

void Socket::flush() {
    if (unsent_.empty() || sendFailed_) return;
    const ssize_t sent = send(fd_, unsent_.data(), unsent_.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent > 0) unsent_.erase(0, sent);
    // Measured after the erase: 1048576 bytes left still pass, one more fails the connection for
    // good.
    sendFailed_ = (sent < 0 && !mayRetry()) || unsent_.size() > kUnsentLimit;
}

}  // namespace Tarnwick::Utility
