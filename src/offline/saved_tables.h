#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/database.h"
#include "offline/saved_game.h"

namespace offline {

/// What a saved game needs that its tables have no column for. It lives in the database's user
/// version, so it changes in the same transaction as the rows. It lapses when a program that knows
/// nothing of it replaces those rows.
struct Bookmark {
    std::optional<int> seatCount;
    /// Counts only together with the seat count.
    int turn = 0;
    std::optional<int> board;
    /// Absent from saves of old, whose turns had not rolled. The Done bar is kept as `Landed`.
    TurnPhase phase = TurnPhase::BeforeRoll;
};

/// The layout of the saved-game database. Every operation throws `base::DatabaseError`.
class SavedTables {
public:
    explicit SavedTables(base::Database& database) : database_(database) {}

    void replace(common::SavedGameMode mode, const SavedGame& game);
    void erase(common::SavedGameMode mode);
    bool holds(common::SavedGameMode mode);
    /// The seats, their names and the squares, all well-formed but not yet vetted by the rules.
    SavedGame read(common::SavedGameMode mode);

    Bookmark bookmark(common::SavedGameMode mode);
    void setBookmark(common::SavedGameMode mode, const Bookmark& mark);

private:
    void insertPlayers(int mode, const SavedGame& game);
    void insertCities(int mode, const rulebook::Cities& cities);
    void readPlayers(int mode, SavedGame& game);
    void readCities(int mode, rulebook::Cities& cities);
    /// The columns of the seats' own rows that a file from before them lacks.
    std::vector<const char*> missingColumns();
    void addMissingColumns();
    /// A small number that changes when the mode's rows are replaced.
    int stampOf(common::SavedGameMode mode);
    std::uint32_t userVersion();

    base::Database& database_;
};

}  // namespace offline
