#pragma once

#include <string>

namespace wire {
class JsonValue;
}

namespace server {

/// What other players may know of somebody. It holds no secret, so none can leak from it.
struct Profile {
    std::string id;
    std::string name;
    std::string picture;
    std::string country;
    std::string socialId;
    int coins = 0;
    int gamesPlayed = 0;
    int gamesWon = 0;
    int colour = 0;
    bool isComputer = false;
};

/// The profile in a login or in a request for a computer player, cut to size and without an id.
/// Of the name only the letters A to Z are kept, seven at most.
Profile readProfile(const wire::JsonValue& request);

}  // namespace server
