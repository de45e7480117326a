/*
 * Plays scripted moves in many rooms over sockets and times each move until its fourth notice
 * arrives. Connecting with a log-in builds a script for each room, which a silent connection then
 * replays against another listener. Both load loops send through sendMove and collect through
 * receive, on one thread, sharing the count of moves in flight. Each ends by draining, so the next
 * starts with nothing outstanding. Players lie in room order, four to a room, and that index links
 * sockets, poller events and rooms.
 */
#include "crowd.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <ranges>
#include <stdexcept>

#include "guest.h"
#include "net/wire/json.h"
#include "rulebook/squares.h"

namespace bench {
namespace {

using enum wire::WireRequestCode;
using wire::JsonDocument;
using wire::JsonObject;
using wire::MoveRequestType;

constexpr int kMovesInFlight = 256;
constexpr std::size_t kMovesInATurn = 2;
constexpr int kStallMilliseconds = 10'000;

}  // namespace

void Crowd::connect(int port, Arrival arrival) {
    if (arrival == Arrival::LogIn) {
        // A silent arrival skips this, so each room goes on from its own place in the script it
        // already has.
        rooms_.assign(rooms_.size(), Room{});
        nextRoom_ = 0;
    }
    for (int room = 0; room < std::ssize(rooms_); ++room) {
        for (int seat = 0; seat < kSeats; ++seat) {
            players_.push_back({connectTo(port), wire::FrameSplitter()});
            // The event carries the player's index: 9 means seat 1 of room 2.
            poller_.watch(players_.back().socket, players_.size() - 1);
        }
        if (arrival == Arrival::LogIn) startGame(room);
    }
}

void Crowd::startGame(int room) {
    JsonObject wish;
    wish.add("maxuser", kSeats).add("countryselection", 0).add("privateroommode", -1);
    std::vector<Guest> guests;
    std::string roomId;
    for (int seat = 0; seat < kSeats; ++seat) {
        Player& player = players_[room * kSeats + seat];
        // A guest refers to the socket and splitter inside `players_`, so the vector must not grow
        // while guests exist. All four seats are connected before this is called.
        guests.push_back({player.socket, player.splitter});
        Guest& guest = guests.back();
        guest.logIn(fmt::format("player {} of room {}", seat, room));
        if (seat == 0) {
            const JsonDocument created(guest.create(wish));
            roomId = created.getJSONString("roomid");
            // From here on the same object serves as the join, subscribe and start request.
            wish.add("roomid", roomId);
        }
        guest.ask(seat == 0 ? JOIN_ROOM : JOIN_ROOM_IN_RANGE, wish);
        guest.ask(SUBSCRIBE_ROOM, wish);
    }
    // Each roll ends on a city that nobody buys, so that the landing asks nothing and Done may
    // follow: a roll of 2, and then rounds of three rolls of 12 through the same three cities.
    constexpr std::array kRoute{0, 2, 14, 26, 2};
    static_assert(std::ranges::all_of(kRoute | std::views::drop(1), rulebook::isProperty));
    Room& table = rooms_[room];
    for (std::size_t turn = 0; turn + 1 < kRoute.size(); ++turn) {
        // True once, at the first 2, when the script holds the 8 frames of the opening round. The
        // whole script has 32 frames, so after frame 31 comes frame 8 again.
        if (kRoute[turn] == kRoute.back()) table.loopFrom = table.script.size();
        const int steps = rulebook::stepsBetween(kRoute[turn], kRoute[turn + 1]);
        for (int seat = 0; seat < kSeats; ++seat) {
            for (const auto type :
                 {MoveRequestType::SETPOSITION_REQUEST, MoveRequestType::DONE_REQUEST}) {
                table.script.push_back(
                    guests[seat].moveFrame(roomId, seat, type, steps, kRoute[turn + 1]));
            }
        }
    }
    guests.front().ask(START_GAME, wish);
    // The other seats sent nothing, but the start reaches them too. It has to be read here,
    // because receive() throws on anything but 0800 and 1800.
    for (int seat = 1; seat < kSeats; ++seat) guests[seat].await("0400");
}

long Crowd::flood(Clock::duration span) {
    latencies_.clear();
    // A room has at most one move under way, so a limit above the room count would leave sendMove
    // searching forever.
    const int limit = std::min(kMovesInFlight, static_cast<int>(rooms_.size()));
    for (const auto end = Clock::now() + span; Clock::now() < end;) {
        while (inFlight_ < limit) sendMove(Clock::now());
        // Never sleeping: on loopback the sender would pay for waking us, which no real server
        // does.
        receive(0);
    }
    drain();
    return std::ssize(latencies_);
}

std::vector<double> Crowd::pace(int movesPerSecond, Clock::duration span) {
    latencies_.clear();
    const auto gap = Clock::duration(std::chrono::seconds(1)) / movesPerSecond;
    const auto end = Clock::now() + span;
    // `due` advances by the fixed gap even after a late send, so a stall counts against the moves
    // queued behind it. At 2,000 moves a second they are due 0.5 ms apart.
    for (auto due = Clock::now(); due < end; due += gap) {
        while (Clock::now() < due || inFlight_ == std::ssize(rooms_)) receive(0);
        sendMove(due);
    }
    drain();
    std::ranges::sort(latencies_);
    return latencies_;
}

void Crowd::sendMove(Clock::time_point due) {
    // Ends only if some room is idle, which both callers make sure of.
    do {
        nextRoom_ = (nextRoom_ + 1) % rooms_.size();
    } while (rooms_[nextRoom_].noticesDue > 0);

    Room& room = rooms_[nextRoom_];
    // Follows the order in which startGame filled the script, two frames to a seat: frame 5 gives
    // 5 / 2 = 2, seat 2, and frame 8 gives seat 0 again.
    const std::size_t seat = room.next / kMovesInATurn % kSeats;
    sendAll(players_[nextRoom_ * kSeats + seat].socket, room.script[room.next]);
    room.next = room.next + 1 == room.script.size() ? room.loopFrom : room.next + 1;
    room.noticesDue = kSeats;
    room.sentAt = due;
    ++inFlight_;
}

void Crowd::receive(int milliseconds) {
    const auto events = poller_.wait(milliseconds);
    // With a wait of 0 an empty result is normal; only a timed wait that runs out is a failure.
    if (events.empty() && milliseconds > 0) throw std::runtime_error("moves were not relayed");

    for (const epoll_event& event : events) {
        const std::size_t index = event.data.u64;
        Player& player = players_[index];
        Room& room = rooms_[index / kSeats];
        for (const std::string& piece : player.splitter.feed(receiveSome(player.socket))) {
            const bool isNotice = piece.starts_with("0800");
            if (!isNotice && !piece.starts_with("1800"))
                throw std::runtime_error("unexpected: " + piece);
            (isNotice ? sample_.notice : sample_.response).assign(piece) += '*';
            // A response stops at the first test and leaves the count alone. Of the four notices,
            // the first three stop at the second test and the last completes the move.
            if (!isNotice || --room.noticesDue > 0) continue;

            --inFlight_;
            latencies_.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - room.sentAt).count());
        }
    }
}

void Crowd::drain() {
    while (inFlight_ > 0) receive(kStallMilliseconds);
}

}  // namespace bench
