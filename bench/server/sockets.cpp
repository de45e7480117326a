/*
 * Wraps blocking TCP sockets and epoll, so that thousands of connections can run on one machine.
 * The listening side goes from listenOnFreePort through portOf, which tells the clients where to
 * go, to acceptFrom; connectTo makes the other end. Descriptor owns a number and closes it, and a
 * failing call becomes an exception in checked. Poller says which sockets have something for
 * receiveSome to read.
 */
#include "sockets.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>

namespace bench {
namespace {

/// Loopback addresses that the clients come from, fewer connections to each than the server
/// lets one address hold.
constexpr int kSourceAddresses = 256;

sockaddr_in loopback(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

/// Closing resets the connection, so that no run leaves thousands of ports in TIME_WAIT.
Descriptor tuned(Descriptor socket) {
    const int on = 1;
    const linger none{.l_onoff = 1, .l_linger = 0};
    checked(setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on), "setsockopt");
    checked(setsockopt(socket.get(), SOL_SOCKET, SO_LINGER, &none, sizeof none), "setsockopt");
    return socket;
}

Descriptor newSocket() {
    return Descriptor(checked(socket(AF_INET, SOCK_STREAM, 0), "socket"));
}

}  // namespace

// Wrap the system call directly, since another call in between could overwrite errno. A long holds
// both descriptors and the byte counts of send and recv.
long checked(long result, const char* call) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), call);
    return result;
}

Descriptor::~Descriptor() {
    // A moved-from Descriptor holds -1, so the number is closed once, by its last owner.
    if (number_ >= 0) close(number_);
}

Descriptor listenOnFreePort() {
    Descriptor listener = newSocket();
    const sockaddr_in address = loopback(0);
    checked(bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address),
            "bind");
    checked(listen(listener.get(), SOMAXCONN), "listen");
    return listener;
}

int portOf(const Descriptor& listener) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    checked(getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &size),
            "getsockname");
    return ntohs(address.sin_port);
}

Descriptor connectTo(int port) {
    Descriptor socket = tuned(newSocket());

    // The search for a free port crawls once one address has used up half of them.
    static int count = 0;
    const int on = 1;
    sockaddr_in source = loopback(0);
    source.sin_addr.s_addr = htonl(INADDR_LOOPBACK + count++ % kSourceAddresses);
    // Leaves the choice of the source port to connect, where it need only be unique for this
    // source and destination together. The result goes unchecked because bind works without the
    // option too.
    setsockopt(socket.get(), IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
    checked(bind(socket.get(), reinterpret_cast<const sockaddr*>(&source), sizeof source), "bind");

    const sockaddr_in address = loopback(port);
    checked(connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address),
            "connect");
    return socket;
}

Descriptor acceptFrom(const Descriptor& listener) {
    return tuned(Descriptor(checked(accept(listener.get(), nullptr, nullptr), "accept")));
}

void sendAll(const Descriptor& socket, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL
        // turns a closed peer into an exception instead of a SIGPIPE that ends the process.
        bytes.remove_prefix(
            checked(send(socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), "send"));
    }
}

std::string_view receiveSome(const Descriptor& socket) {
    thread_local std::array<char, 1 << 16> buffer;
    const std::size_t size = checked(recv(socket.get(), buffer.data(), buffer.size(), 0), "recv");
    // Zero bytes mean that the peer has shut down its side, which recv does not report as an
    // error.
    if (size == 0) throw std::runtime_error("a connection was closed");
    return {buffer.data(), size};
}

Poller::Poller() : epoll_(checked(epoll_create1(0), "epoll_create1")) {}

void Poller::watch(const Descriptor& socket, std::size_t index) {
    // Without EPOLLET a socket with unread bytes is reported again by the next wait, so one
    // receiveSome per event loses nothing.
    epoll_event event{.events = EPOLLIN, .data = {.u64 = index}};
    checked(epoll_ctl(epoll_.get(), EPOLL_CTL_ADD, socket.get(), &event), "epoll_ctl");
}

std::span<const epoll_event> Poller::wait(int milliseconds) {
    // Returns at most 128 events, and further ready sockets turn up in later calls. A timeout
    // gives an empty span. The span points into events_, so the next wait overwrites it.
    const int count =
        epoll_wait(epoll_.get(), events_.data(), static_cast<int>(events_.size()), milliseconds);
    return std::span(events_).first(checked(count, "epoll_wait"));
}

}  // namespace bench
