#include "crowd.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "net/wire/json.h"
#include "net/wire/move.h"
#include "net/wire/signing.h"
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

/// One player while the room is being set up, when every request waits for its answer.
struct Guest {
    const Descriptor& socket;
    wire::FrameSplitter& splitter;
    std::string id;
    int session = 0;

    /// The payload of the answer with this header, which is the last thing that was sent.
    std::string await(std::string_view header) {
        std::string last;
        while (!last.starts_with(header.substr(0, 2))) {
            for (std::string& piece : splitter.feed(receiveSome(socket))) last = std::move(piece);
        }
        if (!last.starts_with(header)) throw std::runtime_error("refused: " + last);
        return last.substr(header.size());
    }

    std::string exchange(const std::string& request, const std::string& answer) {
        sendAll(socket, request);
        return await(answer.substr(0, 4));
    }

    std::string ask(wire::WireRequestCode code, const JsonObject& json) {
        return exchange(wire::requestFrame(code, session, json.print()),
                        wire::responseFrame(code, 0));
    }

    void logIn(const std::string& name) {
        JsonObject json;
        json.add("userName", name)
            .add("playername", name)
            .add("playerimageurl", "usr1.png")
            .add("playercountry", "77.png")
            .add("playerdevicetoken", name)
            .add("playersignature", wire::signature("", name, ""));
        const JsonDocument reply(
            exchange(wire::loginFrame(json.print()), wire::responseFrame(LOGIN, 0)));
        id = reply.getJSONString("playerid");
        session = reply.getJSONInt("playersessionid");
    }

    /// A roll by `steps` onto `square`, or Done.
    std::string moveFrame(const std::string& room, int seat, MoveRequestType type, int steps,
                          int square) const {
        wire::Move move{
            .seat = seat, .type = type, .senderSeat = seat, .allMoney = std::vector(kSeats, 50000)};
        if (type == MoveRequestType::SETPOSITION_REQUEST) {
            move.die1 = steps / 2;
            move.die2 = steps - steps / 2;
            move.diceSum = steps;
            move.square = move.spare = square;
        }
        JsonObject json;
        json.add("playername", "Player")
            .add("moveData", wire::encodeMove(move))
            .add("roomid", room)
            .add("currentturnplayerid", id);
        return wire::requestFrame(MOVE, session, json.print());
    }
};

}  // namespace

void Crowd::connect(int port, Arrival arrival) {
    if (arrival == Arrival::LogIn) {
        rooms_.assign(rooms_.size(), Room{});
        nextRoom_ = 0;
    }
    for (int room = 0; room < std::ssize(rooms_); ++room) {
        for (int seat = 0; seat < kSeats; ++seat) {
            players_.push_back({connectTo(port), wire::FrameSplitter()});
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
        guests.push_back({player.socket, player.splitter});
        Guest& guest = guests.back();
        guest.logIn(fmt::format("player {} of room {}", seat, room));
        if (seat == 0) {
            const JsonDocument created(
                guest.exchange(wire::requestFrame(CREATE_ROOM, guest.session, wish.print()),
                               wire::noticeFrame(wire::UpdateType::room_created, "")));
            roomId = created.getJSONString("roomid");
            wish.add("roomid", roomId);
        }
        guest.ask(seat == 0 ? JOIN_ROOM : JOIN_ROOM_IN_RANGE, wish);
        guest.ask(SUBSCRIBE_ROOM, wish);
    }
    // Each roll ends on a city that nobody buys, so that the landing asks nothing and Done may
    // follow. From some square on, the same squares come round again.
    std::vector<int> route{0};
    while (std::ranges::count(route, route.back()) == 1) {
        int steps = 2;
        while (!rulebook::isProperty((route.back() + steps) % rulebook::kSquareCount)) ++steps;
        route.push_back((route.back() + steps) % rulebook::kSquareCount);
    }
    Room& table = rooms_[room];
    for (std::size_t turn = 0; turn + 1 < route.size(); ++turn) {
        if (route[turn] == route.back()) table.loopFrom = table.script.size();
        const int steps = rulebook::stepsBetween(route[turn], route[turn + 1]);
        for (int seat = 0; seat < kSeats; ++seat) {
            for (const auto type :
                 {MoveRequestType::SETPOSITION_REQUEST, MoveRequestType::DONE_REQUEST}) {
                table.script.push_back(
                    guests[seat].moveFrame(roomId, seat, type, steps, route[turn + 1]));
            }
        }
    }
    guests.front().ask(START_GAME, wish);
    for (int seat = 1; seat < kSeats; ++seat) guests[seat].await("0400");
}

long Crowd::flood(Clock::duration span) {
    latencies_.clear();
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
    for (auto due = Clock::now(); due < end; due += gap) {
        while (Clock::now() < due || inFlight_ == std::ssize(rooms_)) receive(0);
        sendMove(due);
    }
    drain();
    std::ranges::sort(latencies_);
    return latencies_;
}

void Crowd::sendMove(Clock::time_point due) {
    do {
        nextRoom_ = (nextRoom_ + 1) % rooms_.size();
    } while (rooms_[nextRoom_].noticesDue > 0);

    Room& room = rooms_[nextRoom_];
    const std::size_t seat = room.next / kMovesInATurn % kSeats;
    sendAll(players_[nextRoom_ * kSeats + seat].socket, room.script[room.next]);
    room.next = room.next + 1 == room.script.size() ? room.loopFrom : room.next + 1;
    room.noticesDue = kSeats;
    room.sentAt = due;
    ++inFlight_;
}

void Crowd::receive(int milliseconds) {
    const auto events = poller_.wait(milliseconds);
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
