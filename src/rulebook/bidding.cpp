/*
 * Runs the bidding for one square: who has the turn, what the next bid must reach, who is still in
 * and who leads. Entries are indexed by seat, while the turn is a position counted from the first
 * seat, so the two must be converted before they are mixed. Steps that act for the bidder change
 * its entry first and pass the turn afterwards, because passing changes who the bidder is.
 */
#include "rulebook/bidding.h"

#include <algorithm>

namespace rulebook {

Auction::Auction(const GameState& game, int square, int firstSeat, int offer)
    : square_(square), firstSeat_(firstSeat), offer_(offer) {
    for (const struct_player& player : game.players) entries_.push_back({!player.isOut()});
    // The turn starts at position 0, whose seat may already be out of the game.
    if (!isBidding(firstSeat)) passTurn();
}

std::optional<int> Auction::playerIndexCanBid(int from) const {
    if (!isPosition(from)) return std::nullopt;
    // Tries every other position once, wrapping around: with four seats and `from` 2 it looks at
    // 3, 0 and 1.
    for (int step = 1; step < seatCount(); ++step) {
        const int position = (from + step) % seatCount();
        if (isBidding(seatAt(position))) return position;
    }
    return std::nullopt;
}

void Auction::passTurn() {
    bidTurnIndex_ = playerIndexCanBid(bidTurnIndex_).value_or(bidTurnIndex_);
}

void Auction::bid(int seat, int amount) {
    amount = std::clamp(amount, 0, kMoneyLimit);
    entries_.at(seat).bid = amount;
    // A bid of 250 makes the next least bid 350. This uses the clamped amount, not the one passed
    // in.
    offer_ = amount + kBidStep;
}

BidOutcome Auction::outcomeOf(int amount, int money) const {
    // Money is checked first, so a bid that fails both tests counts as CannotPay: with 120 in hand
    // and an offer of 200, bidding 150 puts the bidder out, while with 500 in hand it is merely
    // TooLow.
    if (amount > money) return BidOutcome::CannotPay;
    return amount < offer_ ? BidOutcome::TooLow : BidOutcome::Recorded;
}

BidOutcome Auction::placeBid(int amount, int money) {
    const BidOutcome outcome = outcomeOf(amount, money);
    if (outcome == BidOutcome::CannotPay) quit();
    if (outcome != BidOutcome::Recorded) return outcome;
    bid(bidder(), amount);
    passTurn();
    return outcome;
}

void Auction::quit() {
    dropOut(bidder());
    passTurn();
}

void Auction::openWithBid(int amount, int openerMoney) {
    const int opening = amount <= openerMoney ? amount : 1;
    bid(bidder(), opening);
    // Replaces the larger step that bid() has just set, so this must come after it: an opening of
    // 300 can be beaten by 301, not 400.
    offer_ = opening + 1;
    passTurn();
}

void Auction::withdraw(int seat) {
    dropOut(seat);
    // If another seat has the turn, it keeps it.
    if (bidder() == seat) passTurn();
}

int Auction::getPlayerBiddingCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& entry) { return entry.bidding; }));
}

bool Auction::isDecided() const {
    const int bidding = getPlayerBiddingCount();
    if (bidding != 1) return bidding == 0;
    const std::optional<Bid> best = highestBid();
    return !best || isBidding(best->seat);
}

std::optional<Bid> Auction::highestBid() const {
    Bid best;
    for (int seat = 0; seat < seatCount(); ++seat) {
        // The strict comparison keeps the lower seat on a tie, and a bid of 0 never counts as one.
        if (bidOf(seat) > best.amount) best = {seat, bidOf(seat)};
    }
    if (best.seat == kNobody) return std::nullopt;
    return best;
}

namespace {

constexpr int kLeastDrawnMinimum = 100;
constexpr int kMostDrawnMinimum = 500;
constexpr int kMostTinyMinimum = 5;

}  // namespace

int openingMinimum(int openerMoney, base::Random& random) {
    const int minimum = random.between(kLeastDrawnMinimum, kMostDrawnMinimum);
    // With 150 in hand, a draw of 120 stands, but a draw of 320 is replaced by a tiny minimum.
    return openerMoney < minimum ? random.between(1, kMostTinyMinimum) : minimum;
}

bool isOpeningMinimum(int minimum, int openerMoney) {
    const bool drawn = minimum >= kLeastDrawnMinimum && minimum <= kMostDrawnMinimum;
    // With 150 in hand, 120 and 3 are possible but 320 is not. With 500 in hand every draw can be
    // paid, so 3 is impossible.
    if (drawn) return minimum <= openerMoney;
    // The tiny one replaces a draw above the opener's money, which the largest draw can be.
    return minimum >= 1 && minimum <= kMostTinyMinimum && openerMoney < kMostDrawnMinimum;
}

}  // namespace rulebook
