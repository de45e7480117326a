#pragma once

#include <algorithm>
#include <string_view>

namespace menu {

/// In characters.
inline constexpr std::size_t kLongestName = 7;
inline constexpr const char* kInvalidNameToast = "Please Enter Valid Name!";

/// A typed name may hold only A to Z and a to z, so it can never contain a separator.
inline bool onlyAlphabetsValidation(std::string_view name) {
    return std::all_of(name.begin(), name.end(), [](char letter) {
        return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    });
}

}  // namespace menu
