/*
 * Covers the traffic with the score service: how replies are read, how the wallet is fetched and
 * pushed, and how the ranking dialog pages, filters and fails. A test sets the reply first, then
 * makes the tap that sends the request, and lets finishRequests bring the answer in. The stub
 * keeps the requests it received, so the tests check what was sent as well as what is shown.
 */
#include <fmt/core.h>

#include "base/text.h"
#include "engine/list_view.h"
#include "menu/fixture.h"
#include "menu/scores/score_replies.h"
#include "menu/scores/score_service.h"

namespace menu {
namespace {

using ScoreSync = MenuTest;

// Repeats one player to fill a page. The total is independent of the rows, so ranking(1, 31) is a
// last page with one of 31 players. The doubled braces are fmt's escape for single ones, and the
// name goes in unescaped, so it must not hold quotes or backslashes.
std::string ranking(int players, int total, const std::string& name = "bob") {
    const std::string player = fmt::format(
        R"({{"playername":"{}","playerscore":1500,"playerimageurl":"usr3.png","playercountry":"2.png"}})",
        name);
    return fmt::format(R"({{"players":[{}],"TotalPlayers":{}}})",
                       base::join(std::vector(players, player), ","), total);
}

class Rankings : public HomeTest {
protected:
    Rankings() { goOnline(); }

    // Starts from the main view. The reply is set before the tap because the tap sends the
    // request.
    void open(HttpStub::Reply reply) {
        serve(std::move(reply));
        tapImage("Leaderborad.png");
        app.finishRequests();
    }

    // Valid only while the dialog is open; a node of another type makes the cast throw.
    engine::ListView& list() {
        return dynamic_cast<engine::ListView&>(
            *app.director().runningScene()->descendant(Tag::LeaderboardList));
    }

    void loadMore() {
        // The button sits at the end of the list and has to be scrolled into view before it can be
        // tapped.
        list().scrollToEnd();
        tapText("Load more..");
        app.finishRequests();
    }

