#pragma once

#include <optional>

#include "net/wire/turn_data.h"
#include "online/exchange/sitting.h"
#include "online/exchange/turn_clock.h"
#include "rulebook/bidding.h"

namespace online {

inline constexpr const char* kAuctionTimeOutText = "Auction Timeout...!!";

/// An auction across devices. Each step is taken once, by whichever of a tap, a move or turn data
/// brings it first: a step for any position but the current one is an echo, and is ignored.
class Bidding {
public:
    Bidding(Sitting& sitting, TurnClock& turnClock);

    bool isOpen() const { return auction_.has_value(); }
    const std::optional<rulebook::Auction>& auction() const { return auction_; }

    /// The local player has pressed AUCTION.
    void openHere(int seat, int square);
    void receiveOpening(const wire::Move& move);
    /// A bid or a quit.
    void receiveStep(const wire::Move& move);
    void receiveFold(const wire::Move& move);

    /// An opening, bid or quit of a seat that the server plays. Returns its echo, when the server
    /// needs one to go on.
    std::optional<wire::Move> replay(const wire::TurnData& action);

    void seatLeft(int seat);
    /// Forgets the auction, whose outcome the server's state will tell.
    void discard();

private:
    void renderAuctionLayout(int opener, int square, int offer);
    void bidBtnClicked(int amount);
    void foldBtnClicked();
    void quitHere(std::string_view remarkKey, engine::Seconds closingDelay, int die1);

    /// These two return the amount that the echo reports, or nothing if the action does not fit.
    std::optional<int> replayOpening(const wire::TurnData& action);
    std::optional<int> replayStep(const wire::TurnData& action);
    void refuseLateBid();

    void recordBid(int amount);
    void dropOut(std::string_view remarkKey);
    void beginBiddersTurn();
    void setAuctionLayoutComponentsEnable(int seat);
    wire::Move stepMove(MoveType type, int position, int amount) const;

    void runBidProgress();
    void timeOut();
    void endTurnWithoutBid(bool send);
    void auctionCleanupOnTimeOut();

    rulebook::BidOutcome outcomeOf(int amount) const {
        return auction_->outcomeOf(amount, sitting_.table.player(auction_->bidder()).money);
    }
    bool isDecided() const { return auction_->isDecided(); }
    void foldAfter(engine::Seconds delay, bool send);
    void foldTheBid(bool send);
    void settle(int opener, int square, rulebook::Bid sale);
    void close();

    Sitting& sitting_;
    TurnClock& turnClock_;
    table::AuctionDialog& dialog_;
    std::optional<rulebook::Auction> auction_;
    /// The bidder's time, in percent.
    int bidTimer_ = 0;
};

}  // namespace online
