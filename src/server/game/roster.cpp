/*
 * Keeps who sits where and derives from each seat's presence who relays, how many still play and
 * who has been silent or idle too long. A seat's number is its place in the list of players given
 * at the start, and the methods index with it unchecked.
 */
#include "server/game/roster.h"

#include <algorithm>

namespace server {
namespace {

/// The apps sign themselves out at the same counts.
constexpr int kSkipsAmongPeople = 5;
constexpr int kSkipsAlone = 20;

}  // namespace

Roster::Roster(const std::vector<Profile>& players, const Clock& clock) : clock_(clock) {
    for (const Profile& player : players)
        seats_.push_back({player.id, player.isComputer, clock.now()});
}

std::optional<int> Roster::relay() const {
    for (int seat = 0; seat < size(); ++seat) {
        if (!isDriven(seat)) return seat;
    }
    return std::nullopt;
}

int Roster::playingCount() const {
    return size() - static_cast<int>(std::ranges::count(seats_, Presence::Left, &Seat::presence));
}

int Roster::peopleCount() const {
    return static_cast<int>(std::ranges::count_if(seats_, [](const Seat& seat) {
        return !seat.isComputer && seat.presence != Presence::Left;
    }));
}

bool Roster::anyoneReturning() const {
    return std::ranges::count(seats_, Presence::Returning, &Seat::presence) > 0;
}

void Roster::set(int seat, Presence presence) {
    // Also restarts the seat's silence, so that one just marked Disconnected has the whole of
    // kRecovery ahead of it.
    seats_[seat].presence = presence;
    heardFrom(seat);
}

void Roster::seatReturners() {
    for (Seat& seat : seats_) {
        if (seat.presence == Presence::Returning) seat.presence = Presence::Present;
    }
}

bool Roster::isOverdue(int seat) const {
    if (isComputer(seat) || hasLeft(seat)) return false;
    // An app that plays alone against the computer goes to the background without a word.
    const bool mayBeHidden = presence(seat) == Presence::Background ||
                             (presence(seat) != Presence::Disconnected && peopleCount() == 1);
    return silenceOf(seat) >= (mayBeHidden ? timeout::kBackground : timeout::kRecovery);
}

bool Roster::skippedTooMany(int seat) const {
    // With two people the fifth skipped turn in a row is too many. Once one of them leaves, the
    // other's same five count against twenty.
    return skippedTurns(seat) >= (peopleCount() == 1 ? kSkipsAlone : kSkipsAmongPeople);
}

}  // namespace server
