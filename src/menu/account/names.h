#pragma once

#include <algorithm>
#include <string_view>

#include "net/wire/names.h"

namespace menu {

/// In characters.
inline constexpr std::size_t kLongestName = wire::kLongestName;
inline constexpr const char* kInvalidNameToast = "Please Enter Valid Name!";

/// A typed name may hold only A to Z and a to z, so it can never contain a separator.
inline bool onlyAlphabetsValidation(std::string_view name) {
    return std::all_of(name.begin(), name.end(), wire::isNameLetter);
}

}  // namespace menu
