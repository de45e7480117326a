/*
 * Works out what a stop on a property costs and moves that sum from payer to owner. `owesRent`
 * decides whether anything is due; `rentOf` does not ask this itself.
 */
#include "rulebook/rent.h"

#include <array>

namespace rulebook {
namespace {

/// The airways pair with the electronic company, but that one only with the waterways.
constexpr std::array<Utility, 5> kUtilities{{
    {2, 8, 3500, "railways_msg_lbl"},
    {8, 2, 3500, "roadways_msg_lbl"},
    {6, 13, 4000, "electronic_msg_lbl"},
    {13, 6, 4000, "waterways_msg_lbl"},
    {34, 6, 4000, "airways_msg_lbl"},
}};

}  // namespace

std::optional<Utility> checkForUtilityProperty(int square) {
    for (const Utility& utility : kUtilities) {
        if (utility.square == square) return utility;
    }
    return std::nullopt;
}

int rentOf(const Cities& cities, int square) {
    const struct_city& city = cities.at(square);
    if (const auto utility = checkForUtilityProperty(square)) {
        // The partner is looked up from this square only: an owner of just 6 and 34 earns 4000 on
        // 34, but the plain rent on 6, whose partner is 13.
        return cities[utility->partner].owner == city.owner ? utility->pairRent : city.rent;
    }
    // The number of buildings is the index: 0 gives the bare rent and 4 the hotel's, and `at`
    // throws beyond that.
    const std::array ladder{city.rent, city.rentWithOneHouse, city.rentWithTwoHouse,
                            city.rentWithThreeHouse, city.rentWithHotel};
    return ladder.at(city.property_count);
}

bool owesRent(const GameState& game, int seat, int square) {
    return isProperty(square) && game.cities[square].earnsRent() &&
           game.cities[square].owner != seat;
}

void deductRent(GameState& game, int payer, int owner, int rent) {
    credit(game, payer, -rent);
    credit(game, owner, rent);
}

}  // namespace rulebook
