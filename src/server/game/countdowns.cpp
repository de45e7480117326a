#include "server/game/countdowns.h"

namespace server {

void Countdowns::beginTurn() {
    turnBegan_ = clock_.now();
    paused_ = {};
    auctionBegan_.reset();
}

void Countdowns::follow(const Turn& turn) {
    const Time now = clock_.now();
    if (!turn.auction) {
        if (auctionBegan_) paused_ += now - *auctionBegan_;
        auctionBegan_.reset();
        return;
    }
    // A raise that brings the bid back to the same seat within one notice begins its bid anew.
    const rulebook::Auction& auction = *turn.auction;
    if (!auctionBegan_ || auction.bidTurnIndex() != bidTurn_ || auction.offer() != offer_)
        bidBegan_ = now;
    if (!auctionBegan_) auctionBegan_ = now;
    bidTurn_ = auction.bidTurnIndex();
    offer_ = auction.offer();
}

bool Countdowns::haveRunOut() const {
    if (auctionBegan_) return clock_.since(bidBegan_) >= kBid - kMargin;
    return clock_.since(turnBegan_) - paused_ >= kTurn - kMargin;
}

}  // namespace server
