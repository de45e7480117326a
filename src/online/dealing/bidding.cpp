/*
 * Runs the auction of a square on each device, keeping the local copy, the dialog and the bid
 * countdown in step with the messages. An auction starts in openHere(), receiveOpening() or
 * replay(), and each bid or quit passes the turn on and restarts the countdown through
 * beginBiddersTurn(). Once it is decided, foldTheBid() or a received fold leads to settle(), which
 * closes it, sells the square and lets the opener go on. The turn clock is paused meanwhile, and
 * close() starts it again. Most steps need a live auction_, and closing resets it.
 */
#include "online/dealing/bidding.h"

#include <algorithm>

#include "net/wire/countdowns.h"
#include "online/exchange/turn_record.h"
#include "table/view/city_dialogs.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using enum wire::MoveRequestType;

constexpr std::string_view kTimer = "runBidProgress";
constexpr std::string_view kClosingTimer = "foldTheBid";
constexpr engine::Seconds kClosingDelay = 0.5s;
constexpr engine::Seconds kCardTime = 2.0s;

// The countdown falls by 2 a tick from 100 and goes on below zero. A bid is taken down to 2. The
// bidder's own device gives up at -6, the relay at -30 and every device at -40, so each later
// deadline leaves time for an earlier answer to arrive. The last two are compared for equality, so
// they must be values that the steps hit.
constexpr int kFullTime = 100;
constexpr int kTimeStep = 2;
constexpr int kWarnFrom = 40;
constexpr int kLastMoment = 2;
constexpr int kBidderGivesUp = -6;
constexpr int kRelaySettles = -30;
constexpr int kEverybodyGivesUp = -40;
// (100 + 6) / 2 makes 53 ticks.
static_assert((kFullTime - kBidderGivesUp) / kTimeStep == wire::kBidTicks,
              "the server holds the apps to this length of a bid");

/// The colour of the BID that only asks the server to play the next bidder.
constexpr int kNudgeColour = 20;

constexpr std::string_view kQuitKey = "player_quit_lbl";
constexpr const char* kTimeUpText = "Time Up";

}  // namespace

Bidding::Bidding(Sitting& sitting, TurnClock& turnClock)
    : sitting_(sitting), turnClock_(turnClock), dialog_(sitting.view.auction) {}

void Bidding::openHere(int seat, int square) {
    wire::Move move = sitting_.sender.about(seat, AUCTION_REQUEST, square);
    // In an opening this field carries the lowest offer; in later steps it carries the position of
    // the bidder.
    move.bidIndex =
        rulebook::openingMinimum(sitting_.table.player(seat).money, sitting_.context.random);
    renderAuctionLayout(seat, square, move.bidIndex);
    beginBiddersTurn();
    sitting_.sender.sendData(move);
}

void Bidding::receiveOpening(const wire::Move& move) {
    if (!rulebook::isProperty(move.square)) return;
    sitting_.announce(move.seat, " has chosen to do auction for  ", move.square);
    // The offer is raised to at least 1, whatever the message holds.
    renderAuctionLayout(move.seat, move.square, std::max(1, move.bidIndex));
    beginBiddersTurn();
}

void Bidding::renderAuctionLayout(int opener, int square, int offer) {
    sitting_.view.stage.breadcrumb("renderAuctionLayout");
    const rulebook::GameState& game = sitting_.table.state();
    // Stays paused until close(), so every way out of an auction that lets the turn go on must
    // pass through there.
    turnClock_.pause();
    auction_.emplace(game, square, opener, offer);
    sitting_.view.stage.removeLayout(table::Tag::BuyDialog);
    dialog_.open(square, game.cities[square], offer,
                 {.onBid = [this](int amount) { bidBtnClicked(amount); },
                  .onFold = [this] { foldBtnClicked(); }});
    // Seats that left before the auction are marked now, since seatLeft() only reports those that
    // leave during it.
    for (int seat = 0; seat < game.seatCount(); ++seat) {
        if (!game.isPlaying(seat)) dialog_.showRemark(seat, "Player Left");
    }
}

