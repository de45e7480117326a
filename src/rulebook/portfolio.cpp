/*
 * Filters the board by what a seat may do with each city, and turns the results into lists, counts
 * and yes-or-no answers. The test for one city is `allows`, which `citiesFor` applies either to
 * the whole board or to the seat's `readyToBuild` list; the counts and button tests build mainly
 * on those lists. Nothing here changes the game or compares a price with the seat's money, and
 * each call works its answer out afresh from the state it is given.
 */
#include "rulebook/portfolio.h"

#include <algorithm>

namespace rulebook {
namespace {

template <class Test>
std::vector<int> squaresWhere(const GameState& game, Test test) {
    std::vector<int> squares;
    for (int square = 0; square < kSquareCount; ++square) {
        if (test(game.cities[square])) squares.push_back(square);
    }
    return squares;
}

bool allows(const struct_city& city, int seat, Deal deal) {
    // A trade needs a city that is not the seat's and the other deals need the seat's own, so
    // equal sides mean refusal: own city with Trade gives true == true, another's city with Build
    // gives false == false.
    if ((city.owner == seat) == (deal == Deal::Trade)) return false;
    switch (deal) {
        case Deal::Build: return city.earnsRent() && city.property_count < kHotel;
        case Deal::Sell: return city.earnsRent() && city.property_count > 0;
        case Deal::Mortgage: return city.earnsRent() && city.property_count == 0;
        case Deal::Redeem: return city.isMortgaged();
        case Deal::Trade: return city.isHeld();
    }
    return false;
}

}  // namespace

std::vector<int> citiesHeldBy(const GameState& game, int seat) {
    return squaresWhere(
        game, [=](const struct_city& city) { return city.isHeld() && city.owner == seat; });
}

std::array<int, kColourGroupCount> colorCounts(const GameState& game, int seat) {
    std::array<int, kColourGroupCount> counts{};
    for (const struct_city& city : game.cities) {
        if (!city.isHeld() || city.owner != seat || !formsGroup(city.cityColor)) continue;
        int& count = counts.at(city.cityColor);
        // A full group turns from `kGroupSize` into -1 and stays there; without the first test,
        // one more city of that colour would raise -1 to 0.
        if (count != kCompleteGroup && ++count == kGroupSize) count = kCompleteGroup;
    }
    return counts;
}

bool holdsWholeGroup(const GameState& game, int seat, int colour) {
    return colorCounts(game, seat).at(colour) == kCompleteGroup;
}

std::vector<int> citiesFor(const GameState& game, int seat, Deal deal) {
    if (deal != Deal::Build && deal != Deal::Sell) {
        return squaresWhere(game,
                            [=](const struct_city& city) { return allows(city, seat, deal); });
    }
    // This is a copy in the list's own order, not board order, so dropping squares from it leaves
    // the player's list untouched.
    std::vector<int> squares = game.players.at(seat).readyToBuild;
    std::erase_if(squares, [&](int square) { return !allows(game.cities[square], seat, deal); });
    return squares;
}

bool isOpenTo(const GameState& game, int seat, Deal deal) {
    switch (deal) {
        case Deal::Build: return !game.players.at(seat).readyToBuild.empty();
        case Deal::Sell: return ifCityAvailableForSell(game, seat);
        case Deal::Mortgage:
            // Cities without a building include the mortgaged ones, so the counts differ while one
            // is left to mortgage: 3 against 1 leaves two.
            return getCountOfUndevelopedPropertyByPlayer(game, seat) !=
                   getCountOfMortgagedPropertyByPlayer(game, seat);
        case Deal::Redeem: return getCountOfMortgagedPropertyByPlayer(game, seat) > 0;
        case Deal::Trade: return getCountOfTradeOfProperty(game, seat) > 0;
    }
    return false;
}

int listedValue(const struct_city& city, Deal deal) {
    switch (deal) {
        case Deal::Build: return buildPrice(city, 1);
        case Deal::Sell: return sellRefund(city, 1);
        case Deal::Mortgage: return city.mortgage_value;
        case Deal::Redeem: return redeemPrice(city);
        case Deal::Trade: break;
    }
    return city.price;
}

int getCountOfPropertyOfCurrentplayer(const GameState& game, int seat) {
    return static_cast<int>(citiesHeldBy(game, seat).size());
}

int getCountOfMortgagedPropertyByPlayer(const GameState& game, int seat) {
    return static_cast<int>(citiesFor(game, seat, Deal::Redeem).size());
}

int getcountOfNonMorgageProperty(const GameState& game, int seat) {
    return getCountOfPropertyOfCurrentplayer(game, seat) -
           getCountOfMortgagedPropertyByPlayer(game, seat);
}

int getCountOfUndevelopedPropertyByPlayer(const GameState& game, int seat) {
    return static_cast<int>(std::ranges::count_if(game.cities, [=](const struct_city& city) {
        return city.isHeld() && city.owner == seat && city.property_count == 0;
    }));
}

int getCountOfTradeOfProperty(const GameState& game, int seat) {
    return static_cast<int>(citiesFor(game, seat, Deal::Trade).size());
}

bool ifCityAvailableForSell(const GameState& game, int seat) {
    return !citiesFor(game, seat, Deal::Sell).empty();
}

bool hasUnmortgagedCity(const GameState& game, int seat) {
    return getcountOfNonMorgageProperty(game, seat) > 0;
}

bool isBankrupt(const GameState& game, int seat) {
    // A seat that holds nothing compares 0 with 0, so debt alone makes it bankrupt; one
    // unmortgaged city, built on or not, prevents it.
    return game.players.at(seat).inDebt() && getCountOfPropertyOfCurrentplayer(game, seat) ==
                                                 getCountOfMortgagedPropertyByPlayer(game, seat);
}

}  // namespace rulebook
