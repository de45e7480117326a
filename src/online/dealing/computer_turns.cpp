/*
 * Plays the actions that the server picks for its seats, one at a time. `announce` stores an
 * action and starts a timer; the timer, or an earlier call to `playWaiting`, takes it out and
 * carries it out through the banker, the replay, the auction or the trades. The handlers here
 * build the echo after the action has taken effect, because `about` reads the seat's money from
 * the table. The echo is sent if this device is the relay. `echoMissed` sends an answer without
 * playing anything.
 */
#include "online/dealing/computer_turns.h"

#include "rulebook/movement.h"
#include "rulebook/rent.h"
#include "table/view/city_dialogs.h"
#include "table/view/message_dialogs.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using enum wire::MoveRequestType;

// One name for the one action that can wait, so `dropWaiting` can cancel the timer whatever the
// action was.
constexpr std::string_view kTimer = "playVirtualPlayerFromServer";

// Answers within a trade or an auction follow quickly, while a roll or a purchase gets the default
// five seconds. These are upper limits, since `playWaiting` may be called sooner.
engine::Seconds delayBefore(MoveType kind) {
    switch (kind) {
        case DONE_REQUEST: return 2.0s;
        case TRADE_ACCEPT_REQUEST:
        case TRADE_DENY_REQUEST:
        case BID_REQUEST:
        case FOLD_REQUEST:
        case BID_QUIT_REQUEST: return 1.0s;
        default: return 5.0s;
    }
}

}  // namespace

ComputerTurns::ComputerTurns(Sitting& sitting, Replay& replay, Bidding& bidding, Trades& trades,
                             Departures& departures)
    : sitting_(sitting),
      replay_(replay),
      bidding_(bidding),
      trades_(trades),
      departures_(departures) {}

void ComputerTurns::announce(const wire::TurnData& action) {
    waiting_ = action;
    sitting_.timers.scheduleOnce(kTimer, delayBefore(action.kind),
                                 [this] { playWaiting(Echo::IfRelay); });
}

void ComputerTurns::playWaiting(Echo echo) {
    // Copied first, because `dropWaiting` empties `waiting_`. Clearing it before playing means
    // that the timer and a direct call cannot play the same action twice.
    const std::optional<wire::TurnData> action = waiting_;
    dropWaiting();
    if (!action) return;
    // A bid names the opener, and the auction outlives an opener who has left.
    const bool isBid = action->kind == BID_REQUEST || action->kind == BID_QUIT_REQUEST;
    // The seat may have left during the delay. Its action is then dropped, and no echo is sent for
    // it.
    if (!isBid && !sitting_.table.state().isPlaying(action->seat)) return;

    // When `isVirtualPlayer` holds, the table is left untouched, but a relay still owes the server
    // the plain echo.
    const auto move = sitting_.roster.isVirtualPlayer() ? plainEcho(*action)
                                                        : playVirtualPlayerFromServer(*action);
    // The turn is already over, so the action is played for its effect and its echo is discarded.
    // A card's walk has just been put on a short timer by `roll`, and is finished here so that the
    // token is in place before the turn passes.
    if (echo == Echo::TooLate) return replay_.finishWalk();
    if (move && sitting_.roster.isRelay()) sitting_.sender.sendData(*move);
}

void ComputerTurns::dropWaiting() {
    waiting_.reset();
    sitting_.timers.unschedule(kTimer);
}

/// A roll or a bid cannot be made up for, so it ends the turn.
void ComputerTurns::echoMissed(const wire::TurnData& action) {
    const bool endsTurn = action.kind == SETPOSITION_REQUEST || action.kind == BID_REQUEST ||
                          action.kind == BID_QUIT_REQUEST;
    // The effect is already in the state, so nothing is replayed. Kinds for which `plainEcho` has
    // no answer, such as a trade offer, send nothing here either.
    auto move = endsTurn ? echoOf(action, DONE_REQUEST) : plainEcho(action);
    if (!move || !sitting_.roster.isRelay()) return;
    // Set after `echoOf`, which clears this field.
    move->spare = action.square;
    sitting_.sender.sendData(*move);
}