void Bidding::bidBtnClicked(int amount) {
    if (!auction_) return;
    const int seat = auction_->bidder();
    // A bid beyond the player's means counts as quitting, and this is tested before the time
    // limit.
    if (outcomeOf(amount) == rulebook::BidOutcome::CannotPay) {
        return quitHere("bidnotallowed_lbl", kClosingDelay, wire::kUnused);
    }
    // Too late to bid, but the countdown goes on and timeOut() ends the turn a few ticks later.
    if (bidTimer_ < kLastMoment) return dialog_.showRemark(seat, kTimeUpText);

    // Read before the bid is recorded, because recording passes the turn on and the message must
    // name the position that bid.
    const int position = auction_->bidTurnIndex();
    recordBid(amount);
    beginBiddersTurn();
    const wire::Move bid = stepMove(BID_REQUEST, position, amount);
    sitting_.sender.sendData(bid);
    // Qualified because the member function of the same name hides the free one.
    online::recordBid(sitting_.table, bid);
}

void Bidding::foldBtnClicked() {
    if (auction_ && bidTimer_ >= kLastMoment) quitHere(kQuitKey, 0s, wire::kUnused);
}

// If this quit decides the auction, no quit message is sent: the fold that follows tells the
// others the result. Otherwise `die1` goes along in the quit message, and timeOut() uses it to
// mark a quit for lack of time.
void Bidding::quitHere(std::string_view remarkKey, engine::Seconds closingDelay, int die1) {
    const int position = auction_->bidTurnIndex();
    dropOut(remarkKey);
    if (isDecided()) return foldAfter(closingDelay, true);

    beginBiddersTurn();
    wire::Move quit = stepMove(BID_QUIT_REQUEST, position, auction_->offer());
    quit.die1 = die1;
    sitting_.sender.sendData(quit);
}

void Bidding::receiveStep(const wire::Move& move) {
    // Only a step for the position now bidding counts, so a repeat of one that has already passed
    // the turn on is dropped.
    if (!auction_ || isDecided() || move.bidIndex != auction_->bidTurnIndex()) return;
    const int amount = move.amount.value;
    const rulebook::BidOutcome outcome =
        move.type == BID_QUIT_REQUEST ? rulebook::BidOutcome::CannotPay : outcomeOf(amount);
    switch (outcome) {
        case rulebook::BidOutcome::CannotPay: dropOut(kQuitKey); break;
        case rulebook::BidOutcome::Recorded: recordBid(amount); break;
        // The bidder keeps the turn and the countdown runs on.
        case rulebook::BidOutcome::TooLow: return;
    }
    isDecided() ? foldAfter(kClosingDelay, true) : beginBiddersTurn();
}

void Bidding::receiveFold(const wire::Move& move) {
    if (!sitting_.roster.isLocal(move.seat)) {
        sitting_.announce(move.seat, " has folded auction for  ", move.square);
    }
    // A device that was cut off has no auction, but must still learn of the sale.
    const rulebook::Bid sale{move.amount.value, move.die1};
    const bool missedSale = sale.amount > 0 && sitting_.table.city(move.square).isFree();
    // A repeated fold does nothing once the auction is closed and the square sold, so nobody pays
    // twice.
    if (auction_ || missedSale) settle(move.seat, move.square, sale);
}

// Applies a recorded action to the local auction, then returns a BID_REQUEST to send if the next
// bidder is driven from this device. Otherwise it returns nothing.
std::optional<wire::Move> Bidding::replay(const wire::TurnData& action) {
    const auto amount = action.kind == AUCTION_REQUEST ? replayOpening(action) : replayStep(action);
    // Replaying may itself have closed the auction, or decided it and left it waiting for the
    // closing delay, so both are tested afresh.
    if (!amount || !auction_ || isDecided() || !sitting_.roster.isDriven(auction_->bidder())) {
        return std::nullopt;
    }
    wire::Move echo = stepMove(BID_REQUEST, action.index, *amount);
    echo.colour = action.colour;
    echo.die1 = action.die1;
    echo.die2 = action.die2;
    echo.diceSum = action.diceSum;
    echo.spare = sitting_.table.player(action.seat).square();
    return echo;
}

std::optional<int> Bidding::replayOpening(const wire::TurnData& action) {
    if (!rulebook::isProperty(action.square)) return std::nullopt;
    renderAuctionLayout(action.seat, action.square, action.amount);
    // Here the opener's first bid comes with the opening, so it is entered at once and the next
    // seat is up.
    auction_->openWithBid(action.amount, sitting_.table.player(action.seat).money);
    dialog_.showBid(action.seat, auction_->bidOf(action.seat));
    beginBiddersTurn();
    return 0;
}

