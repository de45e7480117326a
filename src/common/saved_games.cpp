/*
 * Names the saved games database and tells whether it holds a city row for a game mode.
 */
#include "common/saved_games.h"

#include "base/database.h"
#include "base/log.h"

namespace common {

std::filesystem::path savedGamesFile(const std::filesystem::path& writableFolder) {
    return writableFolder / "velkorGame_db1.sqlite";
}

bool checkIfTableExist(const std::filesystem::path& writableFolder, SavedGameMode mode) {
    const auto file = savedGamesFile(writableFolder);
    // The error code keeps exists from throwing; a path that cannot be examined counts as no file.
    if (std::error_code ignored; !std::filesystem::exists(file, ignored)) return false;

    try {
        base::Database database(file);
        auto cities = database.prepare("SELECT 1 FROM tblvelkor_city WHERE gameMode = ?");
        // One row is enough for a yes; a DatabaseError on the way counts as a no.
        return cities.with(static_cast<int>(mode)).next();
    } catch (const base::DatabaseError& error) {
        logging::debug("No saved game to offer: {}", error.what());
        return false;
    }
}

}  // namespace common
