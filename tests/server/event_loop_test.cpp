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

/// Answers "N" and a letter, ended by ';', with N of that letter, in two sends.
class Echo final : public Protocol {
public:
    void opened(Link&) override {}
    bool received(Link& link, std::string_view bytes) override {
        for (std::size_t end; (end = bytes.find(';')) != std::string_view::npos;) {
            const std::size_t count = std::stoul(std::string(bytes.substr(0, end - 1)));
            const std::string answer(count, bytes[end - 1]);
            link.send(std::string_view(answer).substr(0, count / 2));
            link.send(std::string_view(answer).substr(count / 2));
            bytes.remove_prefix(end + 1);
        }
        return false;
    }
    void closed(Link&) override {}
    void tick() override {}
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

    void say(const std::string& request) {
        ASSERT_EQ(send(socket_, request.data(), request.size(), MSG_NOSIGNAL), std::ssize(request));
    }

    /// Reads until it has this many bytes or the server hangs up.
    std::string read(std::size_t wanted) {
        std::string got(wanted, '\0');
        std::size_t size = 0;
        for (ssize_t part = 1; size < wanted && part > 0; size += std::max<ssize_t>(part, 0)) {
            part = recv(socket_, got.data() + size, wanted - size, 0);
        }
        got.resize(size);
        return got;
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

// The answers to a request gather in memory that other peers' answers have used before, and a
// peer's answers that are still queued stay its own.
TEST(EventLoop, EachPeerGetsItsOwnAnswersWhetherOrNotTheAnswersBeforeWentOutWhole) {
    Echo protocol;
    EventLoop loop(QueueLimits{.eachPeer = 64 * kMegabyte});
    const std::uint16_t port = loop.listen("127.0.0.1", 0, protocol);
    const Serving serving(loop);

    Reader first(port), second(port), slow(port);
    first.say("100a;");
    EXPECT_EQ(first.read(100), std::string(100, 'a'));
    // Far more than the system holds for a peer that does not read: most of it stays queued.
    slow.say("16000000c;");
    second.say("300b;");
    EXPECT_EQ(second.read(300), std::string(300, 'b'));
    slow.say("7d;");
    first.say("50a;");
    EXPECT_EQ(first.read(50), std::string(50, 'a'));
    EXPECT_EQ(slow.read(16'000'007), std::string(16'000'000, 'c') + std::string(7, 'd'));
}

TEST(EventLoop, WhatWasQueuedForAPeerThatIsCutOffReachesNobodyElse) {
    Echo protocol;
    EventLoop loop(QueueLimits{.eachPeer = 10'000});
    const std::uint16_t port = loop.listen("127.0.0.1", 0, protocol);
    const Serving serving(loop);

    Reader cut(port), other(port);
    // Its first half is queued while the request is handled, and the second is past its limit.
    cut.say("16000x;");
    EXPECT_EQ(cut.read(16'000), "");
    other.say("5y;");
    EXPECT_EQ(other.read(5), "yyyyy");
    other.say("3z;");
    EXPECT_EQ(other.read(3), "zzz");
}

}  // namespace
}  // namespace server
