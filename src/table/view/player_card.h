#pragma once

#include "table/view/stage.h"

namespace table {

/// `Tag::PlayerCard`: the seat's picture, coins and record, with a button that closes it.
void playerInfoLayout(const Stage& stage, int seat);

}  // namespace table
