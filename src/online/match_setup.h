#pragma once

#include <string>
#include <vector>

#include "rulebook/city.h"

namespace online {

/// Who sits at one seat.
struct Member {
    std::string id;
    std::string name;
    std::string picture;
    std::string flag;
    int colour = 0;
    bool computer = false;
    /// False for a seat that left before this device rejoined.
    bool playing = true;
    int coins = 0;
    int gamesPlayed = 0;
    int gamesWon = 0;
};

struct MatchSetup {
    /// In seat order.
    std::vector<Member> members;
    int localSeat = 0;
    /// The country, and its squares from `table::loadBoard`.
    int board = 0;
    rulebook::Cities cities;
};

}  // namespace online
