/*
 * Lays out one leaderboard row at fixed places: rank and picture on the left, name above country
 * in the middle, score and coin on the right. The name is cut, repaired and put in capitals before
 * it is shown.
 */
#include "menu/scores/ranking_row.h"

#include <fmt/core.h>

#include "base/text.h"
#include "common/currency.h"
#include "menu/account/names.h"

namespace menu {

namespace {

constexpr int kRanksWithBadge = 5;
constexpr float kMiddle = kRankingRow.height / 2;

std::string shownName(const std::string& name) {
    // One character may carry any number of accents, so the bytes are limited too.
    constexpr std::size_t kMostBytes = 256;
    // Cutting at 256 bytes can split a character, so validUtf8 has to run after substr.
    std::string shown =
        base::shorten(base::validUtf8(name.substr(0, kMostBytes)), kLongestName, kLongestName);
    for (char& letter : shown) {
        // The bytes of letters beyond ASCII lie outside this range and stay as they are, so such
        // letters keep their case.
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    }
    return shown;
}

void addRank(engine::Node& row, int rank) {
    const Vec2 place{32, kMiddle};
    const bool badged = rank <= kRanksWithBadge;
    // Ranks 1 to 5 use Rankbtn0.png to Rankbtn4.png.
    if (badged) addPicture(row, fmt::format("Rankbtn{}.png", rank - 1), place, {44, 44});

    auto style = textStyle(badged ? 22 : 20);
    style.font = engine::Font::Marker;
    auto& number = Utilities::addtitleLabel(row, std::to_string(rank), style, place);
    if (number.text().size() > 3) number.setScale(0.7f);
}

}  // namespace

void fillRankingRow(common::Context& context, engine::Node& row, int rank,
                    const RankedPlayer& player, const Countries& countries) {
    Utilities::addPanel(row, "SettingBg.png", kRankingRow.center(), kRankingRow);
    addRank(row, rank);

    const Vec2 picture{86, kMiddle};
    addPlayerPicture(context, row, player.picture, picture, 48);
    if (rank == 1) addPicture(row, "LeaderCrown.png", picture + Vec2{17, 19}, {26, 26});

    // One index serves both the flag and the name below, so the two match.
    const int country = countries.withFlag(player.country);
    addLeftLabel(row, shownName(player.name), textStyle(19), {120, kMiddle + 11}, {136, 28});
    Utilities::addFlag(row, Countries::flag(country), {131, kMiddle - 13}, {22, 16});
    addLeftLabel(row, countries.name(country), textStyle(13, kMuted), {148, kMiddle - 13},
                 {180, 18});

    // Anchored at its right edge, a long score grows towards the name and not into the coin.
    Utilities::addtitleLabel(row, common::suffixNumber(player.score), textStyle(19),
                             {326, kMiddle + 11}, {70, 28})
        .setAnchor(engine::anchor::kRight);
    addPicture(row, "CoinStack.png", {346, kMiddle + 11}, {28, 28});
}

}  // namespace menu
