/*
 * Follows each way from the main view into a game: against the computer, local, in a public or
 * private room, and by resuming or rejoining. The fixture takes the place of the scene router, so
 * a started game shows up as a noted scene together with the settings the menu stored for it. As
 * the menu stays on the screen, a test can go on tapping after a start, and showMenu gives it a
 * fresh menu with an empty list.
 */
#include "base/database.h"
#include "common/saved_games.h"
#include "menu/fixture.h"
#include "menu/initial_scene.h"
#include "menu/setup/seat_colors.h"

namespace menu {
namespace {

using common::SceneId;

/// A menu whose requests for another scene are noted instead of followed.
class GameSetUp : public HomeTest, private common::SceneRouter {
protected:
    // The base has already logged Ada in with the app's own menu; this puts one with the noting
    // router in its place.
    GameSetUp() { showMenu(); }
    // The running scene uses context_ and scores_, which are destroyed before the app in the base
    // class, so the scene has to go first.
    ~GameSetUp() override { app.director().clear(); }

    void showMenu() {
        requested.clear();
        app.director().replaceScene(
            [this] { return InitialScene::createScene(context_, scores_); });
        app.frame();
    }

    // Can be called once per test, because creating a table that exists already is an error.
    void saveAGame(common::SavedGameMode mode) {
        base::Database database(common::savedGamesFile(data.path()));
        database.execute("CREATE TABLE tblvelkor_city (gameMode INT)");
        database.prepare("INSERT INTO tblvelkor_city VALUES (?)").with(int(mode)).run();
    }

    std::vector<SceneId> requested;

private:
    void show(SceneId scene) override { requested.push_back(scene); }

