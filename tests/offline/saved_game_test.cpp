/*
 * Saves games for both modes into one database file, then loads them back after ordinary saves,
 * files in older layouts, deliberate damage, a full disk and a process killed mid-write. Two
 * sample games carry the tests: a small one kept under VsComputer and a crowded one under Local,
 * both saved before each test starts. Loading opens a new Device on the same folder, so a
 * comparison sees what reached the disk and not what an object still remembers. Tests that change
 * the file in a loop save again before the next pass, because the expected values assume the two
 * sample games.
 */
#include "offline/saved_game.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "base/database.h"
#include "rulebook/fixture.h"
#include "support/temp_folder.h"

namespace offline {
namespace {

using common::SavedGameMode;
constexpr SavedGameMode kLocal = SavedGameMode::Local;
constexpr SavedGameMode kVsComputer = SavedGameMode::VsComputer;

/// Has buildings, a mortgage, a seat in debt, a seat that is out, seats with either prison flag,
/// cities and groups that came out of the order of the squares, and an auction at the landing of
/// the seat in turn, with a seat that has left it, while the device is handed on.
SavedGame fourSeats() {
    // The names must come back as plain text: one has a non-ASCII letter, one would end a quoted
    // SQL string and drop a table, and one is a bare digit that could turn into a number. The seat
    // in turn is 3.
    SavedGame game{
        rulebook::plainGame(4), {"Zoë", "'); DROP TABLE velkor_player;--", "7", ""}, 3, 2};
    for (const int square : {21, 22, 23}) game.state.cities[square].cityColor = rulebook::Pink;
    rulebook::give(game.state, 0, {23, 21, 22, 4, 1, 3});
    rulebook::give(game.state, 1, {10, 13});
    rulebook::give(game.state, 2, {11});
    rulebook::build(game.state, 0, 3, rulebook::kHotel);
    rulebook::mortgage(game.state, 1, 13);
    rulebook::retire(game.state, 2);
    game.state.players[1].money = -40;
    game.state.players[0].prisonSettled = true;
    game.state.players[3].prisonRollPending = true;
    game.phase = TurnPhase::Landed;
    game.state.players[3].token.currentPosition = 14;
    // Bidders are listed by seat. Seat 0 left after bidding 300, seat 1 leads with 700, seat 2 is
    // out and seat 3 is to bid. The offer of 800 lies above the lead, and the chosen amount of
    // 1500 above the offer. The damage test breaks these relations one by one, so new numbers here
    // need new statements there.
    game.auction = SavedAuction{.square = 14,
                                .bidders = {{300, false}, {700, true}, {0, false}, {1, true}},
                                .bidder = 3,
                                .offer = 800,
                                .amount = 1500,
                                .handingOver = true};
    return game;
}

SavedGame twoSeats() {
    return {rulebook::plainGame(2), {"Ann", "Computer"}, 1, 5};
}

/// The saved games of one data folder, opened as a fresh start of the app would.
struct Device {
    explicit Device(const std::filesystem::path& folder)
        : store(folder / "store.sqlite"), saves(folder, storage) {}

    // Members are built in the order of declaration: storage wraps store, and saves is given
    // storage, so this order must stay.
    engine::KeyValueStore store;
    common::StorageWrapper storage{store};
    SavedGames saves;
};

/// While it lives, SQLite's Nth write to any file, and every later one, calls `failure` instead.
class FailingDisk {
public:
    using Failure = ssize_t (*)();

    // Counts from zero: with writesLeft at 2, two writes go through and the third brings the count
    // to -1 and fails. The count and the failure are set before the hook goes in, since the hook
    // reads both.
    FailingDisk(int writesLeft, Failure failure) {
        writesLeft_ = writesLeft;
        failure_ = failure;
        replaceWrite(reinterpret_cast<sqlite3_syscall_ptr>(&write));
    }
    // A null pointer makes SQLite put its own call back.
    ~FailingDisk() { replaceWrite(nullptr); }

    // The count is static and outlives the object, so a loop can still ask this after the disk has
    // been destroyed.
    static bool struck() { return writesLeft_ < 0; }

private:
    static void replaceWrite(sqlite3_syscall_ptr call) {
        sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
        // Which of the two names SQLite writes through depends on how it was built, so both are
        // replaced.
        for (const char* name : {"pwrite", "pwrite64"}) system->xSetSystemCall(system, name, call);
    }
    static ssize_t write(int file, const void* bytes, size_t size, off_t offset) {
        return --writesLeft_ < 0 ? failure_() : pwrite(file, bytes, size, offset);
    }

