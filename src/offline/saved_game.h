#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/saved_games.h"
#include "common/storage_wrapper.h"
#include "rulebook/game_state.h"

namespace offline {

/// How far the turn of the seat in turn has come. The numbers are stored.
enum class TurnPhase {
    /// Its dice have still to roll.
    BeforeRoll = 0,
    /// It has rolled, and has still to choose what to do where it stands.
    Landed = 1,
    /// A computer seat has rolled and its roll has been dealt with: what is left is to pass the
    /// turn.
    Settled = 2,
    /// A person has rolled and its roll has been dealt with: the Done bar is up. Stored as
    /// `Landed` with a mark of its own, so that an older program offers the landing again.
    AtDoneBar = 3,
};

/// An auction that waits on a person: to bid, or in a game among people to be handed the device.
struct SavedAuction {
    struct Bidder {
        /// The last bid, 0 for none. It stands even once the seat has left the bidding.
        int bid = 0;
        bool bidding = false;

        bool operator==(const Bidder&) const = default;
    };

    int square = 0;
    /// One for each seat.
    std::vector<Bidder> bidders;
    int bidder = 0;
    /// The least next bid.
    int offer = 0;
    /// What the bidder's slider shows, the least next bid or more.
    int amount = 0;
    /// The device is being handed to the bidder.
    bool handingOver = false;

    bool operator==(const SavedAuction&) const = default;
};

/// A game as it stands between two turns, at a landing that waits on its seat's choice, in an
/// auction that waits on a person, at a person's Done bar, or at the end of a computer seat's turn.
struct SavedGame {
    rulebook::GameState state;
    std::vector<std::string> playerNames;
    int turn = 0;
    int board = 0;
    TurnPhase phase = TurnPhase::BeforeRoll;
    /// False for a turn that has been passed to its seat but has not begun, so that the computer
    /// seats' offers to that seat are still to come. Only a turn before its roll may be unbegun.
    bool begun = true;
    /// Of a turn `Landed` on the city that it auctions, the seat in turn being the opener.
    std::optional<SavedAuction> auction;

    bool operator==(const SavedGame&) const = default;
};

/// Keeps one unfinished game of each mode. Whatever fails, and whenever the app is killed, a mode
/// holds either the whole earlier game or the whole new one, and the other mode is untouched.
class SavedGames {
public:
    SavedGames(const std::filesystem::path& writableFolder, common::StorageWrapper& storage);

    [[nodiscard]] bool saveGameData(common::SavedGameMode mode, const SavedGame& game);
    /// Nothing when the game is missing, damaged, incomplete or impossible.
    std::optional<SavedGame> getGameData(common::SavedGameMode mode) const;
    void erase(common::SavedGameMode mode);

private:
    void write(common::SavedGameMode mode, const SavedGame& game);

    std::filesystem::path file_;
    common::StorageWrapper& storage_;
};

}  // namespace offline
