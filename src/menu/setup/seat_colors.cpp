/*
 * Works out which colour each seat plays, as numbers from 0 to 3, and names the pictures that show
 * them.
 */
#include "menu/setup/seat_colors.h"

#include <fmt/core.h>

#include <algorithm>

namespace menu {

std::vector<int> virtualPlayerSequence(int playerColor, int seats) {
    const int step = seats == 2 ? 2 : 1;
    std::vector<int> colors(seats);
    for (int seat = 0; seat < seats; ++seat) {
        // The colours wrap around: player colour 3 gives {3, 1} for two seats, and colour 2 gives
        // {2, 3, 0} for three.
        colors[seat] = (playerColor + seat * step) % kColorCount;
    }
    return colors;
}

void takeColor(std::vector<int>& seatColors, int seat, int color) {
    const int former = seatColors.at(seat);
    std::replace(seatColors.begin(), seatColors.end(), color, former);
    seatColors.at(seat) = color;
}

std::string colorButtonPicture(int color) {
    return fmt::format("select_Game_User{}.png", color + 1);
}

std::string colorMarkerPicture(int color) {
    return fmt::format("Game_User{}_selected_single.png", color + 1);
}

}  // namespace menu