std::optional<wire::Move> ComputerTurns::playVirtualPlayerFromServer(const wire::TurnData& action) {
    sitting_.view.stage.breadcrumb("playVirtualPlayerFromServer");
    const int seat = action.seat;
    // The acting seat is taken as the buyer in each trade action below.
    const Offer offer{seat, action.square, action.amount};
    switch (action.kind) {
        case SETPOSITION_REQUEST: return roll(action);
        case TAX_REQUEST: return stopOnSpecialSquare(action);
        case RENT_REQUEST: return payRent(action);
        case AUCTION_REQUEST:
        case BID_REQUEST:
        case BID_QUIT_REQUEST: return bidding_.replay(action);
        case VIRTUAL_TRADE_REQUEST:
            trades_.tradeBetweenComputers(offer);
            // Returns here because `plainEcho` would repeat the request's own type, and this trade
            // is answered with TRADE_DONE_REQUEST.
            return echoOf(action, TRADE_DONE_REQUEST);

        case BUY_REQUEST: buy(seat, action.square); break;
        // Mortgage, redeem and sell find their city in `index`, whereas buy and build find it in
        // `square`.
        case MORTGAGE_REQUEST: mortgage(seat, action.index); break;
        case REDEEM_REQUEST: redeem(seat, action.index); break;
        case BUILD_REQUEST: build(seat, action.square, action.count); break;
        case SELL_REQUEST: sell(seat, action.index, action.count); break;
        case TRADE_REQUEST: trades_.receiveOffer(offer); break;
        case TRADE_DENY_REQUEST: trades_.deny(); break;
        case TRADE_ACCEPT_REQUEST:
            trades_.accept(offer, action.count == wire::kAcceptedSilently);
            break;
        case GIVE_UP_REQUEST: departures_.computerGivesUp(seat); break;
        default: break;
    }
    // Reached even when the banker refused the action, so a purchase that fails still gets its
    // echo and the server can go on.
    return plainEcho(action);
}

std::optional<wire::Move> ComputerTurns::plainEcho(const wire::TurnData& action) const {
    switch (action.kind) {
        case TRADE_ACCEPT_REQUEST:
            // A silent acceptance is reported as a finished trade. One that is shown falls through
            // to the kinds without an echo.
            if (action.count == wire::kAcceptedSilently) return echoOf(action, TRADE_DONE_REQUEST);
            [[fallthrough]];
        case TRADE_REQUEST:
        case TRADE_DENY_REQUEST:
        case AUCTION_REQUEST:
        case BID_REQUEST:
        case BID_QUIT_REQUEST:
        case FOLD_REQUEST:
        case GIVE_UP_REQUEST: return std::nullopt;
        default: return echoOf(action, action.kind);
    }
}

wire::Move ComputerTurns::echoOf(const wire::TurnData& action, MoveType type) const {
    wire::Move echo = sitting_.sender.about(action.seat, type, action.square);
    // A dice sum equal to a marker constant is replaced with `kUnused`, so that the echo does not
    // carry a marker value in that field.
    const bool looksLikeMarker =
        action.diceSum == wire::BACKGROUND_MARKER || action.diceSum == wire::FOREGROUND_MARKER;
    echo.colour = action.colour;
    echo.die1 = action.die1;
    echo.die2 = action.die2;
    echo.diceSum = looksLikeMarker ? wire::kUnused : action.diceSum;
    // The names differ between the two records: `index` travels as `bidIndex`, and `count` as
    // `propertyCount`.
    echo.bidIndex = action.index;
    echo.propertyCount = action.count;
    echo.spare = 0;
    echo.nextBidIndex = 0;
    return echo;
}

