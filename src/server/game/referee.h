#pragma once

#include <optional>
#include <vector>

#include "net/wire/turn_data.h"
#include "rulebook/bidding.h"
#include "rulebook/computer.h"

namespace server {

/// A person's move and a computer's choice come down to the same few fields.
using Action = wire::TurnData;
Action actionOf(const wire::Move& move);

/// How far a turn has come, so that the computer can take it over at any point.
struct Turn {
    int seat = 0;
    bool rolled = false;
    /// The token has stopped on a square whose rule has not been applied yet.
    bool landingDue = false;
    int diceTotal = 0;
    std::optional<int> cardTarget;
    std::optional<rulebook::Auction> auction;
    std::optional<rulebook::computer::TradeOffer> offer;
};

/// The server's own board. Every sum comes from the rulebook, never from the move that reports it.
class Referee {
public:
    explicit Referee(rulebook::GameState game) : game_(std::move(game)) {}

    const rulebook::GameState& game() const { return game_; }
    const Turn& turn() const { return turn_; }

    /// Applies an action of the seat on turn, or in an auction of the seat whose bid it is. One
    /// that the rules refuse changes nothing.
    bool apply(const Action& action);
    /// The token has stopped on another's city, and the rent has not been paid.
    bool owesRent() const;
    /// Pays the rent that is owed, if any.
    void collectRent();
    /// The seat that has an offer to answer.
    std::optional<int> askedToSell() const;
    void withdrawOffer() { turn_.offer.reset(); }

    /// No seat that is left to bid can change the outcome.
    bool auctionIsDecided() const;
    /// Sells to the highest bidder, even one who has left the game since. The bid names nobody if
    /// there was none, or if the bidder could not pay.
    rulebook::Bid closeAuction();

    /// An auction that the last turn left open is closed first, so that no bid is lost.
    void beginTurn(int seat);
    void retire(int seat);

private:
    bool walk(int steps);
    /// One roll a turn. A card moves the token once more, and so does the roll that frees a
    /// prisoner.
    bool mayWalk(int steps) const;
    /// The token stands in prison, and the stay has not been settled this turn.
    bool isInPrison() const;
    bool land(const Action& action);
    bool openAuction(const Action& action);
    bool bid(const Action& action);
    bool offer(const Action& action);
    bool answerOffer(const Action& action);

    rulebook::GameState game_;
    Turn turn_;
};

}  // namespace server
