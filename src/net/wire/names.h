#pragma once

#include <cstddef>

namespace wire {

/// A player's name holds only the letters A to Z, in either case, seven at most: the apps let no
/// other be typed, and the server keeps no other.
inline constexpr std::size_t kLongestName = 7;

constexpr bool isNameLetter(char letter) {
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

}  // namespace wire
