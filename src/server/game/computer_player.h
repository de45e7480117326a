#pragma once

#include <cstdint>
#include <optional>

#include "base/random.h"
#include "server/game/referee.h"
#include "server/game/roster.h"

namespace server {

/// Turns the rulebook's choices into turn data, one action at a time, for every seat of a game
/// that the server plays. It only looks at the board; the caller applies what it chooses.
class ComputerPlayer {
public:
    ComputerPlayer(const Referee& referee, const Roster& roster, std::uint64_t seed)
        : referee_(referee), roster_(roster), random_(seed) {}

    void beginTurn() { progress_ = {}; }

    /// The next step of the seat on turn, wherever in its turn that seat is.
    Action nextStep();
    /// For the seat whose bid it is. One whose time has run out is out, as every app has counted
    /// it, and would take any bid as too late.
    Action bid(const rulebook::Auction& auction, bool timeIsUp = false);
    /// For the owner of the city.
    Action answer(const rulebook::computer::TradeOffer& offer) const;

private:
    /// Each optional deal is considered once a turn.
    struct Progress {
        int steps = 0;
        bool redeemed = false;
        bool built = false;
        bool offered = false;
    };

    std::optional<Action> settleLanding();
    Action raiseMoney() const;
    Action prepareOrRoll();
    std::optional<Action> proposeTrade();
    Action action(wire::MoveRequestType kind, int square = wire::kUnused, int amount = 0) const;
    Action dealOn(wire::MoveRequestType kind, int square) const;

    const rulebook::GameState& game() const { return referee_.game(); }
    int seat() const { return referee_.turn().seat; }
    const rulebook::struct_player& player() const { return game().players[seat()]; }

    const Referee& referee_;
    const Roster& roster_;
    base::SeededRandom random_;
    Progress progress_;
};

}  // namespace server
