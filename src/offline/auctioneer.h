#pragma once

#include <optional>

#include "offline/saved_game.h"
#include "offline/seating.h"
#include "rulebook/bidding.h"
#include "table/banker.h"

namespace offline {

/// Runs an auction on one device: people pass it round, computer seats bid by themselves.
/// Only one step is ever pending, so an auction ends exactly once.
class Auctioneer {
public:
    Auctioneer(table::Table& table, table::Banker& banker, Seating seating);

    /// Who makes the first bid: whoever is first in the order, or the computer seat that opens.
    enum class Opening { FirstInOrder, OpenersBid };

    /// Calls `onEnd` when the result has been shown.
    void renderAuctionLayout(int opener, int square, Opening opening, table::Callback onEnd);
    /// Goes on with the saved auction of the opener, who is the seat in turn, as it stood.
    void resume(int opener, const SavedAuction& saved, table::Callback onEnd);

    /// The auction as a save keeps it; nothing unless it waits on a person, as it does once the
    /// computer seats' bids and the pauses have been taken.
    std::optional<SavedAuction> standing() const;
    /// Nothing between auctions.
    const std::optional<rulebook::Auction>& auction() const { return auction_; }

private:
    /// What the auction waits on.
    enum class Waiting { Steps, Bid, Handover };

    void open(int opener, int square, table::Callback onEnd);
    void placeOpeningBid(int opener);
    void bidBtnClicked(int amount);
    void foldBtnClicked();
    void virtualPlayerBidding();
    void askBidder();
    void recordBid(int amount);
    void setOffer(int offer);
    void dropBidder(const std::string& remark);
    void endAfterPause(const std::string& remark);
    /// Among people: the device is handed to the next bidder.
    void passChanceForAuction();
    void handOver();
    /// Against the computer: the next bidder is asked without a notice.
    void passChanceForVPAuction(engine::Seconds pause);
    void foldTheBid();
    void showAdAfterFold() const;

    bool isDuel() const { return auction_->getPlayerBiddingCount() <= 2; }
    int bidderMoney() const { return table_.player(auction_->bidder()).money; }
    std::string text(std::string_view key) const { return table_.stage().text(key); }

    table::Table& table_;
    table::Banker& banker_;
    table::AuctionDialog& dialog_;
    Seating seating_;
    std::optional<rulebook::Auction> auction_;
    Waiting waiting_ = Waiting::Steps;
    table::Callback onEnd_;
};

}  // namespace offline
