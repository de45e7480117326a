/*
 * Parses one country's board out of a text that holds them all, and derives rents, building costs
 * and mortgages from each price. The text is split into boards, squares and fields, each square is
 * completed by setCityValue, and the finished board must pass the game's invariants. The first
 * problem ends the parsing with an error text and no cities.
 */
#include "rulebook/board.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "base/text.h"
#include "rulebook/invariants.h"

namespace rulebook {
namespace {

/// The one utility that is valued like a city.
constexpr int kElectronicSquare = 6;

// Clamps while the value is still 64 bits wide, since narrowing first would lose the true size.
int saturated(std::int64_t value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

/// The decimal number that the field begins with, or 0.
int leadingNumber(const std::string& field) {
    // "12abc" gives 12 and "abc" gives 0, so a field that is not a number is no error here.
    return saturated(std::strtoll(field.c_str(), nullptr, 10));
}

/// A separator at the very end closes the last piece; it does not open another.
std::vector<std::string> pieces(std::string_view text, std::string_view separator) {
    std::vector<std::string> all = base::split(text, separator);
    // Drops one empty piece at most: "a#b#" gives two pieces, and empty ones in the middle stay,
    // so later fields keep their places.
    if (!all.empty() && all.back().empty()) all.pop_back();
    return all;
}

ParsedBoard malformed(std::string error) {
    return {.error = std::move(error)};
}

}  // namespace

struct_city setCityValue(struct_city city, int square) {
    if (isCorner(square)) return city;

    // The price is widened before multiplying, because 200 percent of a large price does not fit
    // an int. Division drops the fraction: 33 percent of 150 is 49.
    const auto percent = [price = std::int64_t{city.price}](int share) {
        return saturated(price * share / 100);
    };
    city.rent = percent(20);
    city.mortgage_value = percent(50);
    // Other utilities cannot be built on, so their house and hotel values stay as they came in.
    if (isUtility(square) && square != kElectronicSquare) return city;

    city.rentWithOneHouse = percent(33);
    city.rentWithTwoHouse = percent(50);
    city.rentWithThreeHouse = percent(70);
    city.rentWithHotel = percent(200);
    city.costOfEachHouse = percent(20);
    city.costOfHotel = kHotel * city.costOfEachHouse;
    return city;
}

ParsedBoard setCitiesArray(std::string_view boardText, int country) {
    const std::vector<std::string> boards = pieces(boardText, "#");
    // Countries count from 0, so the number of boards is itself out of range.
    if (country < 0 || country >= std::ssize(boards)) {
        return malformed(fmt::format("there is no board {}", country));
    }
    const std::vector<std::string> squares = pieces(boards[country], "@");
    if (squares.size() != kSquareCount) {
        return malformed(fmt::format("board {} has {} squares", country, squares.size()));
    }

    Cities cities;
    for (int square = 0; square < kSquareCount; ++square) {
        const std::vector<std::string> fields = pieces(squares[square], ",");
        CityNumbers numbers{};
        // The name takes one field besides the numbers, so an equal count is already one too few.
        // Surplus fields are ignored.
        if (fields.size() <= numbers.size()) {
            return malformed(fmt::format("square {} has only {} fields", square, fields.size()));
        }
        std::transform(fields.begin() + 1, fields.begin() + 1 + numbers.size(), numbers.begin(),
                       leadingNumber);
        cities[square] = setCityValue(cityFrom(fields[0], numbers), square);
    }
    // The check works on a copy of the cities inside a temporary state, so they can still be moved
    // into the result.
    if (auto broken = brokenInvariant(GameState{.cities = cities})) return malformed(*broken);
    return {.cities = std::move(cities)};
}

}  // namespace rulebook
