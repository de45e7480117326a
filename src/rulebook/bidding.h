#pragma once

#include <optional>
#include <vector>

#include "base/random.h"
#include "rulebook/game_state.h"

namespace rulebook {

/// A bid makes the next one cost at least this much more.
constexpr int kBidStep = 100;

struct Bid {
    int seat = kNobody;
    int amount = 0;

    bool operator==(const Bid&) const = default;
};

/// What a bid of the seat whose turn it is comes to.
enum class BidOutcome {
    /// The bid stands, the least next bid is above it and the turn has moved on.
    Recorded,
    /// The bid is above the bidder's money: the bidder is out, as if it had quit, and the turn has
    /// moved on. The least next bid stays where it was.
    CannotPay,
    /// Below the least bid: nothing changes.
    TooLow,
};

/// The bids for one square and whose turn it is, and the rules of each step of an online auction:
/// the server's referee and every app call the same ones, so that they agree on who bids next,
/// who wins and for how much. When the bidding ends is up to the caller.
class Auction {
public:
    /// The seats bid in seat order from `firstSeat` on. Seats that are out of the game keep their
    /// position in that order but never get the turn.
    Auction(const GameState& game, int square, int firstSeat, int offer);

    int square() const { return square_; }

    /// The least that the next bid may be.
    int offer() const { return offer_; }
    void setOffer(int offer) { offer_ = offer; }

    /// Positions count from 0, which is `firstSeat`'s.
    bool isPosition(int position) const { return position >= 0 && position < seatCount(); }
    int seatAt(int position) const { return (firstSeat_ + position) % seatCount(); }
    int positionOf(int seat) const { return (seat - firstSeat_ + seatCount()) % seatCount(); }

    /// The position whose turn it is, and its seat.
    int bidTurnIndex() const { return bidTurnIndex_; }
    int bidder() const { return seatAt(bidTurnIndex_); }
    void giveTurnTo(int seat) { bidTurnIndex_ = positionOf(seat); }
    /// The next position after `from` that may still bid, never `from` itself.
    std::optional<int> playerIndexCanBid(int from) const;
    /// Moves the turn on, unless nobody else may bid.
    void passTurn();

    /// Records a seat's bid and raises the offer above it.
    void bid(int seat, int amount);

    /// What a bid of `amount` by the bidder, who holds `money`, would come to.
    BidOutcome outcomeOf(int amount, int money) const;
    /// The bidder bids, as `outcomeOf` says.
    BidOutcome placeBid(int amount, int money);
    /// The bidder leaves the bidding; its last bid stands, and the least next bid stays.
    void quit();
    /// A computer opener bids at once, and may be beaten by a single coin. A bid that it cannot
    /// pay becomes 1.
    void openWithBid(int amount, int openerMoney);
    /// When the bidder's time runs out: the auction ends unsold if the opener has not bid, and
    /// otherwise the bidder is out, as if it had quit.
    bool endsUnsoldOnTimeOut() const { return bidOf(seatAt(0)) <= 0; }
    /// The seat gets no more turns, but its last bid stands and can still win.
    void dropOut(int seat) { entries_.at(seat).bidding = false; }
    /// The seat has left the game. Like a seat that dropped out, it gets no more turns but its
    /// last bid stands, so the least next bid stays above it.
    void withdraw(int seat);

    bool isBidding(int seat) const { return entries_.at(seat).bidding; }
    int bidOf(int seat) const { return entries_.at(seat).bid; }
    int getPlayerBiddingCount() const;
    /// Nobody who may still bid can change the outcome: nobody is left, or the one who is left
    /// holds the highest bid. A bidder facing the standing bid of a seat that has left gets a turn.
    bool isDecided() const;
    /// Of equal bids, the lower seat's. Nothing when nobody has bid.
    std::optional<Bid> highestBid() const;

private:
    struct Entry {
        bool bidding = false;
        int bid = 0;
    };

    int seatCount() const { return static_cast<int>(entries_.size()); }

    int square_;
    int firstSeat_;
    int offer_;
    int bidTurnIndex_ = 0;
    std::vector<Entry> entries_;
};

/// The least first bid of an online auction, kept tiny for an opener who could not pay it.
int openingMinimum(int openerMoney, base::Random& random);
/// Whether `openingMinimum` can give `minimum` to an opener with that money.
bool isOpeningMinimum(int minimum, int openerMoney);

}  // namespace rulebook
