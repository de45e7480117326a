#include "server/event_loop.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <unordered_map>

namespace server {
namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

/// Answers a request of N bytes, a number ended by ';', with N bytes in one go.
class Sender final : public Protocol {
public:
    void opened(Link&) override {}
    bool received(Link& link, std::string_view bytes) override {
        std::string& pending = pending_[&link];
        pending += bytes;
        for (std::size_t end; (end = pending.find(';')) != std::string::npos;) {
            link.send(std::string(std::stoul(pending.substr(0, end)), 'x'));
            pending.erase(0, end + 1);
            ++answered_;
        }
        return false;
    }
    void closed(Link& link) override { pending_.erase(&link); }
    void tick() override {}

    void awaitAnswers(int count) const {
        while (answered_ < count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    std::atomic<int> answered_ = 0;
    std::unordered_map<Link*, std::string> pending_;
};

/// A peer that reads only when it is told to.
class Reader {
public:
    explicit Reader(std::uint16_t port) : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
        const sockaddr_in address{
            .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("cannot connect");
        }
    }
    ~Reader() { close(socket_); }

    void ask(std::size_t bytes) {
        const std::string request = std::to_string(bytes) + ";";
        ASSERT_EQ(send(socket_, request.data(), request.size(), MSG_NOSIGNAL), std::ssize(request));
    }

    /// Reads until it has this many bytes or the server hangs up, and says how many it got.
    std::size_t take(std::size_t wanted) {
        std::size_t got = 0;
        std::string buffer(1 << 20, '\0');
        while (got < wanted) {
            const auto size =
                recv(socket_, buffer.data(), std::min(buffer.size(), wanted - got), 0);
            if (size <= 0) break;
            got += size;
        }
        return got;
    }

private:
    int socket_;
};

/// Runs the loop on a thread of its own until the end of the scope.
class Serving {
public:
    explicit Serving(EventLoop& loop) : thread_([&loop] { loop.run(); }) {}
    ~Serving() {
        std::raise(SIGTERM);
        thread_.join();
    }

private:
    std::thread thread_;
};

// While a request is handled its answers are queued whole, and they stay counted until the last
// has gone out. The system's own buffers take a few megabytes, so the others' answers are larger,
// and a peer's own limit is raised out of the way.
TEST(EventLoop, PastTheLimitOfAllQueuesThePeerWithTheLongestIsCutOffAndTheOthersAreServed) {
    const QueueLimits limits{.eachPeer = 64 * kMegabyte};
    ASSERT_EQ(limits.allPeers, 32 * kMegabyte);
    Sender protocol;
    EventLoop loop(limits);
    const std::uint16_t port = loop.listen("127.0.0.1", 0, protocol);
    const Serving serving(loop);

    Reader first(port), second(port), hog(port);
    for (Reader* other : {&first, &second}) other->ask(12 * kMegabyte);
    protocol.awaitAnswers(2);
    hog.ask(16 * kMegabyte);
    protocol.awaitAnswers(3);

    EXPECT_LT(hog.take(16 * kMegabyte), 16 * kMegabyte);
    for (Reader* other : {&first, &second}) {
        EXPECT_EQ(other->take(12 * kMegabyte), 12 * kMegabyte);
        other->ask(10);
        EXPECT_EQ(other->take(10), 10u);
    }
}

}  // namespace
}  // namespace server
