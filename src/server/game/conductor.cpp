#include "server/game/conductor.h"

#include <cstdlib>

#include "rulebook/rent.h"
#include "rulebook/special_squares.h"

namespace server {
namespace {

using enum wire::MoveRequestType;

/// A type that no app applies.
constexpr auto kCarrier = TRADE_DONE_REQUEST;

/// Whether `echo` is a sound app's move of the action whose receipt is `receipt`. An app that
/// plays the action writes the receipt's fields, apart from money that its own table shows; an
/// app that only watches the turn out repeats the action, which differs in a few fields.
bool isEchoOf(const wire::Move& echo, const wire::Move& receipt, const Action& action) {
    wire::Move heard = echo;
    heard.senderSeat = receipt.senderSeat;
    heard.allMoney = receipt.allMoney;
    // Only a bid's sum is the action's; the others are what the sender's table shows.
    if (receipt.type != BID_REQUEST) heard.amount = receipt.amount;
    const bool isCardWalk = action.count == wire::kMoveWithoutDice;
    switch (action.kind) {
        case SETPOSITION_REQUEST:
            if (heard.spare == 0) heard.spare = receipt.spare;
            if (isCardWalk && heard.diceSum == action.diceSum) heard.diceSum = receipt.diceSum;
            break;
        case TAX_REQUEST:
            if (heard.type == TAX_REQUEST && heard.bidIndex == action.index) {
                heard.type = receipt.type;
                heard.bidIndex = receipt.bidIndex;
            }
            break;
        case VIRTUAL_TRADE_REQUEST:
            if (heard.type == VIRTUAL_TRADE_REQUEST) heard.type = receipt.type;
            break;
        default: break;
    }
    return heard == receipt;
}

}  // namespace

Conductor::Conductor(Referee& referee, Roster& roster, Announcer& announcer, const Clock& clock,
                     std::uint64_t seed)
    : referee_(referee),
      roster_(roster),
      announcer_(announcer),
      clock_(clock),
      computer_(referee, roster, seed),
      countdowns_(clock),
      lastMove_(clock.now()) {
    // The notice of the start has no room for turn data, so a person goes first.
    beginTurn(roster.relay().value_or(0));
}

void Conductor::relay(std::string_view move, int sender) {
    announcer_.remember(move);
    announce(move, sender, nextAction());
}

bool Conductor::acceptForDrivenBuyer(std::string_view move, Action acceptance) {
    const rulebook::struct_player& buyer = referee_.game().players[acceptance.seat];
    if (acceptance.amount > buyer.money) return false;
    acceptance.colour = buyer.colour;
    acceptance.count = wire::kAcceptedSilently;
    announce(move, acceptance.seat, acceptance);
    return true;
}

bool Conductor::takeEcho(const wire::Move& echo) {
    if (!awaited_ || referee_.auctionIsDecided()) return false;
    if (ruling(awaitedAt_, awaited_->kind, Mover::Relay) != Ruling::Allowed) return false;
    Action action = *awaited_;
    if (action.kind == SETPOSITION_REQUEST && echo.square != action.square) {
        // An app steers the walk anew if a seat has left since, and so does the server. Its dice
        // may split the new total in any way.
        if (echo.square != referee_.destinationOf(action.diceSum)) return false;
        const int from = referee_.game().players[action.seat].square();
        action.diceSum = rulebook::stepsBetween(from, echo.square);
        action.square = echo.square;
        const bool byCard = action.count == wire::kMoveWithoutDice;
        if (!byCard && echo.die1 >= 1 && echo.die2 >= 1 &&
            echo.die1 + echo.die2 == action.diceSum) {
            action.die1 = echo.die1;
            action.die2 = echo.die2;
        }
    }
    if (!isEchoOf(echo, receiptOf(action, echo.senderSeat), action)) return false;
    awaited_ = action;
    stopWaitingAndWalk();
    // Written once the walk is made, so that it carries the money after it.
    const std::string receipt = wire::encodeMove(receiptOf(action, echo.senderSeat));
    action.kind == DONE_REQUEST ? passTurn(receipt) : relay(receipt, action.seat);
    return true;
}

wire::Move Conductor::receiptOf(const Action& action, int relay) const {
    const rulebook::GameState& game = referee_.game();
    const rulebook::struct_player& player = game.players[action.seat];
    wire::Move receipt{.colour = action.colour,
                       .die1 = action.die1,
                       .die2 = action.die2,
                       .seat = action.seat,
                       .square = action.square,
                       .type = action.kind,
                       .senderSeat = relay,
                       .amount = {.value = player.money},
                       .diceSum = action.diceSum,
                       .bidIndex = action.index,
                       .propertyCount = action.count,
                       .spare = 0,
                       .allMoney = rulebook::scores(game),
                       .nextBidIndex = 0};
    // Those are what no app reads as a move's sum.
    if (receipt.diceSum == wire::BACKGROUND_MARKER || receipt.diceSum == wire::FOREGROUND_MARKER)
        receipt.diceSum = wire::kUnused;
    switch (action.kind) {
        case SETPOSITION_REQUEST:
            receipt.spare = action.square;
            if (action.count == wire::kMoveWithoutDice) receipt.diceSum = wire::kUnused;
            break;
        case TAX_REQUEST:
            if (rulebook::isSpecial(action.square)) {
                if (const auto target = rulebook::effectOf(action.square, action.diceSum).moveTo) {
                    receipt.type = GO_TO_REQUEST;
                    receipt.bidIndex = *target;
                }
            }
            break;
        case RENT_REQUEST:
            if (!player.inDebt()) {
                receipt.amount = {.debit = true,
                                  .value = rulebook::rentOf(game.cities, action.square)};
            }
            break;
        case VIRTUAL_TRADE_REQUEST:
        case TRADE_ACCEPT_REQUEST: receipt.type = TRADE_DONE_REQUEST; break;
        case AUCTION_REQUEST:
        case BID_REQUEST:
        case BID_QUIT_REQUEST: {
            const rulebook::Auction& auction = *referee_.turn().auction;
            const int opener = auction.seatAt(0);
            receipt.type = BID_REQUEST;
            receipt.seat = opener;
            receipt.square = auction.square();
            receipt.amount = {.value = action.kind == AUCTION_REQUEST ? 0 : action.amount};
            receipt.propertyCount = auction.bidder();
            receipt.nextBidIndex = auction.bidTurnIndex();
            receipt.spare = game.players[opener].square();
            break;
        }
        default: break;
    }
    return receipt;
}

/// Every app is told of a move with the server's figures for what the rules decided: the sum
/// that a rent, a tax, a fee, a building, a sale or a redemption moved, the money of its seat and
/// of every seat after it, and the next bidder. What is the sender's to choose (squares, dice, an
/// offer or a bid) has been judged already and stays as it came.
std::string Conductor::told(const wire::Move& move, std::optional<int> moneyBefore) const {
    const rulebook::GameState& game = referee_.game();
    wire::Move told = move;
    told.allMoney = rulebook::scores(game);
    const int money = game.players[move.seat].money;
    const int change = money - moneyBefore.value_or(money);
    const wire::Amount charge{.debit = change < 0, .value = std::abs(change)};
    const wire::Amount held{.value = money};
    switch (move.type) {
        case RENT_REQUEST:
        case BUILD_REQUEST:
        case SELL_REQUEST:
        case PRISON_PAY_REQUEST: told.amount = charge; break;
        case REDEEM_REQUEST: told.amount = {.value = charge.value}; break;
        case TAX_REQUEST:
            told.amount = rulebook::effectOf(move.square, move.diceSum).moveTo ? held : charge;
            break;
        case SETPOSITION_REQUEST: told.spare = move.square; [[fallthrough]];
        case BUY_REQUEST:
        case MORTGAGE_REQUEST:
        case AUCTION_REQUEST:
        case PRISON_ROLL_REQUEST:
        case DONE_REQUEST:
        case TURN_TIMEOUT_REQUEST: told.amount = held; break;
        case BID_REQUEST:
        case BID_QUIT_REQUEST:
            if (const auto& auction = referee_.turn().auction) {
                told.propertyCount = auction->bidder();
                told.nextBidIndex = auction->bidTurnIndex();
            }
            break;
        default: break;
    }
    return wire::encodeMove(told);
}

void Conductor::proceed() {
    if (const auto action = nextAction()) {
        announce(wire::encodeMove(announcer_.ownMove(kCarrier)), action->seat, action);
    }
}

void Conductor::stopWaitingAndWalk() {
    if (awaited_ && awaited_->kind == SETPOSITION_REQUEST) referee_.apply(*awaited_, Mover::Server);
    awaited_.reset();
}

void Conductor::closeAuction(const std::optional<wire::Move>& fold) {
    const auto& auction = referee_.turn().auction;
    if (!auction) return;
    wire::Move outcome = fold.value_or(announcer_.ownMove(FOLD_REQUEST));
    outcome.square = auction->square();
    outcome.bidIndex = 0;

    stopWaitingAndWalk();
    const rulebook::Bid sale = referee_.sellToHighestBid();
    outcome.die1 = sale.amount;
    outcome.amount = {.value = sale.seat};
    outcome.allMoney = rulebook::scores(referee_.game());
    const std::string text = wire::encodeMove(outcome);
    if (referee_.game().isPlaying(referee_.turn().seat)) return relay(text, outcome.seat);
    // An opener who left during its auction has nothing more to do.
    announcer_.remember(text);
    announcer_.relay(text, outcome.seat);
    passTurn("");
}

void Conductor::passTurn(std::string_view move) {
    const int seat = referee_.turn().seat;
    stopWaitingAndWalk();
    referee_.settleLanding();
    referee_.sellToHighestBid();
    // The move tells the money as the landing and the sale have left it.
    const auto decoded = wire::decodeMove(move, roster_.size());
    const std::string text = decoded ? told(*decoded) : std::string(move);
    beginTurn(rulebook::nextPlayingSeat(referee_.game(), seat));
    relay(text, seat);
}

void Conductor::restartTurn() {
    const int seat = referee_.turn().seat;
    const std::string done = wire::encodeMove(announcer_.ownMove(DONE_REQUEST));
    if (referee_.turn().rolled) return passTurn(done);

    awaited_.reset();
    beginTurn(seat);
    relay(done, seat);
}

void Conductor::beginTurn(int seat) {
    roster_.seatReturners();
    referee_.beginTurn(seat);
    computer_.beginTurn();
    countdowns_.beginTurn();
    drivesTurn_ = roster_.isDriven(seat);
}

std::optional<Action> Conductor::nextAction() {
    // Those who have come back watch the turn out, which the server then plays without echoes.
    if (awaited_ || !(roster_.relay() || roster_.anyoneReturning())) return std::nullopt;

    const Turn& turn = referee_.turn();
    if (turn.auction) {
        const rulebook::Auction& auction = *turn.auction;
        if (referee_.auctionIsDecided() || !roster_.isDriven(auction.bidder())) return std::nullopt;
        // A bidder taken over late, whose time ran out while its app was still to bid. Before the
        // opener's bid a time-out would end the turn, which turn data cannot, so it bids.
        const bool timeIsUp =
            countdowns_.bidHasRunOut(auction.bidTurnIndex()) && !auction.endsUnsoldOnTimeOut();
        return computer_.bid(auction, timeIsUp);
    }
    if (const auto owner = referee_.askedToSell()) {
        if (!roster_.isDriven(*owner)) return std::nullopt;
        if (!drivesTurn_) return computer_.answer(*turn.offer);
        referee_.withdrawOffer();
    }
    if (!drivesTurn_) return std::nullopt;
    return computer_.nextStep();
}

void Conductor::announce(std::string_view move, int sender, const std::optional<Action>& action,
                         bool isMove) {
    if (isMove || action) restartClock();
    announcer_.relay(move, sender, action);
    if (action) {
        const Moment at = referee_.moment();
        if (action->kind != SETPOSITION_REQUEST) referee_.apply(*action, Mover::Server);
        if (getsEchoed(*action)) {
            awaited_ = action;
            awaitedAt_ = at;
        }
    }
    countdowns_.follow(referee_.turn());
}

/// An action that leaves the next word to a person is followed by that person's move instead.
bool Conductor::getsEchoed(const Action& action) const {
    if (const auto& auction = referee_.turn().auction) {
        return referee_.auctionIsDecided() || roster_.isDriven(auction->bidder());
    }
    return drivesTurn_ && action.kind != TRADE_REQUEST;
}

}  // namespace server
