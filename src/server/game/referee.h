#pragma once

#include <optional>
#include <vector>

#include "net/wire/turn_data.h"
#include "rulebook/bidding.h"
#include "rulebook/computer.h"
#include "server/game/moments.h"

namespace server {

/// A person's move and a computer's choice come down to the same few fields.
using Action = wire::TurnData;
Action actionOf(const wire::Move& move);

/// How far a turn has come, so that the computer can take it over at any point, and so that
/// every move can be checked against the moment at which it comes.
struct Turn {
    int seat = 0;
    /// The turn's roll has been made, or the turn began in prison, where nobody rolls.
    bool rolled = false;
    bool beganInPrison = false;
    /// The token has stopped on a square whose rule has not been applied yet.
    bool landingDue = false;
    /// Of the roll that took the token where it stands, also after a card's walk: a card is
    /// picked by it.
    int diceTotal = 0;
    std::optional<int> cardTarget;
    /// A prisoner has rolled the total that frees it, and walks by it next.
    bool freed = false;
    std::optional<rulebook::Auction> auction;
    std::optional<rulebook::computer::TradeOffer> offer;
    /// A seat has left since the turn began, so an app may have rolled onto one of its cities
    /// before it heard.
    bool seatHasLeft = false;
};

/// The server's own board, and what the rules allow at each moment of a turn. Every sum, square
/// and total comes from the board and the turn's own roll, never from the move that reports it:
/// a move is only a request, which is applied as the rules have it or refused.
class Referee {
public:
    explicit Referee(rulebook::GameState game) : game_(std::move(game)) {}

    const rulebook::GameState& game() const { return game_; }
    const Turn& turn() const { return turn_; }
    /// Where the turn stands, which decides what may be asked for.
    Moment moment() const;

    /// Applies an action of the seat on turn, or in an auction of the seat whose bid it is, if
    /// the moment allows it (see `allows`) and the rulebook does. One that they do not changes
    /// nothing. A walk that the server plays is steered like a roll, a card's walk too.
    bool apply(const Action& action, Mover mover = Mover::App);
    /// Applies what the landing still owes, card walks included, as a turn that runs out leaves
    /// it: a rent, a tax or a card. The seat buys nothing, and stays in prison.
    void settleLanding();
    /// The square that a roll of `steps` takes the token to, as steered when it would end on a
    /// city that is out of the game.
    int destinationOf(int steps) const;
    /// The seat that has an offer to answer.
    std::optional<int> askedToSell() const;
    void withdrawOffer() { turn_.offer.reset(); }

    /// No seat that is left to bid can change the outcome.
    bool auctionIsDecided() const;
    /// The seat whose bid it is lets its time run out, which counts as its quitting.
    void dropBidder();
    /// Ends the auction without a sale, as a bidder's time that runs out before the opener's
    /// first bid does.
    void abandonAuction();
    /// Ends the auction with a sale to the highest bidder, even one who has left the game since.
    /// The bid names nobody if there was none, or if the bidder could not pay.
    rulebook::Bid sellToHighestBid();

    /// The turn before is over, auction and landing included.
    void beginTurn(int seat);
    void retire(int seat);

private:
    bool walk(const Action& action, Mover mover = Mover::App);
    /// Whether two dice, or the steering of a roll that would end on a city out of the game,
    /// could give this total.
    bool isPossibleRoll(int steps) const;
    static bool rollsTo(int die1, int die2, int steps);
    /// The landing of the square that the token stands on is due, and the action is about it.
    bool isDueLanding(const Action& action) const;
    bool land(const Action& action);
    /// The effect of the special square that the token stands on, by the turn's roll.
    void applySquare();
    bool rollInPrison(const Action& action);
    bool openAuction(const Action& action);
    bool bid(const Action& action);
    bool offer(const Action& action);
    bool answerOffer(const Action& action);
    int square() const { return game_.players[turn_.seat].square(); }

    rulebook::GameState game_;
    Turn turn_;
};

}  // namespace server
