#include "server/game/referee.h"

#include <algorithm>

#include "rulebook/holdings.h"
#include "rulebook/movement.h"
#include "rulebook/rent.h"
#include "rulebook/special_squares.h"

namespace server {

using enum wire::MoveRequestType;
using rulebook::computer::TradeOffer;

Action actionOf(const wire::Move& move) {
    const bool opensAuction = move.type == AUCTION_REQUEST;
    return {.die1 = move.die1,
            .die2 = move.die2,
            .seat = move.seat,
            .square = move.square,
            .kind = move.type,
            .amount = opensAuction ? std::max(1, move.bidIndex) : move.amount.value,
            .diceSum = move.diceSum,
            .index = opensAuction ? wire::kUnused : move.bidIndex,
            .count = move.propertyCount};
}

bool Referee::apply(const Action& action) {
    const int seat = turn_.seat;
    const int square = action.square;
    switch (action.kind) {
        case SETPOSITION_REQUEST: return walk(action.diceSum);
        case BUY_REQUEST:
        case RENT_REQUEST:
        case TAX_REQUEST:
        case PRISON_PAY_REQUEST:
        case AUCTION_REQUEST:
            if (turn_.auction || !land(action)) return false;
            turn_.landingDue = false;
            return true;
        case PRISON_ROLL_REQUEST:
            if (!isInPrison()) return false;
            rulebook::settlePrisonRoll(game_.players[seat], {action.die1, action.die2});
            return true;
        case BUILD_REQUEST: return bool(rulebook::build(game_, seat, square, action.count));
        case SELL_REQUEST: return bool(rulebook::sell(game_, seat, square, action.count));
        case MORTGAGE_REQUEST: return bool(rulebook::mortgage(game_, seat, square));
        case REDEEM_REQUEST: return bool(rulebook::redeem(game_, seat, square));
        case BID_REQUEST:
        case BID_QUIT_REQUEST: return bid(action);
        case TRADE_REQUEST: return offer(action);
        case TRADE_ACCEPT_REQUEST:
        case TRADE_DENY_REQUEST: return answerOffer(action);
        case VIRTUAL_TRADE_REQUEST:
            return bool(rulebook::trade(game_, seat, square, action.amount));
        default: return false;
    }
}

bool Referee::walk(int steps) {
    if (steps < 1 || !mayWalk(steps)) return false;
    rulebook::moveToken(game_, turn_.seat, steps);
    turn_.rolled = true;
    turn_.landingDue = true;
    turn_.diceTotal = steps;
    turn_.cardTarget.reset();
    return true;
}

bool Referee::mayWalk(int steps) const {
    if (turn_.cardTarget) {
        const int from = game_.players[turn_.seat].square();
        return steps == rulebook::stepsBetween(from, *turn_.cardTarget);
    }
    return !turn_.rolled || (isInPrison() && steps == rulebook::kTotalThatFrees);
}

void Referee::collectRent() {
    if (owesRent()) {
        apply({.seat = turn_.seat,
               .square = game_.players[turn_.seat].square(),
               .kind = RENT_REQUEST});
    }
}

bool Referee::isInPrison() const {
    return turn_.landingDue && game_.players[turn_.seat].square() == rulebook::kPrisonSquare;
}

bool Referee::owesRent() const {
    const int seat = turn_.seat;
    return turn_.landingDue && rulebook::owesRent(game_, seat, game_.players[seat].square());
}

bool Referee::land(const Action& action) {
    const int seat = turn_.seat;
    const int square = action.square;
    switch (action.kind) {
        case BUY_REQUEST: return bool(rulebook::buy(game_, seat, square));
        case AUCTION_REQUEST: return openAuction(action);
        case PRISON_PAY_REQUEST: rulebook::payPrisonFee(game_, seat); return true;
        case RENT_REQUEST:
            if (!rulebook::owesRent(game_, seat, square)) return false;
            rulebook::deductRent(game_, seat, game_.cities[square].owner,
                                 rulebook::rentOf(game_.cities, square));
            return true;
        default: break;
    }
    if (!rulebook::isSpecial(square)) return false;
    const rulebook::SquareEffect effect = rulebook::effectOf(square, action.diceSum);
    rulebook::applyEffect(game_, seat, effect);
    turn_.cardTarget = effect.moveTo;
    return true;
}

bool Referee::openAuction(const Action& action) {
    if (!rulebook::isProperty(action.square) || !game_.cities[action.square].isFree()) return false;
    auto& auction = turn_.auction.emplace(game_, action.square, turn_.seat, action.amount);

    // A person only names the least bid. The computer bids it at once, and may be outbid by 1.
    if (action.index != wire::kUnused) {
        auction.bid(turn_.seat, action.amount);
        auction.setOffer(action.amount + 1);
        auction.passTurn();
    }
    return true;
}

bool Referee::bid(const Action& action) {
    if (!turn_.auction || auctionIsDecided()) return false;
    rulebook::Auction& auction = *turn_.auction;
    const int bidder = auction.bidder();

    if (action.kind == BID_QUIT_REQUEST || action.amount > game_.players[bidder].money) {
        auction.dropOut(bidder);
    } else if (action.amount >= auction.offer()) {
        auction.bid(bidder, action.amount);
    } else {
        return false;
    }
    auction.passTurn();
    return true;
}

bool Referee::auctionIsDecided() const {
    return turn_.auction && turn_.auction->isDecided();
}

rulebook::Bid Referee::closeAuction() {
    if (!turn_.auction) return {};
    const int square = turn_.auction->square();
    const rulebook::Bid best = turn_.auction->highestBid().value_or(rulebook::Bid{});
    turn_.auction.reset();
    return rulebook::buyFor(game_, best.seat, square, best.amount) ? best : rulebook::Bid{};
}

bool Referee::offer(const Action& action) {
    const rulebook::struct_city& city = game_.cities[action.square];
    if (turn_.auction || !city.isHeld() || city.owner == turn_.seat) return false;
    turn_.offer = TradeOffer{turn_.seat, action.square, action.amount};
    return true;
}

std::optional<int> Referee::askedToSell() const {
    if (!turn_.offer) return std::nullopt;
    return game_.cities[turn_.offer->square].owner;
}

bool Referee::answerOffer(const Action& action) {
    if (turn_.offer != TradeOffer{action.seat, action.square, action.amount}) return false;
    if (action.kind == TRADE_ACCEPT_REQUEST &&
        !rulebook::trade(game_, action.seat, action.square, action.amount)) {
        return false;
    }
    withdrawOffer();
    return true;
}

void Referee::beginTurn(int seat) {
    closeAuction();
    // A prisoner does not move: all that is left of the turn is the fee or the roll. Whoever has
    // neither paid nor rolled the freeing total stays one, also when a turn in prison ran out.
    const bool held = rulebook::isHeldInPrison(game_.players[seat]);
    turn_ = {.seat = seat, .rolled = held, .landingDue = held};
}

void Referee::retire(int seat) {
    rulebook::retire(game_, seat);
    if (turn_.offer && !game_.cities[turn_.offer->square].isHeld()) withdrawOffer();
    if (turn_.auction) turn_.auction->withdraw(seat);
}

}  // namespace server
