#pragma once

#include <filesystem>

namespace base {

/// $XDG_DATA_HOME/velkor, or ~/.local/share/velkor: the game's, and the server's below it.
std::filesystem::path defaultDataFolder();

}  // namespace base
