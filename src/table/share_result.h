#pragma once

#include "common/context.h"

namespace table {

/// The Share button of the game-over panel.
void winnerLayoutButtonClick(common::Context& context, platform::SocialListener& listener);

}  // namespace table
