#include "server/game/referee.h"

#include <algorithm>

#include "rulebook/holdings.h"
#include "rulebook/movement.h"
#include "rulebook/rent.h"
#include "rulebook/special_squares.h"

namespace server {

using enum wire::MoveRequestType;
using rulebook::computer::TradeOffer;

namespace {

constexpr int kLeastRoll = 2;
constexpr int kMostRoll = 12;

}  // namespace

Action actionOf(const wire::Move& move) {
    const bool opensAuction = move.type == AUCTION_REQUEST;
    return {.die1 = move.die1,
            .die2 = move.die2,
            .seat = move.seat,
            .square = move.square,
            .kind = move.type,
            .amount = opensAuction ? move.bidIndex : move.amount.value,
            .diceSum = move.diceSum,
            .index = opensAuction ? wire::kUnused : move.bidIndex,
            .count = move.propertyCount};
}

Moment Referee::moment() const {
    if (turn_.auction) return Moment::Auction;
    if (turn_.cardTarget) return Moment::CardWalk;
    if (turn_.freed) return Moment::Freed;
    const int seat = turn_.seat;
    const int at = square();
    if (turn_.landingDue && at == rulebook::kPrisonSquare) {
        return turn_.beganInPrison ? Moment::HeldInPrison : Moment::JustSentToPrison;
    }
    if (!turn_.rolled) return Moment::BeforeRoll;
    if (turn_.landingDue) {
        if (rulebook::isSpecial(at) || rulebook::owesRent(game_, seat, at))
            return Moment::LandingOwed;
        if (rulebook::isProperty(at) && game_.cities[at].isFree()) return Moment::CityOffered;
    }
    return game_.players[seat].inDebt() ? Moment::InDebt : Moment::Settled;
}

bool Referee::apply(const Action& action, Mover mover) {
    const int seat = turn_.seat;
    // An auction outlives an opener who has left; nothing else of the turn does.
    if (!game_.isPlaying(seat) && !turn_.auction) return false;
    if (!allows(moment(), action.kind, mover)) return false;
    switch (action.kind) {
        case SETPOSITION_REQUEST: return walk(action, mover);
        case BUY_REQUEST:
        case RENT_REQUEST:
        case TAX_REQUEST:
        case PRISON_PAY_REQUEST:
        case AUCTION_REQUEST:
            if (!isDueLanding(action) || !land(action)) return false;
            turn_.landingDue = false;
            return true;
        case PRISON_ROLL_REQUEST: return rollInPrison(action);
        case BUILD_REQUEST: return bool(rulebook::build(game_, seat, action.square, action.count));
        case SELL_REQUEST: return bool(rulebook::sell(game_, seat, action.square, action.count));
        case MORTGAGE_REQUEST: return bool(rulebook::mortgage(game_, seat, action.square));
        case REDEEM_REQUEST: return bool(rulebook::redeem(game_, seat, action.square));
        case BID_REQUEST:
        case BID_QUIT_REQUEST: return bid(action);
        case TRADE_REQUEST: return offer(action);
        case TRADE_ACCEPT_REQUEST:
        case TRADE_DENY_REQUEST: return answerOffer(action);
        case VIRTUAL_TRADE_REQUEST:
            return bool(rulebook::trade(game_, seat, action.square, action.amount));
        default: return false;
    }
}

void Referee::settleLanding() {
    const int seat = turn_.seat;
    if (!game_.isPlaying(seat)) return;
    turn_.freed = false;
    // A card's walk ends on a square that no card is on, so this ends.
    while (turn_.cardTarget || turn_.landingDue) {
        if (turn_.cardTarget) {
            const Action walkByCard{.seat = seat,
                                    .square = *turn_.cardTarget,
                                    .kind = SETPOSITION_REQUEST,
                                    .diceSum = rulebook::stepsBetween(square(), *turn_.cardTarget)};
            if (!walk(walkByCard)) turn_.cardTarget.reset();
            continue;
        }
        turn_.landingDue = false;
        if (rulebook::owesRent(game_, seat, square())) {
            land({.seat = seat, .square = square(), .kind = RENT_REQUEST});
        } else if (rulebook::isSpecial(square()) && square() != rulebook::kPrisonSquare) {
            applySquare();
        }
    }
}

int Referee::destinationOf(int steps) const {
    return rulebook::destinationOf(game_.cities, square(), steps);
}

/// A roll that the dice would end on a city out of the game is steered, always to one square.
bool Referee::isPossibleRoll(int steps) const {
    const int steered = rulebook::getNextUnavailableCityIndex(game_.cities, square());
    return (steps >= kLeastRoll && steps <= kMostRoll) ||
           steps == rulebook::stepsBetween(square(), steered);
}

/// The faces that an app shows add up to the roll. A steered roll splits its total in any way.
bool Referee::rollsTo(int die1, int die2, int steps) {
    return die1 >= 1 && die2 >= 1 && die1 + die2 == steps;
}

bool Referee::walk(const Action& action, Mover mover) {
    const int steps = action.diceSum;
    const int from = square();
    if (steps < 1 || action.square != rulebook::checkIfPositionIsGreater35(from + steps)) {
        return false;
    }
    const bool byCard = turn_.cardTarget.has_value();
    if (byCard) {
        const int card = rulebook::stepsBetween(from, *turn_.cardTarget);
        const int end = mover == Mover::Server ? destinationOf(card) : *turn_.cardTarget;
        if (action.square != end) return false;
    } else {
        if (mover == Mover::App && !rollsTo(action.die1, action.die2, steps)) return false;
        // The roll that frees a prisoner moves it by that roll. Any other that the dice would end
        // on a city out of the game is steered, unless the city left during the turn.
        const bool frees = from == rulebook::kPrisonSquare && moment() != Moment::BeforeRoll;
        if (frees ? steps != rulebook::kTotalThatFrees : !isPossibleRoll(steps)) return false;
        if (!frees && !turn_.seatHasLeft && action.square != destinationOf(steps)) return false;
    }
    // A card's walk keeps the total of the roll that drew the card.
    if (!byCard) turn_.diceTotal = steps;
    rulebook::moveToken(game_, turn_.seat, steps);
    turn_.rolled = true;
    turn_.landingDue = true;
    turn_.freed = false;
    turn_.cardTarget.reset();
    return true;
}

bool Referee::isDueLanding(const Action& action) const {
    if (action.square != square()) return false;
    switch (action.kind) {
        case PRISON_PAY_REQUEST: return true;
        // A card is picked by the roll that got there.
        case TAX_REQUEST:
            return rulebook::isSpecial(square()) &&
                   (!rulebook::isCardSquare(square()) || action.diceSum == turn_.diceTotal);
        default: return rulebook::isProperty(square());
    }
}

bool Referee::land(const Action& action) {
    const int seat = turn_.seat;
    const int square = action.square;
    switch (action.kind) {
        case BUY_REQUEST: return bool(rulebook::buy(game_, seat, square));
        case AUCTION_REQUEST: return openAuction(action);
        case RENT_REQUEST:
            if (!rulebook::owesRent(game_, seat, square)) return false;
            rulebook::deductRent(game_, seat, game_.cities[square].owner,
                                 rulebook::rentOf(game_.cities, square));
            return true;
        case TAX_REQUEST:
            if (square != rulebook::kPrisonSquare) {
                applySquare();
                return true;
            }
            // The computer settles the prison as a square whose effect is the fee.
            [[fallthrough]];
        case PRISON_PAY_REQUEST: rulebook::payPrisonFee(game_, seat); return true;
        default: return false;
    }
}

void Referee::applySquare() {
    const rulebook::SquareEffect effect = rulebook::effectOf(square(), turn_.diceTotal);
    rulebook::applyEffect(game_, turn_.seat, effect);
    turn_.cardTarget = effect.moveTo;
}

bool Referee::rollInPrison(const Action& action) {
    const rulebook::Roll roll{action.die1, action.die2};
    if (!rollsTo(roll.die1, roll.die2, action.diceSum) || !isPossibleRoll(roll.total())) {
        return false;
    }
    turn_.freed = rulebook::settlePrisonRoll(game_.players[turn_.seat], roll);
    return true;
}

bool Referee::openAuction(const Action& action) {
    if (!rulebook::isProperty(action.square) || !game_.cities[action.square].isFree()) return false;
    const int money = game_.players[turn_.seat].money;
    // A person only names the least bid, which the app draws. The computer bids at once.
    const bool bids = action.index != wire::kUnused;
    if (!bids && !rulebook::isOpeningMinimum(action.amount, money)) return false;
    auto& auction = turn_.auction.emplace(game_, action.square, turn_.seat, action.amount);
    if (bids) auction.openWithBid(action.amount, money);
    return true;
}

bool Referee::bid(const Action& action) {
    if (!turn_.auction || auctionIsDecided()) return false;
    rulebook::Auction& auction = *turn_.auction;
    if (action.kind == BID_QUIT_REQUEST) {
        auction.quit();
        return true;
    }
    const int money = game_.players[auction.bidder()].money;
    return auction.placeBid(action.amount, money) != rulebook::BidOutcome::TooLow;
}

void Referee::dropBidder() {
    if (!turn_.auction || auctionIsDecided()) return;
    turn_.auction->quit();
}

void Referee::abandonAuction() {
    turn_.auction.reset();
}

bool Referee::auctionIsDecided() const {
    return turn_.auction && turn_.auction->isDecided();
}

rulebook::Bid Referee::sellToHighestBid() {
    if (!turn_.auction) return {};
    const int square = turn_.auction->square();
    const rulebook::Bid best = turn_.auction->highestBid().value_or(rulebook::Bid{});
    turn_.auction.reset();
    return rulebook::buyFor(game_, best.seat, square, best.amount) ? best : rulebook::Bid{};
}

bool Referee::offer(const Action& action) {
    // An app offers no more than its seat has, and nothing while in debt.
    const int money = game_.players[turn_.seat].money;
    if (!rulebook::isProperty(action.square) || action.amount < 0 || action.amount > money) {
        return false;
    }
    const rulebook::struct_city& city = game_.cities[action.square];
    if (!city.isHeld() || city.owner == turn_.seat) return false;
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
    // A prisoner does not move: all that is left of the turn is the fee or the roll. Whoever has
    // neither paid nor rolled the freeing total stays one, also when a turn in prison ran out.
    const bool held = rulebook::isHeldInPrison(game_.players[seat]);
    turn_ = {.seat = seat, .rolled = held, .beganInPrison = held, .landingDue = held};
}

void Referee::retire(int seat) {
    rulebook::retire(game_, seat);
    turn_.seatHasLeft = true;
    if (turn_.offer && !game_.cities[turn_.offer->square].isHeld()) withdrawOffer();
    if (turn_.auction) turn_.auction->withdraw(seat);
}

}  // namespace server
