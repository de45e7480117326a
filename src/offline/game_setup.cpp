/*
 * Turns the menu's stored choices into a game that is ready to play. A new game is built from the
 * board text and the seat colours; a resumed one is loaded from its save and gets its city names
 * in the current language. Both ways check their input before they write any settings. A failure
 * is returned as a setup without a game, with the text to show in its place.
 */
#include "offline/game_setup.h"

#include <utility>

#include "base/log.h"
#include "base/text.h"
#include "common/wallet.h"
#include "table/table.h"

namespace offline {
namespace {

namespace key = common::key;
using common::SavedGameMode;

constexpr int kResume = 1;
constexpr int kIndia = 1;
constexpr const char* kBadBoardText =
    "This board cannot be loaded, because its language file is damaged.";

GameSetup failure(std::string error) {
    return {.error = std::move(error)};
}

/// The seats' colours; none unless the sequence is two to four of them.
std::vector<int> setRoomPlayerArray(const std::string& sequence) {
    std::vector<int> colours;
    for (const std::string& piece : base::split(sequence, "-")) {
        // A piece that is not a number becomes -1 and fails the range test below. One bad piece
        // rejects the whole sequence: "0-x" gives no colours at all, not a single seat.
        const int colour = base::parseInt(piece).value_or(-1);
        if (colour < 0 || colour >= rulebook::kSeatColourCount) return {};
        colours.push_back(colour);
    }
    if (colours.size() < rulebook::kMinSeats || colours.size() > rulebook::kMaxSeats) return {};
    return colours;
}

std::vector<std::string> localNames(const common::StorageWrapper& storage, int seats) {
    std::vector<std::string> names =
        base::split(storage.getValueForKey(key::kUserNameSequence), "-");
    // Makes the list exactly as long as the table: surplus names are cut and missing ones start
    // out empty, to be filled below. With three seats and only "Ann" stored, the names are Ann,
    // User2 and User3.
    names.resize(seats);
    for (int seat = 0; seat < seats; ++seat) {
        if (names[seat].empty()) names[seat] = "User" + std::to_string(seat + 1);
    }
    return names;
}

std::vector<std::string> namesAgainstComputer(const common::StorageWrapper& storage, int seats) {
    std::vector<std::string> names{storage.getValueForKey(key::kUserName)};
    for (int seat = 1; seat < seats; ++seat) {
        // Seat 0 is the person, so the numbering starts at 1. Two seats give a plain "Computer",
        // four give Computer1 to Computer3.
        names.push_back(seats == 2 ? "Computer" : "Computer" + std::to_string(seat));
    }
    return names;
}

GameSetup newGame(common::Context& context) {
    common::StorageWrapper& storage = context.storage;
    const bool vsComputer = storage.getBoolForKey(key::kHasVirtualPlayer);
    const int country = storage.getIntegerForKey(key::kCountrySelection);
    const rulebook::ParsedBoard board = table::loadBoard(context, country);
    if (!board.cities) {
        logging::error("The board text is malformed: {}", board.error);
        return failure(kBadBoardText);
    }
    const std::vector<int> colours = setRoomPlayerArray(
        storage.getValueForKey(vsComputer ? key::kVirtualPlayerSequence : key::kPlayerSequence));
    // An empty list is how setRoomPlayerArray reports an unusable sequence. The number of colours
    // also sets the number of seats further down.
    if (colours.empty()) {
        return failure("The players of this game are not set up. Please start again.");
    }

    storage.setIntegerForKey(key::kIsGameResumedCount, 1);
    storage.setIntegerForKey(key::kPreviouslySelectedCountry, country);
    storage.setBoolForKey(vsComputer ? key::kIsVirtualGameFirstLoad : key::kIsLocalGameFirstLaunch,
                          false);
    // Charged after the board and the seats have passed their checks, so a game that cannot start
    // costs nothing.
    if (vsComputer) common::chargeEntry(storage);

    const int seats = static_cast<int>(colours.size());
    return {.mode = vsComputer ? SavedGameMode::VsComputer : SavedGameMode::Local,
            .game = SavedGame{.state = rulebook::newGame(*board.cities, colours),
                              .playerNames = vsComputer ? namesAgainstComputer(storage, seats)
                                                        : localNames(storage, seats),
                              .board = country}};
}

/// Cities are named in the current language, whichever the game was saved in.
bool renameCities(common::Context& context, SavedGame& game) {
    const std::vector<std::string> boards = base::split(context.text("city_name"), "@");
    // The current language file may hold fewer boards than the save refers to. With two boards in
    // the text, index 2 is refused here instead of reading past the end.
    if (game.board >= std::ssize(boards)) return false;
    const std::vector<std::string> names = base::split(boards[game.board], ",");
    // The loop below reads one name for every square, so a shorter list is refused before any city
    // is renamed. Names beyond kSquareCount are ignored.
    if (names.size() < rulebook::kSquareCount) return false;
    for (int square = 0; square < rulebook::kSquareCount; ++square) {
        game.state.cities[square].name = names[square];
    }
    return true;
}

GameSetup resumedGame(common::Context& context, const SavedGames& saves) {
    common::StorageWrapper& storage = context.storage;
    // A stored 0 means a game against the computer, and any other value is taken as a local one.
    // The mode decides which save is loaded.
    const SavedGameMode mode = storage.getIntegerForKey(key::kGameMode) == 0
                                   ? SavedGameMode::VsComputer
                                   : SavedGameMode::Local;
    std::optional<SavedGame> game = saves.getGameData(mode);
    if (!game) return failure("The saved game is damaged and cannot be resumed.");

    // A save from before there was a choice of boards was played in India.
    if (storage.getIntegerForKey(key::kIsGameResumedCount) == 0) game->board = kIndia;
    // Renaming picks the list of names by game.board, so the board has to be corrected before this
    // call.
    if (!renameCities(context, *game)) return failure(kBadBoardText);

    // Written after the test for 0 above, which would otherwise never hold. From now on the board
    // number in a save is taken as it stands.
    storage.setIntegerForKey(key::kIsGameResumedCount, 1);
    storage.setIntegerForKey(key::kPreviouslySelectedCountry, game->board);
    if (mode == SavedGameMode::Local) {
        storage.setIntegerForKey(key::kOfflineModePlayerCount, game->state.seatCount());
    }
    // The game is moved out here, so the settings above that read its board and seat count have to
    // be written first.
    return {.mode = mode, .game = std::move(game), .resumed = true};
}

}  // namespace

GameSetup setUpGame(common::Context& context, const SavedGames& saves) {
    // Any selection other than kResume starts a new game.
    const bool resume = context.storage.getIntegerForKey(key::kGameSelectionType) == kResume;
    return resume ? resumedGame(context, saves) : newGame(context);
}

}  // namespace offline
