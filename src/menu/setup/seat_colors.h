#pragma once

#include <string>
#include <vector>

namespace menu {

inline constexpr int kColorCount = 4;

/// The colours of a game against the computer, the player's first. Two seats sit opposite.
std::vector<int> virtualPlayerSequence(int playerColor, int seats);

/// Gives a seat a colour. The seat that held it gets this seat's old one, so no two are alike.
void takeColor(std::vector<int>& seatColors, int seat, int color);

std::string colorButtonPicture(int color);
std::string colorMarkerPicture(int color);

}  // namespace menu
