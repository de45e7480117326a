#pragma once

#include <filesystem>

namespace common {

/// One unfinished game of each mode can be kept. The numbers are stored, in the column "gameMode"
/// and under the key "game_mode".
enum class SavedGameMode { VsComputer = 0, Local = 1 };

/// The database of saved games in the app's writable folder.
std::filesystem::path savedGamesFile(const std::filesystem::path& writableFolder);

/// Whether there is a game of this mode to resume. A file that cannot be read holds none.
bool checkIfTableExist(const std::filesystem::path& writableFolder, SavedGameMode mode);

}  // namespace common
