/*
 * Picks a computer seat's next redemption, building, bid, trade or way out of debt. The functions
 * read the game and return a choice without changing it, so the caller has to carry the choice
 * out. Chance enters only through the generator passed in for bids and trade offers.
 */
#include "rulebook/computer.h"

#include <algorithm>

namespace rulebook::computer {
namespace {

constexpr int kLeastProfit = 150;

int getCityIndexByColor(const GameState& game, int seat, int colour) {
    const std::vector<int>& owned = game.players[seat].ownedCities;
    const auto found = std::find_if(owned.begin(), owned.end(), [&](int square) {
        return game.cities[square].cityColor == colour;
    });
    return found == owned.end() ? kStartSquare : *found;
}

}  // namespace

std::optional<int> cityToRedeem(const GameState& game, int seat) {
    const struct_player& player = game.players.at(seat);
    for (const int square : player.ownedCities) {
        const struct_city& city = game.cities[square];
        // The strict comparison leaves at least one coin, where redeem itself would take the last.
        if (city.isMortgaged() && redeemPrice(city) < player.money) return square;
    }
    return std::nullopt;
}

std::optional<int> cityToBuildOn(const GameState& game, int seat) {
    for (const int square : citiesFor(game, seat, Deal::Build)) {
        if (buildPrice(game.cities[square], 1) < game.players[seat].money) return square;
    }
    return std::nullopt;
}

bool wouldBuy(const GameState& game, int seat, int square) {
    return game.cities.at(square).price < game.players.at(seat).money;
}

int openingBid(int money, base::Random& random) {
    const int ceiling = random.between(10, 500);
    // A seat with less than the drawn ceiling bids from 1 to 5: with 300 coins and a ceiling of
    // 400 it may bid 4. The outer minimum cuts a 5 to 3 for a seat that has only 3.
    return std::min(money, random.between(1, money < ceiling ? 5 : ceiling));
}

int raisedBid(int offer, base::Random& random) {
    return offer + random.between(150, 500);
}

std::optional<TradeOffer> offerFor(const GameState& game, int buyer, int owner,
                                   base::Random& random) {
    const auto buyerHolds = colorCounts(game, buyer);
    const auto ownerHolds = colorCounts(game, owner);
    for (int colour = 0; colour < kColourGroupCount; ++colour) {
        if (ownerHolds[colour] != 1 || buyerHolds[colour] != kGroupSize - 1) continue;

        const int square = getCityIndexByColor(game, owner, colour);
        const int premium = colour == Orange ? random.between(100, 300) : random.between(20, 100);
        const int amount = game.cities[square].price + premium;
        // The first colour that fits decides: if it is too dear, later colours are not tried. At a
        // price of 400 and a premium of 60 the buyer needs at least 461.
        if (amount >= game.players[buyer].money) return std::nullopt;
        return TradeOffer{buyer, square, amount};
    }
    return std::nullopt;
}

bool acceptsOffer(const GameState& game, int square, int amount) {
    const struct_city& city = game.cities.at(square);
    return amount >= city.price + kLeastProfit &&
           !holdsWholeGroup(game, city.owner, city.cityColor);
}

std::optional<DebtStep> nextDebtStep(const GameState& game, int seat) {
    if (!game.players.at(seat).inDebt()) return std::nullopt;
    for (const int square : citiesHeldBy(game, seat)) {
        const struct_city& city = game.cities[square];
        if (city.isMortgaged()) continue;
        // One step per call, to be carried out before asking again. While the debt lasts, a city
        // with two houses yields Sell, Sell and Mortgage, and is then skipped.
        return DebtStep{city.property_count > 0 ? Deal::Sell : Deal::Mortgage, square};
    }
    return std::nullopt;
}

}  // namespace rulebook::computer
