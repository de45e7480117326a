#include <fmt/core.h>
#include <gtest/gtest.h>

#include "net/wire/json.h"
#include "server/allowance.h"
#include "server/manual_clock.h"
#include "server/scores/score_service.h"

namespace server {
namespace {

TEST(Leaderboards, ListThoseWhoReportedInTheirPeriod) {
    ManualClock clock;
    Accounts accounts(":memory:", clock);
    ScoreService service(accounts, clock);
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
        return service.answer(
            "POST", "/api/update_score_by_devicetoken",
            fmt::format(R"({{"device_token":"{}","player_score":2147483647}})", device));
    };
    EXPECT_EQ(report("stranger").status, HttpStatus::NotFound);
    EXPECT_FALSE(accounts.coinsOfDevice("stranger"));
    EXPECT_EQ(accounts.ranking(0, 1).total, 0);

    accounts.logIn("player", "", {.coins = 60000});
    EXPECT_EQ(report("player").status, HttpStatus::Ok);
    EXPECT_EQ(accounts.coinsOfDevice("player"), 2147483647);
}

TEST(Accounts, AnIdFromAnotherServerIsReplaced) {
    ManualClock clock;
    Accounts accounts(":memory:", clock);
    const auto player = accounts.logIn("device", "foreign", {});
    ASSERT_TRUE(player);
    EXPECT_NE(player->id, "foreign");
    EXPECT_EQ(accounts.logIn("device", player->id, {})->id, player->id);
}

TEST(Allowance, AnAddressEarnsItsStockBackSlowly) {
    ManualClock clock;
    Allowance allowance(clock, 60, 2s);
    const auto uses = [&] {
        int count = 0;
        for (; allowance.allows("guesser"); ++count) allowance.use("guesser");
        return count;
    };
    EXPECT_EQ(uses(), 60);
    EXPECT_TRUE(allowance.allows("neighbour"));
    clock.advance(3 * 2s);
    allowance.tick();
    EXPECT_EQ(uses(), 3);
}

}  // namespace
}  // namespace server
