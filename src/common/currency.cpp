/*
 * Picks currency signs by board number, puts them into texts and shortens amounts for display.
 */
#include "common/currency.h"

#include <fmt/core.h>

#include <array>
#include <cmath>

#include "base/text.h"

namespace common {

std::string_view currencySymbol(int board) {
    constexpr std::array<std::string_view, 6> kSymbols{"$", "₹", "€", "$", "Rp", "$"};
    return board >= 0 && board < std::ssize(kSymbols) ? kSymbols[board] : "";
}

std::string withCurrency(std::string text, std::string_view symbol) {
    return base::stringReplace(std::move(text), "₹", symbol);
}

std::string stringConcate(std::string_view a, std::string_view b) {
    std::string joined(a);
    joined += b;
    return joined;
}

std::string suffixNumber(int amount) {
    // Taken as a double, because the absolute value of the lowest int does not fit an int.
    const double magnitude = std::abs(static_cast<double>(amount));
    if (magnitude < 1000) return std::to_string(amount);
    // Counts the factors of 1000: for 1500 it is 3.18 / 3, cut to 1, and the amount shows as 1.5K.
    // No int reaches 10^12, so three letters suffice.
    const int thousands = static_cast<int>(std::log10(magnitude) / 3);
    const double shown = std::round(magnitude * 10 / std::pow(1000, thousands)) / 10;
    return fmt::format("{}{:g}{}", amount < 0 ? "-" : "", shown, "KMG"[thousands - 1]);
}

}  // namespace common
