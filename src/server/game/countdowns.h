#pragma once

#include <optional>

#include "net/wire/countdowns.h"
#include "server/clock.h"
#include "server/game/referee.h"

namespace server {

/// The countdowns that every app runs, as long as they have lasted on the server's clock. An app
/// may report that one has run out only once it has. The turn's countdown stands still while an
/// auction is open, and each bidder has a countdown of its own.
class Countdowns {
public:
    /// An app ends its own turn a little after a minute, and drops out of a bid after 15.9 s.
    static constexpr Time kTurn = wire::kTurnTicks * wire::kCountdownTick;
    static constexpr Time kBid = wire::kBidTicks * wire::kCountdownTick;
    /// For apps whose clocks run a little fast, or that heard of the turn early.
    static constexpr Time kMargin = 2s;

    explicit Countdowns(const Clock& clock) : clock_(clock), turnBegan_(clock.now()) {}

    void beginTurn();
    /// Takes note of an auction that has opened, closed or passed to the next bidder.
    void follow(const Turn& turn);
    bool haveRunOut() const;
    /// The bid of that position has run out, counted from the notice that gave it the turn. A
    /// departure passes the turn without a notice, and the next bid has just begun.
    bool bidHasRunOut(int position) const {
        return auctionBegan_ && bidTurn_ == position && haveRunOut();
    }

private:
    const Clock& clock_;
    Time turnBegan_;
    /// The turn's countdown stood still for this long.
    Time paused_{};
    std::optional<Time> auctionBegan_;
    Time bidBegan_{};
    /// Whose bid it is and the least that it may bid, as the last notice left them.
    int bidTurn_ = 0;
    int offer_ = 0;
};

}  // namespace server