std::optional<int> Bidding::replayStep(const wire::TurnData& action) {
    if (!auction_ || isDecided()) return std::nullopt;
    const int seat = auction_->seatAt(action.index);
    if (!auction_->isBidding(seat)) return std::nullopt;

    // Unlike receiveStep(), which drops a step out of turn, a replay moves the turn to the seat
    // the action names, provided that seat is still bidding.
    auction_->giveTurnTo(seat);
    if (action.kind == BID_QUIT_REQUEST ||
        outcomeOf(action.amount) == rulebook::BidOutcome::CannotPay) {
        dropOut(kQuitKey);
    } else if (bidTimer_ >= kLastMoment) {
        recordBid(action.amount);
    } else {
        refuseLateBid();
        return 0;
    }
    // Only the relay sends the fold here; the other devices just settle their own copy.
    isDecided() ? foldAfter(kClosingDelay, sitting_.roster.isRelay()) : beginBiddersTurn();
    return action.amount;
}

void Bidding::refuseLateBid() {
    dialog_.showRemark(auction_->bidder(), kTimeUpText);
    // At 0, -2 and -4 only the remark appears, and the countdown goes on. From -6 on the late bid
    // ends the auction.
    if (bidTimer_ > kBidderGivesUp) return;
    const bool isRelay = sitting_.roster.isRelay();
    auction_->endsUnsoldOnTimeOut() ? endTurnWithoutBid(isRelay) : foldTheBid(isRelay);
}

void Bidding::seatLeft(int seat) {
    if (!auction_) return;
    // Position and bidder are read first, as withdrawing the seat may pass the turn on.
    const int position = auction_->bidTurnIndex();
    const bool wasBidder = auction_->bidder() == seat;
    auction_->withdraw(seat);
    dialog_.showRemark(seat, sitting_.view.stage.text(kQuitKey));
    const bool isRelay = sitting_.roster.isRelay();
    if (isDecided()) return foldAfter(kClosingDelay, isRelay);
    // The current bidder keeps the remaining time when somebody else leaves.
    if (!wasBidder) return;

    beginBiddersTurn();
    if (!isRelay || !sitting_.roster.isDriven(auction_->bidder())) return;
    wire::Move nudge = stepMove(BID_REQUEST, position, auction_->offer());
    nudge.colour = kNudgeColour;
    nudge.square = wire::kUnused;
    sitting_.sender.sendData(nudge);
}

void Bidding::recordBid(int amount) {
    // Taken before placeBid(), after which bidder() is the next seat.
    const int seat = auction_->bidder();
    if (auction_->placeBid(amount, sitting_.table.player(seat).money) ==
        rulebook::BidOutcome::Recorded) {
        dialog_.showBid(seat, amount);
    }
}

void Bidding::dropOut(std::string_view remarkKey) {
    // The remark must come before quit(), which moves the turn away from the seat it belongs to.
    dialog_.showRemark(auction_->bidder(), sitting_.view.stage.text(remarkKey));
    auction_->quit();
}

void Bidding::beginBiddersTurn() {
    const int seat = auction_->bidder();
    dialog_.setOffer(auction_->offer());
    dialog_.showBidder(seat);
    sitting_.roster.isLocal(seat) ? setAuctionLayoutComponentsEnable(seat)
                                  : dialog_.disableControls();
    bidTimer_ = kFullTime;
    dialog_.setCountdown(kFullTime);
    // Drops the running ticker first, so the new bidder gets a full first tick.
    sitting_.timers.unschedule(kTimer);
    sitting_.timers.schedule(kTimer, TurnClock::kTick, [this] { runBidProgress(); });
}

/// Whoever asked for the auction must make the first bid.
void Bidding::setAuctionLayoutComponentsEnable(int seat) {
    const bool isOpening = auction_->bidTurnIndex() == 0 && auction_->bidOf(seat) == 0;
    dialog_.enableControls(sitting_.table.player(seat).money, true, !isOpening);
    if (!isOpening) sitting_.context.vibrate(0.5s);
}

// Call it after the step has been applied: propertyCount and nextBidIndex then describe the next
// bidder, while `position` is the one saved from before. The message goes out under the opener's
// seat, which is position 0, whoever made the bid.
wire::Move Bidding::stepMove(MoveType type, int position, int amount) const {
    wire::Move move = sitting_.sender.about(auction_->seatAt(0), type, auction_->square());
    move.amount.value = amount;
    move.bidIndex = position;
    move.propertyCount = auction_->bidder();
    move.nextBidIndex = auction_->bidTurnIndex();
    return move;
}

