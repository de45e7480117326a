#include <gtest/gtest.h>

#include "net/wire/json.h"
#include "server/manual_clock.h"
#include "server/rooms/guess_limiter.h"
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

    accounts.setCoinsOfDevice("eight days ago", 2);
    clock.advance(7 * 24h + 11h);
    accounts.setCoinsOfDevice("before midnight", 3);
    clock.advance(2h);
    accounts.setCoinsOfDevice("after midnight", 1);

    EXPECT_EQ(coinsIn("page=1"), (std::vector{3, 2, 1}));
    EXPECT_EQ(coinsIn("filter=weekly&page=1"), (std::vector{3, 1}));
    EXPECT_EQ(coinsIn("filter=today&page=1"), (std::vector{1}));
}

TEST(Accounts, AnIdFromAnotherServerIsReplaced) {
    ManualClock clock;
    Accounts accounts(":memory:", clock);
    const auto player = accounts.logIn("device", "foreign", {});
    ASSERT_TRUE(player);
    EXPECT_NE(player->id, "foreign");
    EXPECT_EQ(accounts.logIn("device", player->id, {})->id, player->id);
}

TEST(GuessLimiter, AnAddressEarnsItsGuessesBackSlowly) {
    ManualClock clock;
    GuessLimiter limiter(clock);
    const auto guessesAllowed = [&] {
        int count = 0;
        for (; limiter.allows("guesser"); ++count) limiter.countWrongGuess("guesser");
        return count;
    };
    EXPECT_EQ(guessesAllowed(), GuessLimiter::kStock);
    EXPECT_TRUE(limiter.allows("neighbour"));
    clock.advance(3 * GuessLimiter::kRefillOfOne);
    limiter.tick();
    EXPECT_EQ(guessesAllowed(), 3);
}

}  // namespace
}  // namespace server