    // Shares the app's director, settings, random source and device, but passes this fixture as
    // the router. It is declared before scores_, which is built from it.
    common::Context context_{
        app.director(), app.context().settings, *this,    app.context().random, app.device(), ads,
        social,         app.context().share,    analytics};
    ScoreService scores_{context_};
};

TEST(SeatColors, TheComputersFollowThePlayerRoundTheTable) {
    // With two seats the computer sits opposite: (3 + 2) % 4 is 1. With more, the colours simply
    // count on from the player's and wrap after 3, as in 3, 0, 1.
    EXPECT_THAT(virtualPlayerSequence(3, 2), ElementsAre(3, 1));
    EXPECT_THAT(virtualPlayerSequence(3, 3), ElementsAre(3, 0, 1));
    EXPECT_THAT(virtualPlayerSequence(2, 4), ElementsAre(2, 3, 0, 1));
}

TEST_F(GameSetUp, AGameAgainstTheComputerStartsWithExactlyTheEntryCost) {
    // Exactly the entry cost is enough. The wallet is unchanged afterwards, as the menu only
    // checks the amount and does not take it.
    store(key::kWallet, 50'000);
    support::startComputerGame(app, 4, 2);
    EXPECT_THAT(requested, ElementsAre(SceneId::Offline));
    EXPECT_TRUE(stored(key::kHasVirtualPlayer) && stored(key::kIsGameLoaded));
    EXPECT_EQ(stored(key::kVirtualPlayerSequence), "2-3-0-1");
    EXPECT_EQ(stored(key::kSelectedPlayerCountVsComputer), 4);
    EXPECT_EQ(stored(key::kWallet), 50'000);
    EXPECT_THAT(analytics.events, ElementsAre("FourP_vs_mode", "play_with_computer"));
}

TEST_F(GameSetUp, OnlyASavedGameOfTheSameModeIsOfferedAndResumingIsFree) {
    // The one saved game is local. Right after a login it is not offered, because the login marks
    // both modes as not yet played.
    saveAGame(common::SavedGameMode::Local);
    tap(MenuMode::LOCAL);
    EXPECT_FALSE(shows(Tag::Resume)) << "no local game was played since the login";
    tap(Tag::TwoSeatDialog);

    store(key::kIsLocalGameFirstLaunch, false);
    store(key::kIsVirtualGameFirstLoad, false);
    // The marker is cleared for this mode too, so only the saved game's mode can be the reason
    // that nothing is offered.
    tap(MenuMode::VS_COMPUTER);
    EXPECT_FALSE(shows(Tag::Resume));
    tap(Tag::SeatCountClose);

    tap(MenuMode::LOCAL);
    tap(Tag::ResumeClose);
    ASSERT_TRUE(atHome());

    // Without any coins, resuming would fail if it were charged like a new game.
    store(key::kWallet, 0);
    support::resumeGame(app, MenuMode::LOCAL);
    EXPECT_THAT(requested, ElementsAre(SceneId::Offline));
    // A resumed game stores 1 here and a new one 0, as the second half shows.
    EXPECT_EQ(stored(key::kGameSelectionType), 1);
    EXPECT_EQ(stored(key::kGameMode), 1);

    showMenu();
    support::startLocalGame(app, 4);
    EXPECT_EQ(stored(key::kGameSelectionType), 0);
    EXPECT_EQ(stored(key::kPlayerSequence), "0-1-2-3");
    EXPECT_EQ(stored(key::kUserNameSequence), "UserA-UserB-UserC-UserD");
}

TEST_F(GameSetUp, LocalSeatsSwapColoursAndAnInvalidNameCanBeCorrected) {
    tap(MenuMode::LOCAL);
    // Typed on the two-seat page, this name must not turn up on the three-seat page.
    support::typeIntoField(app, "Gone");
    tap(Tag::ThreeSeatTab);
    // Tags count four colours per seat. From 0-1-2, offset 2 is colour 2 for seat 1, and seat 3
    // gets 0 in exchange: 2-1-0. Offset 7 is 4 + 3, colour 3 for seat 2, which gives 2-3-0.
    tap(Tag::FirstSeatColor + 2);  // Seat 1 takes seat 3's colour.
    tap(Tag::FirstSeatColor + 7);  // Seat 2 takes the free one.
    // The stored names are joined by hyphens, so one inside a name would make the list ambiguous.
    support::typeIntoField(app, "Bo-", 1);
    tap(Tag::LocalPlay);
    EXPECT_TRUE(showsText("Please Enter Valid Name!"));
    EXPECT_THAT(requested, testing::IsEmpty());

    // Typing nothing merely puts the focus on the second field; the deletion then takes the hyphen
    // away and leaves Bo.
    support::typeIntoField(app, "", 1);
    app.director().input().focus()->deleteBackward();
    tap(Tag::LocalPlay);
    EXPECT_THAT(requested, ElementsAre(SceneId::Offline));
    EXPECT_EQ(stored(key::kOfflineModePlayerCount), 3);
    EXPECT_EQ(stored(key::kPlayerSequence), "2-3-0");
    EXPECT_EQ(stored(key::kUserNameSequence), "UserA-Bo-UserC");
}

TEST_F(GameSetUp, NameFieldsStayWhereThePlayerSawThem) {
    tap(MenuMode::LOCAL);
    tap(Tag::ThreeSeatTab);
    // The places are taken once, before any typing. If a field moved after the first name, the
    // later taps would miss it and the names would end up wrong.
    auto fields = app.tree();
    std::erase_if(fields, [](const auto& view) { return view.node->typeName() != "TextField"; });
    ASSERT_EQ(fields.size(), 3);
    for (const char* name : {"Ana", "Bo", "Cleo"}) {
        app.tap(fields.front().rect.center());
        app.type(name);
        fields.erase(fields.begin());
    }
    tap(Tag::LocalPlay);
    EXPECT_EQ(stored(key::kUserNameSequence), "Ana-Bo-Cleo");
}

TEST_F(GameSetUp, BothOnlineModesSayWhenThereIsNoConnection) {
    for (const auto mode : {MenuMode::ONLINE, MenuMode::PRIVATE}) {
        tap(mode);
        EXPECT_TRUE(showsText("NO INTERNET CONNECTION"));
        app.advance(1.1s);
        EXPECT_FALSE(shows(PopupTag::Toast));
        EXPECT_TRUE(atHome());
    }

    goOnline();
    tap(MenuMode::ONLINE);
    // The connection goes after the dialog was opened, so it has to be checked again on play.
    app.device().online = false;
    tap(Tag::SeatCountPlay);
    EXPECT_TRUE(showsText("NO INTERNET CONNECTION") && atHome());
    EXPECT_THAT(requested, testing::IsEmpty());
}

TEST_F(GameSetUp, APublicRoomHasTwoOrFourSeats) {
    goOnline();
    // A code left from a private room has to be cleared, or the public game would carry it along.
    store(key::kRoomPrivateCode, 123);
    tap(MenuMode::ONLINE);
    EXPECT_FALSE(shows(Tag::ThreeSeats));
    tap(Tag::FourSeats);
    tap(Tag::SeatCountPlay);
    EXPECT_THAT(requested, ElementsAre(SceneId::Online));
    EXPECT_TRUE(stored(key::kHasMultiplayer));
    EXPECT_EQ(stored(key::kSelectedPlayerCountVsComputer), 4);
    EXPECT_EQ(stored(key::kRoomPrivateMode), -1);
    EXPECT_EQ(stored(key::kRoomPrivateCode), 0);
}

TEST_F(GameSetUp, ARoomCodeIsUpToNineDigits) {
    goOnline();
    // Leading zeros are dropped, and ten nines are cut to nine, which still fits an int. A sign or
    // a letter is refused with a warning, while an empty field is refused without one.
    const std::pair<const char*, std::optional<int>> codes[]{
        {"0042", 42}, {"9999999999", 999'999'999}, {"-12", {}}, {"12a", {}}, {"", {}}};
    for (const auto& [typed, code] : codes) {
        SCOPED_TRACE(typed);
        showMenu();
        support::joinPrivateRoom(app, typed);
        EXPECT_EQ(requested.size(), code ? 1 : 0);
        EXPECT_EQ(showsText("*Please enter digits only!"), !code && *typed != '\0');
        EXPECT_EQ(stored(key::kRoomPrivateMode), 1);
        // The order of the cases matters: the refused ones come last and must leave the
        // 999,999,999 of the second case in storage.
        EXPECT_EQ(stored(key::kRoomPrivateCode), code.value_or(999'999'999));
    }

    showMenu();
    support::createPrivateRoom(app);
    EXPECT_THAT(requested, ElementsAre(SceneId::Online));
    // Creating a room stores 0, joining one 1, and a public game -1.
    EXPECT_EQ(stored(key::kRoomPrivateMode), 0);
}

TEST_F(GameSetUp, RejoiningNeedsAConnectionAndNoForgetsTheRoom) {
    // A stored room id is what makes the next menu ask about rejoining.
    store(key::kRejoinRoomId, "17");
    showMenu();
    tap(Tag::RejoinYes);
    EXPECT_TRUE(showsText("No Internet Connection!!"));
    goOnline();
    // The question has to survive the failed attempt, or there would be nothing left to tap here.
    tap(Tag::RejoinYes);
    EXPECT_THAT(requested, ElementsAre(SceneId::Online));

    // The scene change was only noted, so the question is still open. No clears the room, and the
    // next menu comes up without asking.
    tap(Tag::RejoinNo);
    showMenu();
    EXPECT_TRUE(atHome());
}

TEST_F(GameSetUp, TheOfferToAShortWalletLeadsIntoTheSameGame) {
    goOnline();
    // One coin below the entry cost, so each of the three modes makes the offer.
    store(key::kWallet, 49'999);
    // Accepting has to lead on whether or not a video is ready.
    for (const bool videoReady : {false, true}) {
        ads.videoReady = videoReady;
        showMenu();
        support::startComputerGame(app);
        ASSERT_THAT(requested, testing::IsEmpty());
        tap(Tag::OfferAccept);
        support::startOnlineGame(app);
        tap(Tag::OfferAccept);
        EXPECT_THAT(requested, ElementsAre(SceneId::Offline, SceneId::Online));
        tap(MenuMode::PRIVATE);
        tap(Tag::OfferAccept);
        // A private game goes on to the room dialog instead of straight into a scene.
        EXPECT_TRUE(shows(Tag::CreateRoom));
        EXPECT_EQ(stored(key::kIsGameLoaded), !videoReady);
    }
    EXPECT_EQ(stored(key::kWallet), 49'999);
}

TEST_F(GameSetUp, EveryCloseButtonLeadsBackToALiveMainView) {
    goOnline();
    // The last tag of each walk is the one that closes; those before it open the dialogs on the
    // way.
    const std::vector<engine::Tag> walks[]{
        {MenuMode::VS_COMPUTER, Tag::SeatCountPlay, Tag::ColorClose},
        {MenuMode::LOCAL, Tag::FourSeatTab, Tag::FourSeatDialog},
        {MenuMode::ONLINE, Tag::SeatCountClose},
        {MenuMode::PRIVATE, Tag::PrivateRoomClose},
        {Tag::LanguageName, Tag::LanguageClose},
        {Tag::SettingsButton, Tag::SettingsDialog},
        {Tag::HelpButton, Tag::HelpDialog},
        {Tag::QuitButton, PopupTag::No},
    };
    for (const auto& walk : walks) {
        for (const auto tag : walk) tap(tag);
        EXPECT_TRUE(atHome()) << "after " << walk.back().value;
    }

    store(key::kWallet, 0);
    tap(MenuMode::PRIVATE);
    // Tapping the offer itself turns it down and returns to the main view.
    tap(Tag::OfferDialog);
    EXPECT_TRUE(atHome());
}

}  // namespace
}  // namespace menu
