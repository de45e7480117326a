/*
 * Answers questions about seats by scanning the members in seat order, with a presence list that
 * starts with everybody in the foreground until the server's list replaces it.
 */
#include "online/exchange/roster.h"

#include "net/wire/room_state.h"

namespace online {

Roster::Roster(const MatchSetup& setup, const rulebook::GameState& game)
    : members_(setup.members),
      localSeat_(setup.localSeat),
      game_(game),
      presence_(members_.size(), wire::kInForeground) {}

std::optional<int> Roster::seatOf(const std::string& playerId) const {
    for (int seat = 0; seat < size(); ++seat) {
        if (member(seat).id == playerId) return seat;
    }
    return std::nullopt;
}

bool Roster::isAway(int seat) const {
    return presence_.at(seat) != wire::kInForeground;
}

// With a computer at seat 0, seat 1 away and people playing at 2 and 3, skipping 2 gives 3.
std::optional<int> Roster::getNextPlayerIndex(int skip) const {
    for (int seat = 0; seat < size(); ++seat) {
        if (seat != skip && game_.isPlaying(seat) && !isDriven(seat)) return seat;
    }
    return std::nullopt;
}

}  // namespace online
