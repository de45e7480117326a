#pragma once

#include <sys/epoll.h>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

/// Plain blocking sockets on the loopback interface. Every failure throws.
namespace bench {

/// Throws the system's error when the result of a call is negative.
long checked(long result, const char* call);

class Descriptor {
public:
    explicit Descriptor(long number) : number_(static_cast<int>(number)) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    ~Descriptor();

    int get() const { return number_; }

private:
    int number_;
};

Descriptor listenOnFreePort();
int portOf(const Descriptor& listener);
Descriptor connectTo(int port);
Descriptor acceptFrom(const Descriptor& listener);

void sendAll(const Descriptor& socket, std::string_view bytes);
/// Good until the next call on the same thread.
std::string_view receiveSome(const Descriptor& socket);

class Poller {
public:
    Poller();

    void watch(const Descriptor& socket, std::size_t index);
    /// Each event's `data.u64` is the index of a socket that can be read.
    std::span<const epoll_event> wait(int milliseconds);

private:
    Descriptor epoll_;
    std::array<epoll_event, 128> events_{};
};

}  // namespace bench