    // Needs at least one request to have been received.
    std::string lastTarget() const { return service.requests().back().target; }
};

TEST(ScoreReplies, OnlyAKnownDeviceWithANumberHasAStoredScore) {
    // The last entry decides: 1 and then 7.9 give 7, with the fraction cut off, and an empty last
    // entry gives no score even after a 5. Key names match in any case, and 1e99 is held at the
    // largest int. A status of 0 or none at all, a score in quotes, an empty list and a body that
    // is not JSON all give nothing.
    const std::pair<const char*, std::optional<int>> replies[]{
        {R"({"status":1,"PlayerList":[{"playerscore":1},{"playerscore":7.9}]})", 7},
        {R"({"STATUS":1,"playerlist":[{"PlayerScore":5}]})", 5},
        {R"({"status":1,"PlayerList":[{"playerscore":1e99}]})", std::numeric_limits<int>::max()},
        {R"({"status":0,"PlayerList":[{"playerscore":5}]})", {}},
        {R"({"status":1,"PlayerList":[{"playerscore":5},{}]})", {}},
        {R"({"status":1,"PlayerList":[{"playerscore":"5"}]})", {}},
        {R"({"status":1,"PlayerList":[]})", {}},
        {R"({"PlayerList":[{"playerscore":5}]})", {}},
        {"<html>", {}},
    };
    for (const auto& [body, score] : replies) EXPECT_EQ(readStoredScore(body), score) << body;
}

TEST_F(ScoreSync, ALoginFetchesTheStoredWalletAndLaterMenusPushIt) {
    app.device().id = "abc";
    goOnline();
    // Opens the menu online while nobody is logged in, which would be the moment for a wrong push.
    reopen();
    serve({.body = R"({"status":1,"PlayerList":[{"playerscore":250000}]})", .delay = 100ms});
    tapText("Guest Login");
    support::typeIntoField(app, "Ada");
    tapImage("usergo.png");
    app.finishRequests();
    // The fetched 250,000 replaces the guest's starting 60,000.
    EXPECT_EQ(textOf(Tag::CoinCounter), "250K");

    // This opening is the one that pushes the wallet; the login itself only asked for the stored
    // score.
    reopen();
    app.finishRequests();
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 2) << "nothing is pushed before the login";
    EXPECT_EQ(requests[0].method + requests[0].target + requests[0].body,
              R"(POST/api/score_by_device_token{"device_token":"abc"})");
    EXPECT_EQ(
        requests[1].method + requests[1].target + requests[1].body,
        R"(POST/api/update_score_by_devicetoken{"device_token":"abc","player_score":250000})");
}

TEST_F(ScoreSync, ASlowReplyOutlivesTheMenuAndNothingIsPushedOverItMeanwhile) {
    goOnline();
    // The 300 ms delay keeps the reply on its way while the login finishes and the bonus is paid.
    serve({.body = R"({"status":1,"PlayerList":[{"playerscore":250000}]})", .delay = 300ms});
    store(key::kNotificationBonus, 50'000);
    app.device().fromNotification = true;
    support::reachMainView(app);
    app.finishRequests();

    // 250,000 from the service and the bonus of 50,000 make 300,000.
    EXPECT_EQ(textOf(Tag::CoinCounter), "300K") << "the bonus paid meanwhile is kept";
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 2);
    // The push may go out before or after the bonus is added, so both amounts are accepted. A push
    // of 60,000 or 110,000 would have overwritten the stored score with a wallet that had not yet
    // taken it in.
    EXPECT_THAT(requests[1].body, testing::ContainsRegex(R"("player_score":(25|30)0000)"));
}

TEST_F(ScoreSync, NoConnectionOrAFailingServiceLeavesTheStartingWallet) {
    tapText("Guest Login");
    app.finishRequests();
    EXPECT_THAT(service.requests(), testing::IsEmpty());

    goOnline();
    reopen();
    serve({.status = 500, .body = "sorry"});
    tapText("Guest Login");
    app.finishRequests();
    // A failed fetch is not repeated, and the wallet keeps its starting value.
    EXPECT_EQ(service.requests().size(), 1);
    EXPECT_EQ(stored(key::kWallet), 60'000);
}

TEST_F(Rankings, PagesAddUpAndATabStartsAfresh) {
    open({.body = ranking(30, 31, "alexandra")});
    EXPECT_EQ(lastTarget(), "/get_player_score?page=1");
    // Names are put in capitals and cut to seven letters with two dots, 1500 is shortened to 1.5K,
    // and 2.png is shown as its country.
    EXPECT_TRUE(showsText("ALEXAND..") && showsText("1.5K") && showsText("Albania"));
    // The tab already on show cannot be tapped.
    EXPECT_FALSE(app.canTap({.tag = Ranking::AllTime}));

    // These seven letters take fourteen bytes in UTF-8. The name is shown whole, so the cut counts
    // characters, and it keeps its small letters.
    serve({.body = ranking(1, 31, "последн")});
    loadMore();
    EXPECT_EQ(lastTarget(), "/get_player_score?page=2");
    // Thirty rows came with the first page, so the added player is number 31.
    EXPECT_TRUE(showsText("31") && showsText("последн")) << "the list keeps its place";

    serve({.body = ranking(30, 90)});
    tap(Ranking::Week);
    app.finishRequests();
    // A new tab drops the old rows and counts from 1 again, and its second page keeps the filter.
    EXPECT_TRUE(showsText("1") && showsText("BOB"));
    loadMore();
    EXPECT_EQ(lastTarget(), "/get_player_score?filter=weekly&page=2");

    serve({.body = ranking(30, 30)});
    tap(Ranking::Today);
    app.finishRequests();
    EXPECT_EQ(lastTarget(), "/get_player_score?filter=today&page=1");
    EXPECT_EQ(stored(key::kSendApiTag), 2560);
    // All 30 of 30 players are loaded, so the list holds nothing but players.
    EXPECT_EQ(list().rowCount(), 30) << "no row for Load more";
}

TEST_F(Rankings, AnUnreadablePageIsAskedForAgain) {
    open({.body = ranking(30, 90)});
    serve({.body = "{\"players\":["});
    loadMore();
    // The broken page must not count as loaded: the second try asks for page 2 again, not page 3.
    loadMore();
    EXPECT_EQ(lastTarget(), "/get_player_score?page=2");
}

TEST_F(Rankings, AFailureIsShownUnderAnErrorTitle) {
    // One failing reply, the alert it leads to, and whether the ranking dialog is still open under
    // that alert.
    struct Case {
        HttpStub::Reply reply;
        const char* title;
        const char* message;
        bool staysOpen;
    };
    // An answer without players leaves the dialog open, so it needs a close tap of its own. A
    // failed response takes the dialog with it. The 503 carries a valid page, which shows that the
    // status comes first, and the last body is 3 MiB of spaces, too long to be accepted.
    const Case cases[]{
        {{.body = ranking(0, 0)}, "Ooppss...!", "No data found", true},
        {{.body = R"({"TotalPlayers":3})"}, "Ooppss...!", "No item found", true},
        {{.status = 503, .body = ranking(1, 1)}, "Ooops!", "failed response", false},
        {{.body = std::string(3 << 20, ' ')}, "Ooops!", "failed response", false},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.message);
        open(failure.reply);
        EXPECT_EQ(textOf(Tag::AlertTitle), failure.title);
        EXPECT_TRUE(showsText(failure.message));
        tapText("OK");
        if (failure.staysOpen) tap(Tag::LeaderboardClose);
        EXPECT_TRUE(atHome());
    }

    app.device().online = false;
    tapImage("Leaderborad.png");
    EXPECT_EQ(textOf(Tag::AlertTitle), "Oooopps...!");
    EXPECT_FALSE(shows(Tag::LeaderboardPanel));
}

TEST_F(Rankings, OddRowsShowTheDefaultPictureAndFlag) {
    // Of the four entries the bare 7 is no player and is skipped, which leaves three rows. Their
    // flags are missing, unknown and empty, and their pictures are missing, a path and an address
    // that gives no image.
    open({.body = R"({"players":[{}, 7, {"playername":")" + std::string(100'000, 'x') +
                  R"(","playerscore":"?","playerimageurl":"../x.png","playercountry":"196.png"},
                  {"playername":null,"playerimageurl":"http://127.0.0.1:1/","playercountry":""}]})"});
    EXPECT_EQ(list().rowCount(), 3);
    EXPECT_EQ(app.findAll({.image = "77.png"}).size(), 3);
    EXPECT_EQ(app.findAll({.image = "user.png"}).size(), 3 + 1) << "with the user box's";
    EXPECT_TRUE(showsText("XXXXXXX.."));

    // A reply may list 5000 players, but a page keeps no more than its limit.
    EXPECT_EQ(readRankingPage(ranking(5000, 5000)).players.size(), RankingPage::kMostPlayers);
}

TEST_F(Rankings, ALateReplyReachesNeitherAClosedDialogNorTheNextOne) {
    // Holds the failure back long enough for the dialog to be left and opened again before it
    // arrives.
    serve({.status = 500, .delay = 200ms});
    tapImage("Leaderborad.png");
    while (service.requests().empty()) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(shows(PopupTag::ActivityIndicator));
    app.back();
    tap(PopupTag::No);
    ASSERT_TRUE(atHome());

    // The old failure may arrive while this second dialog loads. Two rows and no alert show that
    // it was not taken for the new answer.
    open({.body = ranking(2, 2)});
    EXPECT_FALSE(shows(Tag::AlertOverlay));
    EXPECT_EQ(list().rowCount(), 2);

    serve({.status = 500, .delay = 100ms});
    tap(Ranking::Today);
    // Replaces the whole menu while a request is under way, so the reply finds its dialog gone.
    reopen();
    app.finishRequests();
    EXPECT_TRUE(atHome());
}

}  // namespace
}  // namespace menu
