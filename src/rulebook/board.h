#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rulebook/city.h"

namespace rulebook {

constexpr int kCountryCount = 6;

/// The squares of a board, or the reason why there are none.
struct ParsedBoard {
    std::optional<Cities> cities;
    std::string error;
};

/// Reads one country's board. The text is the boards joined by "#", a board is its squares joined
/// by "@", and a square is its name and its `CityNumbers` joined by ",".
ParsedBoard setCitiesArray(std::string_view boardText, int country);

/// Completes a square with the values that follow from its price.
struct_city setCityValue(struct_city city, int square);

}  // namespace rulebook
