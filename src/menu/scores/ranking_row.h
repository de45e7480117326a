#pragma once

#include "menu/account/countries.h"
#include "menu/scores/score_replies.h"
#include "menu/ui/look.h"

namespace menu {

inline constexpr Size kRankingRow{372, 66};

/// Draws one player of the leaderboard. Ranks count from 1.
void fillRankingRow(common::Context& context, engine::Node& row, int rank,
                    const RankedPlayer& player, const Countries& countries);

}  // namespace menu
