/*
 * Drives an auction as a chain of steps: askBidder waits for a person or lets a computer seat bid,
 * the answer is recorded or the bidder dropped, and a pause passes the turn to the next.
 * foldTheBid ends the chain, sells to the highest bidder and calls the stored callback. The rules
 * live in auction_, the display in dialog_, and both must be given the same bids and offers.
 * waiting_ tells standing() whether a person is being waited on, which is when a save can be made.
 */
#include "offline/auctioneer.h"

#include <utility>

#include "common/context.h"
#include "offline/ad_units.h"
#include "rulebook/computer.h"
#include "table/view/city_dialogs.h"
#include "table/view/message_dialogs.h"

namespace offline {

using namespace std::chrono_literals;

namespace {

constexpr int kFirstOffer = 1;
// Also used by endAfterPause when it is a computer seat that gives up.
constexpr engine::Seconds kPersonPause = 0.5s;
constexpr engine::Seconds kComputerPause = 0.25s;
constexpr engine::Seconds kPauseBeforeComputer = 0.1s;

}  // namespace

Auctioneer::Auctioneer(table::Table& table, table::Banker& banker, Seating seating)
    : table_(table), banker_(banker), dialog_(table.view().auction), seating_(seating) {}

void Auctioneer::renderAuctionLayout(int opener, int square, Opening opening,
                                     table::Callback onEnd) {
    open(opener, square, std::move(onEnd));
    opening == Opening::OpenersBid ? placeOpeningBid(opener) : askBidder();
}

void Auctioneer::resume(int opener, const SavedAuction& saved, table::Callback onEnd) {
    open(opener, saved.square, std::move(onEnd));
    // Replays the saved bids and dropouts into a fresh auction and the dialog. Seats already out
    // of the new auction are skipped, so they are not dropped twice and get no remark.
    for (int seat = 0; seat < std::ssize(saved.bidders); ++seat) {
        const SavedAuction::Bidder& bidder = saved.bidders[seat];
        if (bidder.bid > 0) {
            auction_->bid(seat, bidder.bid);
            dialog_.showBid(seat, bidder.bid);
        }
        if (bidder.bidding || !auction_->isBidding(seat)) continue;
        auction_->dropOut(seat);
        dialog_.showRemark(seat,
                           text(seating_.isComputer(seat) ? "comp_quit_lbl" : "player_quit_lbl"));
    }
    auction_->giveTurnTo(saved.bidder);
    // Set after the replay, so that the saved offer stands whatever the bids did to it.
    setOffer(saved.offer);
    if (saved.handingOver) return handOver();
    askBidder();
    // Comes last, so that opening the dialog, setting the offer and enabling the controls cannot
    // replace the amount the person had chosen.
    dialog_.setAmount(saved.amount);
}

std::optional<SavedAuction> Auctioneer::standing() const {
    if (!auction_ || waiting_ == Waiting::Steps) return std::nullopt;
    SavedAuction saved{.square = auction_->square(),
                       .bidder = auction_->bidder(),
                       .offer = auction_->offer(),
                       .amount = dialog_.amount(),
                       .handingOver = waiting_ == Waiting::Handover};
    for (int seat = 0; seat < table_.state().seatCount(); ++seat) {
        saved.bidders.push_back({auction_->bidOf(seat), auction_->isBidding(seat)});
    }
    return saved;
}

void Auctioneer::open(int opener, int square, table::Callback onEnd) {
    onEnd_ = std::move(onEnd);
    waiting_ = Waiting::Steps;
    // With a computer player the order starts at the person's own seat, whoever opened;
    // placeOpeningBid then gives the turn to the opener where that is wanted.
    auction_.emplace(table_.state(), square, seating_.hasVirtualPlayer() ? kOwnSeat : opener,
                     kFirstOffer);
    dialog_.open(square, table_.city(square), kFirstOffer,
                 {.onBid = [this](int amount) { bidBtnClicked(amount); },
                  .onFold = [this] { foldBtnClicked(); }});
}

void Auctioneer::placeOpeningBid(int opener) {
    auction_->giveTurnTo(opener);
    const int amount = rulebook::computer::openingBid(bidderMoney(), table_.context().random);
    recordBid(amount);
    // The next bid must beat the opening one by at least 1: after 40 the offer is 41.
    setOffer(amount + 1);
    passChanceForVPAuction(kComputerPause);
}

void Auctioneer::askBidder() {
    dialog_.showBidder(auction_->bidder());
    if (seating_.isComputer(auction_->bidder())) return virtualPlayerBidding();
    waiting_ = Waiting::Bid;

    // Nobody may fold before the first bid, so BID must then lead on even without the money.
    const bool opened = auction_->highestBid().has_value();
    // Against a computer, a person with 100 facing an offer of 120 cannot press BID. Among people
    // the button stays on, and bidBtnClicked drops whoever is short.
    const bool outbid = opened && seating_.hasVirtualPlayer() && bidderMoney() < auction_->offer();
    dialog_.enableControls(bidderMoney(), !outbid, opened);
}

void Auctioneer::bidBtnClicked(int amount) {
    // Leaves Waiting::Bid at once, so standing() gives nothing during the pause that follows.
    waiting_ = Waiting::Steps;
    if (bidderMoney() >= amount) {
        recordBid(amount);
        return seating_.hasVirtualPlayer() ? passChanceForVPAuction(kPauseBeforeComputer)
                                           : passChanceForAuction();
    }
    // A bidder short of the money leaves the least next bid where it was.
    if (seating_.hasVirtualPlayer()) return endAfterPause("Less Amount");
    // With two bidders left, one giving up settles the auction, so there is no turn to pass.
    if (isDuel()) return endAfterPause(text("player_quit_lbl"));
    dropBidder(text("bidnotallowed_lbl"));
}

void Auctioneer::foldBtnClicked() {
    waiting_ = Waiting::Steps;
    if (seating_.hasVirtualPlayer() || isDuel()) return foldTheBid();
    dropBidder(text("player_quit_lbl"));
}

void Auctioneer::virtualPlayerBidding() {
    int amount = auction_->offer();
    // The computer raises only while the person has money; otherwise it bids just the offer. The
    // raised amount, not the offer, is then held against its own money.
    if (table_.player(kOwnSeat).money > 0) {
        amount = rulebook::computer::raisedBid(amount, table_.context().random);
    }
    if (bidderMoney() >= amount) {
        recordBid(amount);
        return passChanceForVPAuction(kComputerPause);
    }
    if (isDuel()) return endAfterPause(text("comp_quit_lbl"));
    dropBidder(text("comp_quit_lbl"));
}

void Auctioneer::recordBid(int amount) {
    auction_->bid(auction_->bidder(), amount);
    dialog_.showBid(auction_->bidder(), amount);
    // Read back after the bid, so the dialog shows the offer as the auction now has it.
    dialog_.setOffer(auction_->offer());
}

void Auctioneer::setOffer(int offer) {
    auction_->setOffer(offer);
    dialog_.setOffer(offer);
}

void Auctioneer::dropBidder(const std::string& remark) {
    // The remark comes before dropOut, while bidder() is sure to name the seat that is leaving.
    dialog_.showRemark(auction_->bidder(), remark);
    auction_->dropOut(auction_->bidder());
    seating_.hasVirtualPlayer() ? passChanceForVPAuction(kComputerPause) : passChanceForAuction();
}

void Auctioneer::endAfterPause(const std::string& remark) {
    dialog_.showRemark(auction_->bidder(), remark);
    table_.after(kPersonPause, [this] { foldTheBid(); });
}

void Auctioneer::passChanceForAuction() {
    // A bidder who folds may have left the slider anywhere.
    dialog_.setOffer(auction_->offer());
    table_.after(kPersonPause, [this] {
        auction_->passTurn();
        handOver();
    });
}

void Auctioneer::handOver() {
    // The turn has already passed, so a save made while the notice is up names the next bidder,
    // and resume shows the notice again.
    waiting_ = Waiting::Handover;
    table::renderHandover(table_.stage(), table::Handover::ToBidder, auction_->bidder(), [this] {
        waiting_ = Waiting::Steps;
        askBidder();
    });
}

void Auctioneer::passChanceForVPAuction(engine::Seconds pause) {
    // waiting_ stays at Steps through the pause and any computer bids, until askBidder reaches a
    // person.
    table_.after(pause, [this] {
        auction_->passTurn();
        askBidder();
    });
}

void Auctioneer::foldTheBid() {
    table_.stage().breadcrumb("foldTheBid");
    // Square and best bid are copied out because reset destroys the auction that holds them.
    const int square = auction_->square();
    const std::optional<rulebook::Bid> best = auction_->highestBid();
    auction_.reset();
    waiting_ = Waiting::Steps;
    dialog_.close();

    // Taking the callback out of onEnd_ leaves the member free, so the callback may itself start
    // another auction.
    const auto goOn = [this, onEnd = std::exchange(onEnd_, {})] {
        showAdAfterFold();
        onEnd();
    };
    // Without a bid nothing is bought, and if the purchase does not go through no card is shown;
    // either way the game goes on at once.
    if (!best || !banker_.buyFor(best->seat, square, best->amount)) return goOn();
    table::renderBoughtCard(table_.stage(), square, table_.city(square), best->seat,
                            table::Acquisition::Auction);
    table_.closeAfter(2.0s, table::Tag::CardAfterDeal, goOn);
}

void Auctioneer::showAdAfterFold() const {
    table_.context().ads.show(kGameStartInterstitial);
}

}  // namespace offline
