#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/clock.h"
#include "server/profile.h"

namespace server {

enum class Presence {
    Present,
    Background,
    Disconnected,
    /// Back, but too late for the turn in progress.
    Returning,
    Left,
};

/// Who sits in each seat of a running game, and who plays it at the moment.
class Roster {
public:
    Roster(const std::vector<Profile>& players, const Clock& clock);

    int size() const { return static_cast<int>(seats_.size()); }
    const std::string& id(int seat) const { return seats_[seat].id; }
    bool isComputer(int seat) const { return seats_[seat].isComputer; }
    Presence presence(int seat) const { return seats_[seat].presence; }
    bool hasLeft(int seat) const { return presence(seat) == Presence::Left; }
    /// The server chooses for this seat.
    bool isDriven(int seat) const {
        return isComputer(seat) || presence(seat) != Presence::Present;
    }
    /// A person in the game for whom the computer stands in.
    bool isAway(int seat) const { return !hasLeft(seat) && !isComputer(seat) && isDriven(seat); }

    /// The seat whose app echoes turn data. The apps pick the same one by themselves.
    std::optional<int> relay() const;
    int playingCount() const;
    int peopleCount() const;
    bool anyoneReturning() const;

    void set(int seat, Presence presence);
    /// Gives their seats back to the people who were waiting for the turn to end.
    void seatReturners();

    void heardFrom(int seat) { seats_[seat].lastHeard = clock_.now(); }
    Time silenceOf(int seat) const { return clock_.since(seats_[seat].lastHeard); }
    bool isOverdue(int seat) const;

    /// Turns in a row that ran out on the clock.
    int skippedTurns(int seat) const { return seats_[seat].skippedTurns; }
    void countSkippedTurn(int seat) { ++seats_[seat].skippedTurns; }
    void clearSkippedTurns(int seat) { seats_[seat].skippedTurns = 0; }
    bool skippedTooMany(int seat) const;

private:
    struct Seat {
        std::string id;
        bool isComputer = false;
        Time lastHeard;
        Presence presence = Presence::Present;
        int skippedTurns = 0;
    };

    const Clock& clock_;
    std::vector<Seat> seats_;
};

}  // namespace server