    // Static because SQLite takes a plain function pointer, which has no object to carry state.
    // Only one FailingDisk can therefore be in use at a time.
    static inline int writesLeft_ = 0;
    static inline Failure failure_ = nullptr;
};

class Saves : public testing::Test {
protected:
    void SetUp() override { saveBothModes(); }

    // Local goes last on purpose: both modes write their turn to the same key, which then holds 3,
    // the turn of the local game. A failed ASSERT here leaves only this helper, not a test that
    // calls it.
    void saveBothModes() {
        Device device(folder.path());
        ASSERT_TRUE(device.saves.saveGameData(kVsComputer, twoSeats()));
        ASSERT_TRUE(device.saves.saveGameData(kLocal, fourSeats()));
    }
    std::optional<SavedGame> load(SavedGameMode mode) {
        return Device(folder.path()).saves.getGameData(mode);
    }
    std::filesystem::path file() const { return common::savedGamesFile(folder.path()); }

    support::TempFolder folder;
};

TEST_F(Saves, EachModeKeepsItsOwnGameTurnAndBoard) {
    EXPECT_EQ(load(kVsComputer), twoSeats());
    EXPECT_EQ(load(kLocal), fourSeats());

    Device device(folder.path());
    EXPECT_EQ(device.storage.getIntegerForKey(common::key::kSavedGameCurrentTurnIndex), 3);
    EXPECT_EQ(device.storage.getIntegerForKey(common::key::kSavedGamePlayerSizeVsCom), 2);
    device.saves.erase(kLocal);
    EXPECT_FALSE(common::checkIfTableExist(folder.path(), kLocal));
    EXPECT_EQ(device.saves.getGameData(kVsComputer), twoSeats());
}

TEST_F(Saves, EveryPhaseOfATurnComesBackWithItsSeatInEitherMode) {
    for (const TurnPhase phase :
         {TurnPhase::BeforeRoll, TurnPhase::Landed, TurnPhase::Settled, TurnPhase::AtDoneBar}) {
        SCOPED_TRACE(static_cast<int>(phase));
        SavedGame computers = twoSeats();
        computers.phase = phase;
        SavedGame people = fourSeats();
        people.phase = phase;
        // An auction belongs to the landing only; a saved game that has one in another phase would
        // not be a valid sample.
        if (phase != TurnPhase::Landed) people.auction.reset();
        Device device(folder.path());
        ASSERT_TRUE(device.saves.saveGameData(kVsComputer, computers));
        EXPECT_EQ(device.storage.getIntegerForKey(common::key::kSavedGameCurrentTurnIndex), 1);
        ASSERT_TRUE(device.saves.saveGameData(kLocal, people));
        EXPECT_EQ(load(kVsComputer), computers);
        EXPECT_EQ(load(kLocal), people);
    }

    // A game saved by a program that kept the turn only under its key had not rolled.
    base::Database(file()).execute("PRAGMA user_version = 0");
    // 2 is the board of fourSeats(), and the turn key still holds 3 from the local save that ended
    // the loop. The older game thus differs only in its phase and its lack of an auction.
    Device(folder.path()).storage.setIntegerForKey(common::key::kPreviouslySelectedCountry, 2);
    SavedGame older = fourSeats();
    older.phase = TurnPhase::BeforeRoll;
    older.auction.reset();
    EXPECT_EQ(load(kLocal), older);
}

/// A file from before the seats' rows held the Done bar and the bids resumes as it did, and its
/// next save adds what it lacked without losing the other mode's game.
TEST_F(Saves, AFileFromBeforeAuctionsWereSavedOpensAndTakesThemOnItsNextSave) {
    // The copy leaves out at_done_bar and the auction columns. CREATE TABLE AS also carries over
    // no keys or constraints, so the next save meets a plainer table than the one it made itself.
    base::Database(file()).execute(R"(
        CREATE TABLE older AS SELECT player_id, prison_rollPending, prison_settled, cities_inOrder,
            buildable_inOrder, turn_unbegun FROM velkor_player_state;
        DROP TABLE velkor_player_state;
        ALTER TABLE older RENAME TO velkor_player_state)");
    SavedGame older = fourSeats();
    older.auction.reset();
    EXPECT_EQ(load(kLocal), older);
    EXPECT_EQ(load(kVsComputer), twoSeats());

    SavedGame atDoneBar = fourSeats();
    atDoneBar.phase = TurnPhase::AtDoneBar;
    atDoneBar.auction.reset();
    // Saved under the other mode, this game needs the at_done_bar column back, while the local
    // game must still read as it did before.
    ASSERT_TRUE(Device(folder.path()).saves.saveGameData(kVsComputer, atDoneBar));
    EXPECT_EQ(load(kVsComputer), atDoneBar);
    EXPECT_EQ(load(kLocal), older);
    saveBothModes();
    EXPECT_EQ(load(kLocal), fourSeats());
}

/// Saves of old have no rows for what the seats' rows lack, or rows that no longer match, as when
/// a program that knows nothing of them has replaced the game.
TEST_F(Saves, ASeatWithoutItsOwnRowReadsAsBeforeItHadOne) {
    SavedGame older = fourSeats();
    for (rulebook::struct_player& player : older.state.players) {
        player.prisonSettled = player.prisonRollPending = false;
    }
    older.auction.reset();
    rulebook::rebuildLists(older.state);
    // Guards the test itself: were the two equal, the checks below would pass even if the seats'
    // rows were still being read.
    ASSERT_NE(older, fourSeats());

    base::Database(file()).execute("DROP TABLE velkor_player_state");
    EXPECT_EQ(load(kLocal), older);
    saveBothModes();
    EXPECT_EQ(load(kLocal), fourSeats());

    // New seats' rows lapse the bookmark too, as for a save that kept the turn under its key.
    base::Database(file()).execute(
        "UPDATE velkor_player SET player_id = player_id + 100 WHERE gameMode = 1");
    Device(folder.path()).storage.setIntegerForKey(common::key::kPreviouslySelectedCountry, 2);
    older.phase = TurnPhase::BeforeRoll;
    EXPECT_EQ(load(kLocal), older);
    EXPECT_EQ(load(kVsComputer), twoSeats());
    saveBothModes();
    base::Database database(file());
    auto rows = database.prepare("SELECT count(*) FROM velkor_player_state");
    ASSERT_TRUE(rows.next());
    // Four local seats and two against the computer. Rows left behind under the old player ids
    // would push the count above six.
    EXPECT_EQ(rows.integer(0), 6);
}

TEST_F(Saves, DamageIsRefusedAndSparesTheOtherMode) {
    // Each statement must harm the local game alone, even where it names no mode: turn index 3,
    // bid 700 and auction square 14 occur only there, and the highest city_id is local because
    // that game is saved last. Among the auction cases, 799 is below the offer of 800, bidder 0
    // has already left, and bidder 4 is past the last seat, 3.
    for (const char* damage : {
             "DELETE FROM velkor_player WHERE player_turnIndex = 3",
             "DELETE FROM tblvelkor_city WHERE city_id = (SELECT max(city_id) FROM tblvelkor_city)",
             "INSERT INTO tblvelkor_city (gameMode) VALUES (1)",
             "UPDATE velkor_player SET player_score = 'rich' WHERE gameMode = 1",
             "UPDATE velkor_player SET player_score = 9999999999 WHERE gameMode = 1",
             "UPDATE velkor_player SET token_currentPosition = 36 WHERE gameMode = 1",
             "UPDATE velkor_player SET player_color = 4 WHERE gameMode = 1",
             "UPDATE velkor_player SET player_status = 1 WHERE player_turnIndex = 3",
             "UPDATE velkor_player SET countAt_Pink = 9 WHERE gameMode = 1",
             "UPDATE tblvelkor_city SET city_owner = 4 WHERE city_owner = 1",
             "UPDATE tblvelkor_city SET city_property_count = 5 WHERE city_build_status = 2",
             "UPDATE tblvelkor_city SET city_cityColor = -1 WHERE gameMode = 1",
             "UPDATE tblvelkor_city SET city_rent = NULL WHERE gameMode = 1",
             "UPDATE velkor_player_state SET prison_settled = 2 WHERE prison_settled = 1",
             "UPDATE velkor_player_state SET prison_rollPending = 'yes' WHERE player_id IN "
             "(SELECT player_id FROM velkor_player WHERE gameMode = 1)",
             "UPDATE velkor_player_state SET cities_inOrder = '23 21 x' WHERE player_id IN "
             "(SELECT player_id FROM velkor_player WHERE gameMode = 1)",
             "UPDATE velkor_player_state SET buildable_inOrder = '21 22 23 1 3' WHERE player_id "
             "IN (SELECT player_id FROM velkor_player WHERE gameMode = 1)",
             "UPDATE velkor_player_state SET auction_square = 4 WHERE auction_square = 14",
             "UPDATE velkor_player_state SET auction_square = 9 WHERE auction_square = 14",
             "UPDATE velkor_player_state SET auction_bidder = 0 WHERE auction_square = 14",
             "UPDATE velkor_player_state SET auction_bidder = 4 WHERE auction_square = 14",
             "UPDATE velkor_player_state SET auction_offer = 0 WHERE auction_square = 14",
             "UPDATE velkor_player_state SET auction_amount = 799 WHERE auction_square = 14",
             "UPDATE velkor_player_state SET auction_bid = -1 WHERE auction_bid = 700",
             "UPDATE velkor_player_state SET auction_bidding = 1 WHERE player_id IN "
             "(SELECT player_id FROM velkor_player WHERE gameMode = 1 AND player_turnIndex = 2)",
             "UPDATE velkor_player_state SET auction_square = 14 WHERE auction_bid = 700",
             "UPDATE velkor_player_state SET at_done_bar = 1 WHERE auction_square = 14",
         }) {
        base::Database(file()).execute(damage);
        EXPECT_EQ(load(kLocal), std::nullopt) << damage;
        EXPECT_EQ(load(kVsComputer), twoSeats()) << damage;
        // Saving over the damaged game must work too, and gives the next statement an intact file
        // to damage.
        saveBothModes();
    }
    Device(folder.path()).storage.setIntegerForKey(common::key::kSavedGameCurrentTurnIndex, 4);
    EXPECT_EQ(load(kLocal), std::nullopt);
}

TEST_F(Saves, AFileThatIsNoDatabaseIsRefusedAndThenSetAsideByTheNextSave) {
    // Opening the stream truncates the database, so nothing of either game remains in the file.
    std::ofstream(file()) << std::string(5000, 'x');
    EXPECT_EQ(load(kLocal), std::nullopt);
    saveBothModes();
    EXPECT_EQ(load(kLocal), fourSeats());
    EXPECT_TRUE(std::filesystem::exists(file().string() + ".damaged"));
}

TEST_F(Saves, ADiskThatFillsAtAnyWriteLeavesTheGameThatWasReported) {
    int failures = 0;
    // Each pass lets one more write through, until a save finishes without meeting the failure.
    // The first pass has no earlier result to ask about.
    for (int writes = 0; writes == 0 || FailingDisk::struck(); ++writes) {
        bool saved = false;
        {
            Device device(folder.path());
            // Made after the device, so opening the files is spared, and destroyed before it, so
            // closing them writes normally again. SQLite reads errno to learn why a write failed,
            // hence both the ENOSPC and the -1.
            const FailingDisk disk(writes, []() -> ssize_t { return errno = ENOSPC, -1; });
            saved = device.saves.saveGameData(kVsComputer, fourSeats());
        }
        ASSERT_EQ(load(kVsComputer), saved ? fourSeats() : twoSeats()) << writes << " writes";
        ASSERT_EQ(load(kLocal), fourSeats()) << writes << " writes";
        // A save that succeeded has replaced twoSeats(), which the next pass expects to find as
        // the earlier game.
        saved ? saveBothModes() : void(++failures);
    }
    // Shows that the hook really took effect; without it the loop would end after one pass having
    // tested nothing.
    EXPECT_GT(failures, 5);
}

TEST_F(Saves, AKillAtAnyWriteLeavesTheEarlierGameOrTheNewOneWhole) {
    constexpr int kKilled = 9;
    SavedGame next = fourSeats();
    // Turn 0 sets the new game apart from the local one, whose turn is 3, so a mix-up of the modes
    // would show.
    next.turn = 0;
    int kills = 0;
    for (int status = kKilled; status == kKilled; ++kills) {
        if (fork() == 0) {
            // Opened in the child, because an SQLite connection must not be carried across a fork.
            // The hook also stays in the child, and the parent reads with ordinary calls.
            Device device(folder.path());
            const FailingDisk disk(kills, []() -> ssize_t { _exit(kKilled); });
            // _exit skips destructors and exit handlers, so the child neither deletes the folder
            // that the parent still reads nor runs on into the other tests.
            _exit(device.saves.saveGameData(kVsComputer, next) ? 0 : 1);
        }
        wait(&status);
        status = WEXITSTATUS(status);
        const auto found = load(kVsComputer);
        // A kill may come after the new game is already committed, so the new game is accepted
        // with any status, but the earlier one only if the child was killed.
        ASSERT_TRUE(found == next || (found == twoSeats() && status == kKilled)) << kills;
        ASSERT_EQ(load(kLocal), fourSeats()) << kills;
        if (found == next) saveBothModes();
    }
    // The last pass, in which the child finished, is counted as well, so this asks for at least
    // five real kills.
    EXPECT_GT(kills, 5);
}

}  // namespace
}  // namespace offline