void Bidding::runBidProgress() {
    bidTimer_ -= kTimeStep;
    // The dialog shows zero while the countdown runs on to its negative deadlines.
    dialog_.setCountdown(static_cast<float>(std::max(0, bidTimer_)));
    const bool isOwnBid = sitting_.roster.isLocal(auction_->bidder());
    if (isOwnBid && bidTimer_ <= kWarnFrom) sitting_.context.playSoundOnce("TimeBomb.mp3");

    // Returns at once, because timeOut() may have reset the auction that the lines below rely on.
    if (isOwnBid && bidTimer_ <= kBidderGivesUp) return timeOut();
    if (bidTimer_ == kRelaySettles && sitting_.roster.isRelay()) return foldTheBid(true);
    if (bidTimer_ == kEverybodyGivesUp) auctionCleanupOnTimeOut();
}

void Bidding::timeOut() {
    if (auction_->endsUnsoldOnTimeOut()) return endTurnWithoutBid(true);
    quitHere(kQuitKey, 0s, wire::kBidTimeOutDie);
}

void Bidding::endTurnWithoutBid(bool send) {
    // Must be sent before close(), which discards the auction and its position.
    if (send) sitting_.sender.sendTimeOut(auction_->bidTurnIndex());
    close();
}

/// Neither the bidder's device nor the relaying one has answered, and the server waits for a word
/// from some app. The relay may be the silent bidder itself, so the next person gives that word.
void Bidding::auctionCleanupOnTimeOut() {
    sitting_.host.showAlert(kAuctionTimeOutText);
    const Roster& roster = sitting_.roster;
    const auto deputy = roster.getNextPlayerIndex(roster.getSendIndex());
    // Every device closes its own copy, but only the deputy's sends the fold.
    foldTheBid(deputy && roster.isLocal(*deputy));
}

void Bidding::foldAfter(engine::Seconds delay, bool send) {
    if (delay == 0s) return foldTheBid(send);
    dialog_.disableControls();
    // Stops the countdown, so that no deadline can strike during the delay. The auction itself
    // stays in place, already decided, until foldTheBid() reads it.
    sitting_.timers.unschedule(kTimer);
    sitting_.timers.scheduleOnce(kClosingTimer, delay, [this, send] { foldTheBid(send); });
}

void Bidding::foldTheBid(bool send) {
    // Opener, square and sale are copied out here because settle() resets the auction before the
    // message is built.
    const int opener = auction_->seatAt(0);
    const int square = auction_->square();
    const rulebook::Bid sale = auction_->highestBid().value_or(rulebook::Bid{});
    settle(opener, square, sale);
    if (!send) return;

    wire::Move fold = sitting_.sender.about(opener, FOLD_REQUEST, square);
    // The price travels in die1 and the buyer's seat in the amount: seat 2 buying for 150 is sent
    // as amount 2 and die1 150.
    fold.die1 = sale.amount;
    fold.amount.value = sale.seat;
    fold.bidIndex = 0;
    sitting_.sender.sendData(fold);
}

void Bidding::settle(int opener, int square, rulebook::Bid sale) {
    sitting_.view.stage.breadcrumb("foldTheBid");
    close();
    const auto goOn = [this, opener] {
        // Only the device of the player who opened the auction gets the Done layout; the others
        // have nothing more to do.
        if (sitting_.roster.isLocal(opener)) sitting_.play.dealing.renderDoneLayout(opener);
    };
    // With no bid, or when the purchase does not go through, play goes on at once. After a sale it
    // waits two seconds, while the card is shown.
    if (sale.amount < 1 ||
        !sitting_.play.banker.buyFor(sale.seat, square, sale.amount, rulebook::Funds::Trusted)) {
        return goOn();
    }
    table::renderBoughtCard(sitting_.view.stage, square, sitting_.table.city(square), sale.seat,
                            table::Acquisition::Auction);
    sitting_.dismissAfter(kCardTime, table::Tag::CardAfterDeal);
    sitting_.table.after(kCardTime, goOn);
}

void Bidding::close() {
    discard();
    turnClock_.run();
}

// Leaves the turn clock as it is, unlike close(). Both timers must go with the auction, because
// their callbacks read it without a check.
void Bidding::discard() {
    auction_.reset();
    dialog_.close();
    sitting_.timers.unschedule(kTimer);
    sitting_.timers.unschedule(kClosingTimer);
}

}  // namespace online
