#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Reads what the score service answers. None of it is trusted.
namespace menu {

/// The wallet that the service keeps for this device, if the reply holds one.
std::optional<int> readStoredScore(std::string_view body);

struct RankedPlayer {
    std::string name;
    int score = 0;
    std::string picture;
    /// The name of a flag.
    std::string country;
};

struct RankingPage {
    enum class Kind { Players, NotJson, NoPlayerList, EmptyRanking };

    /// No honest page is longer, and drawing a longer one would stall the menu.
    static constexpr std::size_t kMostPlayers = 1000;

    Kind kind = Kind::Players;
    std::vector<RankedPlayer> players;
    /// In the whole ranking.
    int totalPlayers = 0;
};

RankingPage readRankingPage(std::string_view body);

}  // namespace menu
