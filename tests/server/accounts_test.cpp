/*
 * Checks the server's accounts, the score service that reads and writes them, and the two limits
 * on how often an address may act. A manual clock stands in for real time, so days and hours pass
 * in one call and periods end exactly where a test wants them. Most account tests keep their
 * database in memory; the two about the file itself use a temporary folder. Only the journal test
 * waits in real time, because it watches another thread.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/database.h"
#include "net/wire/json.h"
#include "server/allowance.h"
#include "server/manual_clock.h"
#include "server/scores/score_service.h"
#include "support/temp_folder.h"

namespace server {
namespace {

TEST(Leaderboards, ListThoseWhoReportedInTheirPeriod) {
    ManualClock clock;
    Accounts accounts(":memory:", clock);
    ScoreService service(accounts, clock);
    // Returns the coins in the order of the reply's rows. The total matches the row count here
    // because all the players fit on the first page.
    const auto coinsIn = [&](const std::string& query) {
        const wire::JsonDocument reply(
            service.answer("GET", "/get_player_score?" + query, "").json);
        std::vector<int> coins;
        for (const auto& row : reply.elements("players"))
            coins.push_back(row.getJSONInt("playerscore"));
        EXPECT_EQ(reply.getJSONInt("TotalPlayers"), std::ssize(coins));
        return coins;
    };

    accounts.logIn("eight days ago", "", {.coins = 2});
    // The first login ends up 7 days and 13 hours old, outside the week. The second is only two
    // hours old at the query, but a midnight lies between, so it counts for the week and not for
    // today.
    clock.advance(7 * 24h + 11h);
    accounts.logIn("before midnight", "", {.coins = 3});
    clock.advance(2h);
    accounts.logIn("after midnight", "", {});
    EXPECT_TRUE(accounts.setCoinsOfDevice("after midnight", 1));

    EXPECT_EQ(coinsIn("page=1"), (std::vector{3, 2, 1}));
    EXPECT_EQ(coinsIn("filter=weekly&page=1"), (std::vector{3, 1}));
    EXPECT_EQ(coinsIn("filter=today&page=1"), (std::vector{1}));
}

TEST(Accounts, OnlyALoginMakesOneAndAWalletReportDoesNot) {
    ManualClock clock;
    Accounts accounts(":memory:", clock);
    ScoreService service(accounts, clock);
    const auto report = [&](const char* device) {
        // The doubled braces are fmt's escape for literal ones. The score is the largest that a
        // signed 32-bit integer holds, so it must come back without overflow.
        return service.answer(
            "POST", "/api/update_score_by_devicetoken",
            fmt::format(R"({{"device_token":"{}","player_score":2147483647}})", device));
    };
    EXPECT_EQ(report("stranger").status, HttpStatus::NotFound);
    // The refused report must leave no trace: neither a wallet for the device nor a row in the
    // ranking.
    EXPECT_FALSE(accounts.coinsOfDevice("stranger"));
    EXPECT_EQ(accounts.ranking(0, 1).total, 0);

    accounts.logIn("player", "", {.coins = 60000});
    EXPECT_EQ(report("player").status, HttpStatus::Ok);
    EXPECT_EQ(accounts.coinsOfDevice("player"), 2147483647);
}

/// Games played and won are the server's count, whatever a login claims, and survive the next
/// login.
TEST(Accounts, CountTheGamesThatTheServerSawAndNotWhatALoginClaims) {
    ManualClock clock;
    Accounts accounts(":memory:", clock);
    const auto player = accounts.logIn("device", "", {.gamesPlayed = 50, .gamesWon = 987654});
    ASSERT_TRUE(player);
    EXPECT_EQ(std::pair(player->gamesPlayed, player->gamesWon), std::pair(0, 0));

    accounts.countGamePlayed(player->id);
    accounts.countGamePlayed(player->id);
    accounts.countWin(player->id);
    const auto again = accounts.logIn("device", player->id, {.gamesPlayed = 0, .gamesWon = 9});
    EXPECT_EQ(std::pair(again->gamesPlayed, again->gamesWon), std::pair(2, 1));
}

/// A file from before the games played were counted opens, and keeps its wins.
TEST(Accounts, AnOlderFileGainsTheCountOfGamesPlayed) {
    const support::TempFolder folder;
    const auto file = folder.path() / "accounts.sqlite";
    {
        // This table has wins but no column for games played. The scope closes the database before
        // the accounts open the same file.
        base::Database old(file);
        old.execute(R"(CREATE TABLE players (id TEXT NOT NULL UNIQUE,
            token_hash TEXT NOT NULL UNIQUE, name TEXT NOT NULL DEFAULT '',
            picture TEXT NOT NULL DEFAULT '', country TEXT NOT NULL DEFAULT '',
            coins INTEGER NOT NULL, wins INTEGER NOT NULL DEFAULT 0,
            reported_at INTEGER NOT NULL))");
    }
    ManualClock clock;
    {
        Accounts accounts(file, clock);
        const auto player = accounts.logIn("device", "", {});
        accounts.countWin(player->id);
        accounts.countGamePlayed(player->id);
    }
    // Opening the file a second time shows that the counts were stored, and that a file which
    // already has the new column opens as well.
    Accounts accounts(file, clock);
    const auto player = accounts.logIn("device", "", {});
    EXPECT_EQ(std::pair(player->gamesPlayed, player->gamesWon), std::pair(1, 1));
}

/// Logins go to the journal, and a thread of the accounts' own moves them into the file, so that
/// the server's loop never waits for a checkpoint's sync; the file grows with no further writes.
TEST(Accounts, TheJournalReachesTheFileWithoutTheLoggingInWaitingForIt) {
    const support::TempFolder folder;
    const auto file = folder.path() / "accounts.sqlite";
    ManualClock clock;
    Accounts accounts(file, clock);
    for (int device = 0; device < 100; ++device) accounts.logIn(fmt::format("d{}", device), "", {});
    // The size is taken after the last login, so growth seen from here on comes without another
    // call to the accounts. The loop stops at the first growth and gives up after 200 waits of 50
    // ms, about ten seconds.
    const auto before = std::filesystem::file_size(file);
    for (int wait = 0; wait < 200 && std::filesystem::file_size(file) == before; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_GT(std::filesystem::file_size(file), before);
}

TEST(Accounts, AnIdFromAnotherServerIsReplaced) {
    ManualClock clock;
    Accounts accounts(":memory:", clock);
    const auto player = accounts.logIn("device", "foreign", {});
    ASSERT_TRUE(player);
    EXPECT_NE(player->id, "foreign");
    // An id that the server gave out itself is kept at the next login.
    EXPECT_EQ(accounts.logIn("device", player->id, {})->id, player->id);
}

TEST(Allowance, AnAddressEarnsItsStockBackSlowly) {
    ManualClock clock;
    Allowance allowance(clock, 60, 2s);
    // Uses up whatever the address has left and returns how much that was, so each call also
    // empties the stock for the next check.
    const auto uses = [&] {
        int count = 0;
        for (; allowance.allows("guesser"); ++count) allowance.use("guesser");
        return count;
    };
    EXPECT_EQ(uses(), 60);
    EXPECT_TRUE(allowance.allows("neighbour"));
    // One use returns every 2 seconds, so 6 seconds give back 3 of the 60.
    clock.advance(3 * 2s);
    allowance.tick();
    EXPECT_EQ(uses(), 3);
}

TEST(Quota, AUseCountsForItsSpanWhetherOrNotTheQuotaWasTidiedMeanwhile) {
    ManualClock clock;
    Quota quota(clock, 3, 1h);
    const auto uses = [&](const std::string& address) {
        int count = 0;
        for (; quota.allows(address); ++count) quota.use(address);
        return count;
    };
    EXPECT_EQ(uses("a"), 3);
    clock.advance(30min);
    EXPECT_EQ(uses("a"), 0);
    EXPECT_EQ(uses("b"), 3);
    // The extra millisecond takes a's first uses just past the hour, while b's are half an hour
    // old. No tick has run yet, so expiry must not depend on one.
    clock.advance(30min + 1ms);
    // a's three have gone; b's are all still within the hour.
    EXPECT_EQ(uses("a"), 3);
    EXPECT_EQ(uses("b"), 0);
    quota.tick();
    EXPECT_EQ(uses("b"), 0);
    // Now b's uses are an hour and a millisecond old and have lapsed. Those that a made after its
    // first three lapsed are 30 minutes old and still fill its quota.
    clock.advance(30min);
    quota.tick();
    EXPECT_EQ(uses("b"), 3);
    EXPECT_EQ(uses("a"), 0);
    clock.advance(1h);
    quota.tick();
    EXPECT_EQ(uses("a"), 3);
}

}  // namespace
}  // namespace server
