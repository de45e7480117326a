/*
 * Turns reply bodies from the score service into plain values, checking that scores and totals are
 * numbers before using them. A ranking reply is sorted into one of four kinds, so the caller can
 * tell unreadable text, a missing list and an empty ranking apart.
 */
#include "menu/scores/score_replies.h"

#include "net/wire/json.h"

namespace menu {

namespace {

constexpr int kDeviceKnown = 1;

RankedPlayer readPlayer(const wire::JsonValue& player) {
    const auto score = player["playerscore"];
    return {.name = player.getJSONString("playername"),
            .score = score.isNumber() ? score.integer() : 0,
            .picture = player.getJSONString("playerimageurl"),
            .country = player.getJSONString("playercountry")};
}

}  // namespace

std::optional<int> readStoredScore(std::string_view body) {
    const wire::JsonDocument document(body);
    const auto reply = document.anyCase();
    const auto players = reply.elements("PlayerList");
    // players.back() needs at least one entry, so an empty list is ruled out first.
    if (reply.getJSONInt("status") != kDeviceKnown || players.empty()) return std::nullopt;

    const auto score = players.back()["playerscore"];
    return score.isNumber() ? std::optional(score.integer()) : std::nullopt;
}

RankingPage readRankingPage(std::string_view body) {
    using Kind = RankingPage::Kind;
    const wire::JsonDocument document(body);
    if (!document.exists()) return {.kind = Kind::NotJson};

    const auto reply = document.anyCase();
    const auto total = reply["TotalPlayers"];
    // Tested before the list, so a total of 0 counts as an empty ranking even where the reply has
    // no list.
    if (total.isNumber() && total.integer() == 0) return {.kind = Kind::EmptyRanking};
    if (!reply["players"].isArray()) return {.kind = Kind::NoPlayerList};

    RankingPage page;
    for (const auto& player : reply.elements("players")) {
        if (page.players.size() == RankingPage::kMostPlayers) break;
        if (player.isObject()) page.players.push_back(readPlayer(player));
    }
    // Without a total, the number of players kept stands in for it: 12 players give 12, none gives
    // 0 and so an empty ranking.
    page.totalPlayers = total.isNumber() ? total.integer() : static_cast<int>(page.players.size());
    if (page.totalPlayers == 0) page.kind = Kind::EmptyRanking;
    return page;
}

}  // namespace menu
