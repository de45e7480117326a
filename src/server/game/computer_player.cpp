#include "server/game/computer_player.h"

#include <algorithm>
#include <utility>

#include "rulebook/holdings.h"
#include "rulebook/movement.h"
#include "rulebook/rent.h"

namespace server {
namespace {

using enum wire::MoveRequestType;
namespace choices = rulebook::computer;

/// The apps show each step for five seconds and end any turn after a minute.
constexpr int kStepsInATurn = 9;
/// A person is asked for the same city only every so many turns, on average.
constexpr int kTurnsBetweenOffers = 3;

bool canPayDebt(rulebook::GameState game, int seat) {
    while (const auto step = choices::nextDebtStep(game, seat)) {
        const bool raised = step->deal == rulebook::Deal::Sell
                                ? bool(rulebook::sell(game, seat, step->square, 1))
                                : bool(rulebook::mortgage(game, seat, step->square));
        if (!raised) break;
    }
    return !game.players[seat].inDebt();
}

}  // namespace

Action ComputerPlayer::nextStep() {
    const bool timeIsUp = ++progress_.steps > kStepsInATurn;
    if (const auto landing = settleLanding()) return *landing;
    // A debt is paid off or given up before the turn can end, however long it has taken.
    if (player().inDebt()) {
        return canPayDebt(game(), seat()) ? raiseMoney() : action(GIVE_UP_REQUEST);
    }
    if (timeIsUp) return action(DONE_REQUEST);
    if (!referee_.turn().rolled) return prepareOrRoll();

    // An offer comes last, because a person may let the turn run out over it.
    return proposeTrade().value_or(action(DONE_REQUEST));
}

std::optional<Action> ComputerPlayer::settleLanding() {
    const Turn& turn = referee_.turn();
    const int square = player().square();
    if (turn.cardTarget) {
        // The card's walk is steered like a roll, away from a city that is out of the game.
        const int end = referee_.destinationOf(rulebook::stepsBetween(square, *turn.cardTarget));
        Action walk = action(SETPOSITION_REQUEST, end);
        walk.diceSum = rulebook::stepsBetween(square, end);
        walk.count = wire::kMoveWithoutDice;
        if (walk.diceSum > 0) return walk;
    }
    if (!turn.landingDue) return std::nullopt;

    if (rulebook::isSpecial(square)) {
        Action tax = action(TAX_REQUEST, square);
        tax.diceSum = turn.diceTotal;
        return tax;
    }
    if (rulebook::owesRent(game(), seat(), square)) return action(RENT_REQUEST, square);
    if (!game().cities[square].isFree() || player().money < 1) return std::nullopt;
    if (choices::wouldBuy(game(), seat(), square)) return action(BUY_REQUEST, square);

    Action auction = action(AUCTION_REQUEST, square, choices::openingBid(player().money, random_));
    auction.index = 0;
    return auction;
}

Action ComputerPlayer::raiseMoney() const {
    const auto step = choices::nextDebtStep(game(), seat());
    if (!step) return action(GIVE_UP_REQUEST);
    return dealOn(step->deal == rulebook::Deal::Sell ? SELL_REQUEST : MORTGAGE_REQUEST,
                  step->square);
}

Action ComputerPlayer::prepareOrRoll() {
    if (!std::exchange(progress_.redeemed, true)) {
        if (const auto city = choices::cityToRedeem(game(), seat()))
            return dealOn(REDEEM_REQUEST, *city);
    }
    if (!std::exchange(progress_.built, true)) {
        if (const auto city = choices::cityToBuildOn(game(), seat()))
            return dealOn(BUILD_REQUEST, *city);
    }

    const int from = player().square();
    const auto dice = rulebook::steer(game().cities, from, rulebook::rollDice(random_), random_);
    Action roll =
        action(SETPOSITION_REQUEST, rulebook::checkIfPositionIsGreater35(from + dice.total()));
    roll.die1 = dice.die1;
    roll.die2 = dice.die2;
    roll.diceSum = dice.total();
    return roll;
}

/// Nobody trades in the name of a person who is away.
std::optional<Action> ComputerPlayer::proposeTrade() {
    if (std::exchange(progress_.offered, true) || roster_.isAway(seat())) return std::nullopt;
    for (const int owner : rulebook::playingSeats(game())) {
        if (owner == seat() || roster_.isAway(owner)) continue;
        const auto offer = choices::offerFor(game(), seat(), owner, random_);
        if (!offer) continue;

        if (roster_.isComputer(owner))
            return action(VIRTUAL_TRADE_REQUEST, offer->square, offer->amount);
        if (random_.between(1, kTurnsBetweenOffers) == 1) {
            return action(TRADE_REQUEST, offer->square, offer->amount);
        }
    }
    return std::nullopt;
}

Action ComputerPlayer::bid(const rulebook::Auction& auction, bool timeIsUp) {
    const int raised = choices::raisedBid(auction.offer(), random_);
    const int limit = std::min(game().players[auction.bidder()].money,
                               choices::highestBidFor(game().cities[auction.square()]));
    Action step = raised <= limit && !timeIsUp
                      ? action(BID_REQUEST, auction.square(), raised)
                      : action(BID_QUIT_REQUEST, auction.square(), auction.offer());
    if (timeIsUp) step.die1 = wire::kBidTimeOutDie;
    step.index = auction.bidTurnIndex();
    return step;
}

Action ComputerPlayer::answer(const choices::TradeOffer& offer) const {
    const bool sells = roster_.isComputer(game().cities[offer.square].owner) &&
                       offer.amount <= player().money &&
                       choices::acceptsOffer(game(), offer.square, offer.amount);
    return action(sells ? TRADE_ACCEPT_REQUEST : TRADE_DENY_REQUEST, offer.square, offer.amount);
}

Action ComputerPlayer::action(wire::MoveRequestType kind, int square, int amount) const {
    return {.colour = player().colour,
            .seat = seat(),
            .square = square,
            .kind = kind,
            .amount = amount};
}

/// The apps read the city from `square` for some deals and from `index` for others.
Action ComputerPlayer::dealOn(wire::MoveRequestType kind, int square) const {
    Action deal = action(kind, square);
    deal.index = square;
    if (kind == BUILD_REQUEST || kind == SELL_REQUEST) deal.count = 1;
    return deal;
}

}  // namespace server
