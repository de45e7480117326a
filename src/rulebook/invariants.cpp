/*
 * Looks for the first contradiction in a game and puts it into words. brokenRecord checks seats
 * and then squares by themselves. brokenInvariant runs it first and only then recomputes the
 * seats' lists from the board and compares them with the stored ones. The helpers return a phrase
 * that completes "seat 2 has" or "square 5 has", or a null pointer when nothing is wrong.
 */
#include "rulebook/invariants.h"

#include <fmt/core.h>

#include <algorithm>

#include "rulebook/holdings.h"

namespace rulebook {
namespace {

/// Keeps every product of a city's values far from overflowing.
constexpr int kCityValueLimit = 10'000'000;

constexpr bool within(int value, int low, int high) {
    return value >= low && value <= high;
}

const char* faultOfValues(const struct_city& city) {
    for (const int value : {city.price, city.rent, city.rentWithOneHouse, city.rentWithTwoHouse,
                            city.rentWithThreeHouse, city.rentWithHotel, city.costOfEachHouse,
                            city.costOfHotel, city.mortgage_value}) {
        if (!within(value, 0, kCityValueLimit)) return "an amount out of range";
    }
    if (!within(city.cityColor, 0, kColourGroupCount - 1)) return "no such colour";
    if (!within(city.direction, 0, kSideCount - 1)) return "no such side";
    // cityFrom can cast any number into the status, so a 7 matches none of the named values and is
    // caught here.
    if (!city.isFree() && !city.isHeld() && !city.isOutOfGame()) return "no such status";
    // The range comes before the status comparison because buildStatusFor takes every count except
    // 0 and 4 for houses, even 7.
    if (!within(city.property_count, 0, kHotel)) return "a building count out of range";
    if (city.build_status != buildStatusFor(city.property_count)) {
        return "a build status that contradicts its buildings";
    }
    return nullptr;
}

const char* faultOfOwnership(const GameState& game, int square) {
    const struct_city& city = game.cities[square];
    if (city.owner != kNobody && !game.isSeat(city.owner)) return "an owner who has no seat";
    if (city.isHeld() && !isProperty(square)) return "an owner, though it cannot be owned";
    // A held city whose owner is kNobody also ends here, since isPlaying is false for -1.
    if (city.isHeld() && !game.isPlaying(city.owner)) return "no owner who is still playing";
    if (city.isFree() && city.owner != kNobody) return "an owner, though it is free";
    // A city out of the game may keep its buildings, because retire leaves them standing.
    if (city.property_count > 0 && (city.isFree() || city.isMortgaged() || isUtility(square))) {
        return "buildings where none can stand";
    }
    return nullptr;
}

const char* faultOfSeat(const struct_player& player) {
    if (player.status != SeatStatus::Playing && !player.isOut()) return "no such status";
    if (!isSquare(player.square())) return "a token off the board";
    if (!within(player.colour, 0, kSeatColourCount - 1)) return "no such colour";
    if (!within(player.money, -kMoneyLimit, kMoneyLimit)) return "money out of range";
    return nullptr;
}

bool sameSquares(const std::vector<int>& one, const std::vector<int>& other) {
    // Order is ignored, because play appends squares as they are acquired while a rebuilt list
    // follows the board. Lengths and duplicates do count: 5, 5 does not match 5, 9.
    return std::is_permutation(one.begin(), one.end(), other.begin(), other.end());
}

}  // namespace

std::optional<std::string> brokenRecord(const GameState& game) {
    if (game.seatCount() > kMaxSeats) return "there are too many seats";
    for (int seat = 0; seat < game.seatCount(); ++seat) {
        if (const char* fault = faultOfSeat(game.players[seat])) {
            return fmt::format("seat {} has {}", seat, fault);
        }
    }
    for (int square = 0; square < kSquareCount; ++square) {
        const char* fault = faultOfValues(game.cities[square]);
        // Ownership is examined only once the status and building count are known to be valid, as
        // its tests rely on both.
        if (!fault) fault = faultOfOwnership(game, square);
        if (fault) return fmt::format("square {} has {}", square, fault);
    }
    return std::nullopt;
}

std::optional<std::string> brokenInvariant(const GameState& game) {
    if (auto broken = brokenRecord(game)) return broken;

    // rebuildLists overwrites the lists it is given, so it works on a copy and the stored ones
    // remain for the comparison.
    GameState recounted = game;
    rebuildLists(recounted);
    for (int seat = 0; seat < game.seatCount(); ++seat) {
        const struct_player& kept = game.players[seat];
        const struct_player& expected = recounted.players[seat];
        if (!sameSquares(kept.ownedCities, expected.ownedCities) ||
            !sameSquares(kept.readyToBuild, expected.readyToBuild)) {
            return fmt::format("the lists of seat {} disagree with the board", seat);
        }
    }
    return std::nullopt;
}

}  // namespace rulebook
