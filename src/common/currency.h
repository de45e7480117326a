#pragma once

#include <string>
#include <string_view>

namespace common {

/// The sign of a board's money; empty for an unknown board.
std::string_view currencySymbol(int board);

/// Language texts carry "₹" where the currency goes. Replaces the first.
std::string withCurrency(std::string text, std::string_view symbol);

/// `a` followed by `b`: the currency's sign before an amount.
std::string stringConcate(std::string_view a, std::string_view b);

/// A compact amount: 999, 1.5K, 50K, 1.3M.
std::string suffixNumber(int amount);

}  // namespace common
