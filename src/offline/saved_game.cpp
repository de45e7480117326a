/*
 * Saves, loads and deletes one unfinished game per mode, with its rows in a database and its seat
 * count, turn and board partly in the key/value store. A save writes the rows and a full bookmark
 * in one transaction, then the keys, then a shorter bookmark that lets the keys speak again. A
 * load joins rows, bookmark and keys, checks the result, and only then restores the lists that the
 * rules keep. A database error ends in the log and in a false or empty result.
 */
#include "offline/saved_game.h"

#include "base/breadcrumb.h"
#include "base/database.h"
#include "base/log.h"
#include "offline/saved_tables.h"
#include "rulebook/bidding.h"
#include "rulebook/board.h"
#include "rulebook/holdings.h"
#include "rulebook/invariants.h"

namespace offline {
namespace {

namespace key = common::key;
using common::SavedGameMode;

SavedGameMode otherThan(SavedGameMode mode) {
    return mode == SavedGameMode::Local ? SavedGameMode::VsComputer : SavedGameMode::Local;
}

key::Number seatCountKey(SavedGameMode mode) {
    return mode == SavedGameMode::Local ? key::kSavedGamePlayerSizeLocalMode
                                        : key::kSavedGamePlayerSizeVsCom;
}

/// The mode's bookmark, with its gaps filled from the key/value store.
Bookmark completed(Bookmark mark, SavedGameMode mode, const common::StorageWrapper& storage) {
    // An unset turn reads as 0, just like the first seat's turn, so the seat count stands for
    // both: without it both come from the keys, with it the bookmark's turn is kept even when it
    // is 0.
    if (!mark.seatCount) {
        mark.seatCount = storage.getIntegerForKey(seatCountKey(mode));
        mark.turn = storage.getIntegerForKey(key::kSavedGameCurrentTurnIndex);
    }
    if (!mark.board) mark.board = storage.getIntegerForKey(key::kPreviouslySelectedCountry);
    return mark;
}

std::optional<std::string> faultOf(const SavedAuction& auction, const rulebook::GameState& state) {
    // The square is tested first because it then indexes the cities.
    if (!rulebook::isProperty(auction.square) || !state.cities[auction.square].isFree()) {
        return "the auctioned city is not for sale";
    }
    for (int seat = 0; seat < state.seatCount(); ++seat) {
        const SavedAuction::Bidder& bidder = auction.bidders.at(seat);
        if (bidder.bid < 0 || bidder.bid > rulebook::kMoneyLimit) return "a bid is out of range";
        // A seat that is out may still show a bid, which stands after its seat has left, but it
        // may not be bidding.
        if (bidder.bidding && !state.isPlaying(seat)) return "a seat that is out bids";
    }
    // `isSeat` guards the index into the bidders.
    if (!state.isSeat(auction.bidder) || !auction.bidders[auction.bidder].bidding) {
        return "the bid is nobody's";
    }
    if (auction.offer < 1 || auction.offer > rulebook::kMoneyLimit + rulebook::kBidStep) {
        return "the least next bid is out of range";
    }
    if (auction.amount < auction.offer || auction.amount > rulebook::kMoneyLimit) {
        return "the amount shown is out of range";
    }
    return std::nullopt;
}

// Gives the first fault found, or nothing. The auction comes last, as its checks rely on the seats
// and records that have passed by then.
std::optional<std::string> faultOf(const SavedGame& game, std::optional<int> seatCount) {
    if (game.state.seatCount() != seatCount) return "seats are missing or left over";
    if (auto broken = rulebook::brokenRecord(game.state)) return broken;
    if (rulebook::playingSeats(game.state).size() < rulebook::kMinSeats) return "it is over";
    if (!game.state.isSeat(game.turn)) return "the turn is nobody's";
    if (game.board < 0 || game.board >= rulebook::kCountryCount) return "there is no such board";
    if (game.auction) return faultOf(*game.auction, game.state);
    return std::nullopt;
}

/// Gives each seat the lists that the rules keep beside the board. A saved list keeps the order
/// in which its cities and groups came, which the computer's choices follow; a list that a save
/// lacks, as saves of old do, is counted from the board, in the order of the squares.
void restoreLists(rulebook::GameState& state) {
    // Counted on a copy, so that the saved order survives. A seat that rightly has an empty list
    // gets an equally empty one from the count.
    rulebook::GameState counted = state;
    rulebook::rebuildLists(counted);
    for (int seat = 0; seat < state.seatCount(); ++seat) {
        rulebook::struct_player& player = state.players[seat];
        if (player.ownedCities.empty()) player.ownedCities = counted.players[seat].ownedCities;
        if (player.readyToBuild.empty()) player.readyToBuild = counted.players[seat].readyToBuild;
    }
    // A saved list that was kept may still contradict the board; this refuses the game, and
    // `getGameData` returns nothing.
    if (auto broken = rulebook::brokenInvariant(state)) throw base::DatabaseError(*broken, false);
}

}  // namespace

// Opens no database, as each operation opens the file for itself. The storage is held by reference
// and must outlive this object.
SavedGames::SavedGames(const std::filesystem::path& writableFolder, common::StorageWrapper& storage)
    : file_(common::savedGamesFile(writableFolder)), storage_(storage) {}

bool SavedGames::saveGameData(SavedGameMode mode, const SavedGame& game) {
    base::breadcrumb("gamePlayScene/saveGameData");
    try {
        try {
            write(mode, game);
        } catch (const base::DatabaseError& error) {
            // Only damage leads to a fresh file and one more try. Any other error, or a failure of
            // that second try, reaches the outer handler and gives false.
            if (!error.damaged()) throw;
            logging::warning("The damaged saved games are now {}", base::setAside(file_).string());
            write(mode, game);
        }
        return true;
    } catch (const base::DatabaseError& error) {
        logging::error("The game could not be saved: {}", error.what());
        return false;
    }
}

/// The keys cannot join the transaction, and both modes share the one for the turn. So a bookmark
/// speaks for this game until its keys are written, and for the other game from now on.
void SavedGames::write(SavedGameMode mode, const SavedGame& game) {
    base::Database database(file_);
    SavedTables tables(database);
    database.transaction([&] {
        const SavedGameMode other = otherThan(mode);
        tables.replace(mode, game);
        // Must follow `replace`, which clears the bookmark and inserts the seats from whose
        // highest row id the stamp is made.
        tables.setBookmark(mode, {game.state.seatCount(), game.turn, game.board, game.phase});
        if (tables.holds(other)) {
            // Must come before the keys change. If the other game is at turn 3 by the shared key
            // alone and this one saves turn 1, the other would otherwise resume at turn 1.
            tables.setBookmark(other, completed(tables.bookmark(other), other, storage_));
        }
    });

    storage_.setIntegerForKey(seatCountKey(mode), game.state.seatCount());
    storage_.setIntegerForKey(key::kSavedGameCurrentTurnIndex, game.turn);
    try {
        // Leaves the seat count unset, so that `completed` takes it and the turn from the keys
        // just written. A failure here is harmless to the save: the full bookmark already
        // committed names the same seat count and turn.
        tables.setBookmark(mode, {.board = game.board, .phase = game.phase});
    } catch (const base::DatabaseError& error) {
        logging::warning("The game is saved, but keeps its bookmark: {}", error.what());
    }
}

std::optional<SavedGame> SavedGames::getGameData(SavedGameMode mode) const {
    base::breadcrumb("gamePlayScene/getGameData");
    try {
        base::Database database(file_);
        SavedTables tables(database);
        SavedGame game = tables.read(mode);
        const Bookmark mark = completed(tables.bookmark(mode), mode, storage_);
        game.turn = mark.turn;
        game.board = mark.board.value_or(0);
        // Both come after the landing, and lapse with a bookmark that does not know of one.
        const bool atDoneBar = game.phase == TurnPhase::AtDoneBar;
        // Tested before the bookmark can drop the auction, so rows that contradict each other are
        // refused whatever its phase.
        if (atDoneBar && game.auction) {
            throw base::DatabaseError("a turn is both at its Done bar and in an auction", false);
        }
        const bool landed = mark.phase == TurnPhase::Landed;
        if (!landed) game.auction.reset();
        // The bookmark stores a Done bar as `Landed`, so the two together give `AtDoneBar`. With a
        // bookmark at `BeforeRoll`, the row's mark is ignored and the turn rolls again.
        game.phase = atDoneBar && landed ? TurnPhase::AtDoneBar : mark.phase;
        if (const auto fault = faultOf(game, mark.seatCount)) {
            throw base::DatabaseError(*fault, false);
        }
        restoreLists(game.state);
        return game;
    } catch (const base::DatabaseError& error) {
        logging::error("The saved game cannot be resumed: {}", error.what());
        return std::nullopt;
    }
}

// Leaves the keys as they are. Without its city rows the mode cannot be read, so stale keys revive
// nothing.
void SavedGames::erase(SavedGameMode mode) {
    try {
        base::Database database(file_);
        SavedTables tables(database);
        database.transaction([&] { tables.erase(mode); });
    } catch (const base::DatabaseError& error) {
        logging::error("The saved game could not be deleted: {}", error.what());
    }
}

}  // namespace offline
