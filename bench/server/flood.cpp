/*
 * Measures one player's ping times while a second thread floods the server from many other
 * connections. The player and the flooders are all logged in and seated before the clock starts.
 * Then the new thread sends prepared rounds until told to stop, while the calling thread pings and
 * records each round trip. Only the stop flag is used by both threads at once; the flood's count
 * and its failure are read after the join.
 */
#include "flood.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <thread>

#include "crowd.h"
#include "guest.h"
#include "sockets.h"

namespace bench {
namespace {

using enum wire::WireRequestCode;
using wire::JsonDocument;
using wire::JsonObject;
using Clock = std::chrono::steady_clock;

constexpr int kRequestsInARound = 200;
constexpr auto kPingGap = std::chrono::milliseconds(5);
constexpr int kStallMilliseconds = 30'000;

struct Connection {
    Descriptor socket;
    wire::FrameSplitter splitter;
    std::string round;
    int answersDue = 0;
};

/// One frame in four is a ping, one a chat line and one a question about the room.
std::string roundOf(const Guest& guest, const std::string& room) {
    // The session number is part of every frame, so the guest must have logged in before its round
    // is built.
    const std::string inRoom = JsonObject().add("roomid", room).print();
    const std::string line =
        JsonObject().add("roomid", room).add("chat", std::string(500, 'x')).print();
    std::string round;
    for (int index = 0; index < kRequestsInARound; ++index) {
        // Remainders 0 and 3 both give a ping, so a round of 200 holds 100 pings, 50 chat lines
        // and 50 questions.
        switch (index % 4) {
            case 1: round += wire::requestFrame(CHAT, guest.session, line); break;
            case 2: round += wire::requestFrame(LIVE_ROOM_INFO, guest.session, inRoom); break;
            default: round += wire::requestFrame(HEALTH, guest.session, inRoom); break;
        }
    }
    return round;
}

/// Public rooms of four that never start.
std::vector<Connection> gather(int port, int count) {
    std::vector<Connection> connections;
    connections.reserve(count);
    while (std::ssize(connections) < count) {
        JsonObject wish;
        wish.add("maxuser", kSeats).add("countryselection", 1).add("privateroommode", -1);
        std::string room;
        // Stops at `count` even in mid-room: 6 connections make one room of four and one of two.
        for (int seat = 0; seat < kSeats && std::ssize(connections) < count; ++seat) {
            Connection& connection =
                connections.emplace_back(Connection{connectTo(port), wire::FrameSplitter(), {}});
            Guest guest{connection.socket, connection.splitter};
            guest.logIn(fmt::format("flooder {}", connections.size()));
            if (seat == 0) {
                room = JsonDocument(guest.create(wish)).getJSONString("roomid");
                // Added after the room is created, so that each later seat asks for this very
                // room.
                wish.add("roomid", room);
            }
            guest.ask(seat == 0 ? JOIN_ROOM : JOIN_ROOM_IN_RANGE, wish);
            guest.ask(SUBSCRIBE_ROOM, wish);
            connection.round = roundOf(guest, room);
        }
    }
    return connections;
}

/// Goes on until `stop`, and returns how many requests were answered.
long pour(std::vector<Connection>& connections, const std::atomic<bool>& stop) {
    Poller poller;
    for (std::size_t index = 0; index < connections.size(); ++index) {
        // The index comes back with each event and finds the connection again.
        poller.watch(connections[index].socket, index);
    }
    long answered = 0;
    // Looked at only between rounds, so a round once sent is read to its end before the function
    // returns. With 300 connections that is 60,000 requests.
    while (!stop) {
        for (Connection& connection : connections) {
            sendAll(connection.socket, connection.round);
            connection.answersDue = kRequestsInARound;
        }
        // Counts connections that still await answers, not the answers themselves.
        for (int due = std::ssize(connections); due > 0;) {
            const auto events = poller.wait(kStallMilliseconds);
            // Thirty seconds without a single event ends the flood with an error instead of
            // waiting forever.
            if (events.empty()) throw std::runtime_error("the flood was not answered");
            for (const epoll_event& event : events) {
                Connection& connection = connections[event.data.u64];
                for (const std::string& piece :
                     connection.splitter.feed(receiveSome(connection.socket))) {
                    // Other frames, such as notices, answer no request, and counting them would
                    // end the round too early.
                    if (!piece.starts_with('1')) continue;
                    ++answered;
                    // Hits zero at the connection's 200th answer, so each connection is taken off
                    // `due` once in a round.
                    if (--connection.answersDue == 0) --due;
                }
            }
        }
    }
    return answered;
}

}  // namespace

FloodFigures flood(int port, int connections, Clock::duration span) {
    const Descriptor socket = connectTo(port);
    wire::FrameSplitter splitter;
    Guest player{socket, splitter};
    player.logIn("honest player");
    JsonObject own;
    own.add("maxuser", 2).add("countryselection", 2).add("privateroommode", 0);
    const JsonDocument created(player.create(own));
    own.add("roomid", created.getJSONString("roomid"))
        .add("privatecode", created.getJSONInt("privatecode"));
    player.ask(JOIN_ROOM, own);
    player.ask(SUBSCRIBE_ROOM, own);
    // Ping and expected answer are built once, which keeps their formatting out of the timed
    // stretch.
    const std::string ping = wire::requestFrame(HEALTH, player.session, own.print());
    const std::string answer = wire::responseFrame(HEALTH, 0);

    std::vector<Connection> flooders = gather(port, connections);
    std::atomic<bool> stop = false;
    long answered = 0;
    std::exception_ptr failure;
    const auto start = Clock::now();
    std::thread pouring([&] {
        try {
            answered = pour(flooders, stop);
        } catch (const std::exception&) {
            // An exception that left the thread's function would terminate the program, so it is
            // kept and thrown again after the join.
            failure = std::current_exception();
        }
    });

    FloodFigures figures{};
    for (const auto end = start + span; Clock::now() < end;) {
        const auto sent = Clock::now();
        player.exchange(ping, answer);
        figures.pings.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        // Pings start at least 5 ms apart. After one that took 8 ms the time has already passed,
        // and the next goes out at once.
        std::this_thread::sleep_until(sent + kPingGap);
    }
    stop = true;
    // The other thread writes `answered` and `failure` without a lock, so they may be read only
    // once it has ended.
    pouring.join();
    if (failure) std::rethrow_exception(failure);
    // Taken after the join, because `answered` includes the round that was finished after the
    // stop.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    figures.requestsPerSecond = static_cast<double>(answered) / seconds;
    std::ranges::sort(figures.pings);
    return figures;
}

}  // namespace bench