/// A walk is steered here, a card's as well as a roll, since a seat may have left after the
/// server made it.
wire::Move ComputerTurns::roll(const wire::TurnData& action) {
    // Read before the walk starts. With a delay of zero `Replay::walk` moves the token at once,
    // and the landing square below must be counted from the old position.
    const int from = sitting_.table.player(action.seat).square();
    const rulebook::Cities& cities = sitting_.table.state().cities;
    wire::TurnData walk = action;
    const bool byCard = action.count == wire::kMoveWithoutDice;
    if (byCard) {
        // For a card, `diceSum` is not a number of steps but what `destinationOf` needs to find
        // the target, so it is turned into steps here.
        walk.diceSum =
            rulebook::stepsBetween(from, rulebook::destinationOf(cities, from, action.diceSum));
    } else {
        // The second die is worked out from the sum: a first die of 3 and a sum of 8 give the pair
        // 3 and 5.
        const rulebook::Roll steered = rulebook::steer(
            cities, from, {action.die1, action.diceSum - action.die1}, sitting_.context.random);
        // The server's dice are kept when the total is unchanged. Otherwise both dice and the sum
        // are replaced together, so that the faces shown, the steps walked and the echo agree.
        if (steered.total() != action.diceSum) {
            walk.die1 = steered.die1;
            walk.die2 = steered.die2;
            walk.diceSum = steered.total();
        }
        sitting_.play.banker.showRoll({walk.die1, walk.die2});
    }
    replay_.walk(action.seat, walk.diceSum, byCard ? 0.1s : 0s);

    walk.square = rulebook::checkIfPositionIsGreater35(from + walk.diceSum);
    // By now `diceSum` holds the steps of a card's walk, which are no dice total, so the echo
    // leaves the field unused. This must follow the two uses of the steps above.
    if (byCard) walk.diceSum = wire::kUnused;
    wire::Move echo = echoOf(walk, SETPOSITION_REQUEST);
    echo.spare = walk.square;
    return echo;
}

wire::Move ComputerTurns::stopOnSpecialSquare(const wire::TurnData& action) {
    // If the square sends the seat on, the echo becomes a GO_TO_REQUEST with the target in
    // `bidIndex`: a target of 10 gives `bidIndex` 10. Otherwise the action's own index goes back.
    const auto target = replay_.stopOnSpecialSquare(action.seat, action.square, action.diceSum);
    wire::Move echo = echoOf(action, target ? GO_TO_REQUEST : TAX_REQUEST);
    echo.bidIndex = target.value_or(action.index);
    return echo;
}

wire::Move ComputerTurns::payRent(const wire::TurnData& action) {
    // The rent comes from this device's table and not from the action, so the echo tells the
    // server what was charged.
    int rent = rulebook::rentOf(sitting_.table.state().cities, action.square);
    if (!replay_.payRent(action.seat, action.square, rent)) rent = 0;
    wire::Move echo = echoOf(action, RENT_REQUEST);
    // Checked after the payment. A seat now in debt keeps the balance that `about` put in the
    // amount; for any other seat the amount is the rent as a debit, which is zero if none was
    // owed.
    if (!sitting_.table.player(action.seat).inDebt()) echo.amount = {.debit = true, .value = rent};
    return echo;
}

void ComputerTurns::buy(int seat, int square) {
    if (!sitting_.play.banker.buy(seat, square, rulebook::Funds::Trusted)) return;
    sitting_.announce(seat, " has bought ", square);
    table::renderBoughtCard(sitting_.view.stage, square, sitting_.table.city(square), seat,
                            table::Acquisition::Purchase);
    sitting_.dismissAfter(1.5s, table::Tag::BuyDialog);
}

void ComputerTurns::mortgage(int seat, int square) {
    if (!sitting_.play.banker.mortgage(seat, square)) return;
    table::renderVirtualPlayerMortgageLayout(sitting_.view.stage, seat);
}

void ComputerTurns::redeem(int seat, int square) {
    sitting_.play.banker.redeemFor(seat, square,
                                   rulebook::redeemPrice(sitting_.table.city(square)));
}

/// The server's seats pay for a hotel as for four houses.
void ComputerTurns::build(int seat, int square, int count) {
    // Three houses at 50 each cost 150.
    const int price = count * sitting_.table.city(square).costOfEachHouse;
    sitting_.play.banker.buildFor(seat, square, count, price);
}

/// A server is to sell one building at a time, and pays for no more.
void ComputerTurns::sell(int seat, int square, int count) {
    const int refund = rulebook::sellRefund(sitting_.table.city(square), 1);
    sitting_.play.banker.sellFor(seat, square, count, refund);
}

}  // namespace online
