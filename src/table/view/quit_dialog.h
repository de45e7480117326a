#pragma once

#include "table/view/stage.h"

namespace table {

/// `Tag::QuitDialog`, in place of an earlier one, asking the language text `textKey`. No closes
/// it; Yes leaves it up, untouchable. Banners are the caller's business.
void renderQuitLayout(const Stage& stage, std::string_view textKey, Callback onYes, Callback onNo);

}  // namespace table
