/*
 * Shows one seat's record as a card: a coloured header with the name, then a column of rows. The
 * texts are worked out first into `rows`, whose length also sets the card's height, and a loop
 * then turns each pair into a panel with a title on the left and a value on the right. The figures
 * are read once, so an open card does not follow later changes.
 */
#include "table/view/player_card.h"

#include <array>
#include <cstdint>
#include <utility>

#include <fmt/core.h>

#include "base/text.h"
#include "common/dialog.h"
#include "common/remote_sprite.h"
#include "table/view/style.h"

namespace table {

void playerInfoLayout(const Stage& stage, int seat) {
    using common::Dialog;
    namespace Utilities = common::Utilities;
    constexpr engine::Size kRow{328, 50};
    constexpr float kRowPitch = 58;
    constexpr float kRowsTop = Dialog::kBandHeight + 18;
    constexpr engine::TextStyle kRowStyle{.size = 22, .font = engine::Font::Marker};

    stage.breadcrumb("playerInfoLayout");
    const SeatLook& look = stage.seat(seat);
    // Widened before the multiplication, so that a large number of wins times 100 cannot overflow
    // an int. The division drops the fraction: 3 wins in 7 games give 300 / 7 = 42. With no games
    // played the rate is 0, which avoids dividing by zero.
    const std::int64_t winRate =
        look.gamesPlayed == 0 ? 0 : std::int64_t{look.gamesWon} * 100 / look.gamesPlayed;
    const std::array<std::pair<const char*, std::string>, 5> rows{{
        {"Coin", std::to_string(look.coins)},
        {"Game Won", fmt::format("{}  /  {}", look.gamesWon, look.gamesPlayed)},
        {"Win Rate", fmt::format("{} %", winRate)},
        {"House Build", ""},
        {"Hotel Build", ""},
    }};

    const Dialog dialog(stage.scene(), {.tag = Tag::PlayerCard,
                                        .z = z::kPlayerCard,
                                        .size = {372, kRowsTop + rows.size() * kRowPitch + 14},
                                        .panel = "cardBox.png",
                                        .band = "colorButtonnew.png",
                                        .bandColor = brightColour(look.colour)});
    engine::Node& body = dialog.body();
    body.setTag(Tag::PlayerCardPanel);
    // A picture given as an address is left out, and the header then holds just the name.
    if (!common::isPictureAddress(look.picture)) {
        Utilities::addAvatar(body, look.picture, dialog.at(-142, Dialog::kBandHeight / 2), 46);
    }
    Utilities::addtitleLabel(
        body, base::upperCase(look.name),
        {.size = 26, .color = common::palette::kNavy, .font = engine::Font::Marker},
        dialog.at(0, Dialog::kBandHeight / 2), {224, 44});

    // `down` is the middle of a row, so it starts half a row below `kRowsTop`; a pitch of 58
    // leaves 8 between rows of 50.
    float down = kRowsTop + kRow.height / 2;
    for (const auto& [title, value] : rows) {
        auto& row = Utilities::addPanel(body, "userProfileBg.png", dialog.at(0, down), kRow);
        row.setTint(common::palette::kSlate);
        // This compares pointers, not text, and picks out the first row, so the coins must stay
        // first to keep this tag.
        if (title == rows.front().first) row.setTag(Tag::PlayerCardCoins);
        Utilities::addtitleLabel(row, title, kRowStyle, kRow.at(0.05f, 0.5f))
            .setAnchor(engine::anchor::kLeft);
        Utilities::addtitleLabel(row, value, kRowStyle, kRow.at(0.95f, 0.5f), {160, 34})
            .setAnchor(engine::anchor::kRight);
        down += kRowPitch;
    }
    dialog.addCloseButton(Tag::PlayerCardClose, stage.clicking(dialog.closing()));
}

}  // namespace table
