#pragma once

#include <string>

namespace platform {

/// Shows a line above whatever scene is running, where a phone's system would answer the player.
void showBanner(const std::string& text);

}  // namespace platform
