#pragma once

#include <optional>

#include "base/random.h"
#include "rulebook/game_state.h"
#include "rulebook/portfolio.h"

/// The choices of a computer seat. It does not plan: each is a fixed rule on money and board.
namespace rulebook::computer {

/// Before the roll: the first mortgaged city that it can redeem and have money left.
std::optional<int> cityToRedeem(const GameState& game, int seat);
/// Before the roll: the first city of a complete group on which it can afford one more building.
std::optional<int> cityToBuildOn(const GameState& game, int seat);

/// It buys what leaves it some money, and auctions the rest.
bool wouldBuy(const GameState& game, int seat, int square);
/// Its first bid in an auction that it opens, never more than it has.
int openingBid(int money, base::Random& random);
/// What it would bid when the least is `offer`. It drops out when it cannot pay that.
int raisedBid(int offer, base::Random& random);
/// Where computer seats bid on among themselves, they stop here instead of at their last coin.
inline int highestBidFor(const struct_city& city) {
    return city.price + city.price / 2;
}

struct TradeOffer {
    int buyer = kNobody;
    int square = 0;
    int amount = 0;

    bool operator==(const TradeOffer&) const = default;
};

/// What `buyer` offers `owner` for the one city that it lacks of a group, if it can pay.
std::optional<TradeOffer> offerFor(const GameState& game, int buyer, int owner,
                                   base::Random& random);
/// Whether the city's owner sells: only at a profit, and never out of a complete group.
bool acceptsOffer(const GameState& game, int square, int amount);

/// Mortgage the city, or sell one of its buildings.
struct DebtStep {
    Deal deal = Deal::Mortgage;
    int square = 0;

    bool operator==(const DebtStep&) const = default;
};

/// The next way to raise money; nothing once the seat is out of debt, or bankrupt.
std::optional<DebtStep> nextDebtStep(const GameState& game, int seat);

}  // namespace rulebook::computer
