/*
 * Follows a room from the search to the start, for a creator, a joiner with a code and a public
 * game, by answering the app's requests step by step and moving the clock between them. The wallet
 * shows whether a game was paid for: 60,000 before, 10,000 once the 50,000 stake is gone.
 */
#include "online/lobby/waiting_room.h"

#include "lobby/scripted_lobby.h"

namespace online {
namespace {

using Lobby = ScriptedLobby;
constexpr const char* kPlay = "Play_yellow.png";

TEST_F(Lobby, ACreatorMakesARoomSharesItsCodeAndStartsItWithPlay) {
    logIn(RoomMode::Create, 4);
    EXPECT_TRUE(app.showsText("Generating Room"));
    EXPECT_EQ(number(sent(JOIN_ROOM_IN_RANGE).at(0), "privateroommode"), 0);
    // The creator's app searches first; the not found answer leads to a creation, and the new room
    // is then joined by the code from the notice.
    answer(JOIN_ROOM_IN_RANGE, {}, wire::ResultCode::resource_not_found);
    EXPECT_EQ(number(sent(CREATE_ROOM).at(0), "turntime"), 30);
    notify(UpdateType::room_created, room());
    EXPECT_EQ(number(sent(JOIN_ROOM).at(0), "privatecode"), 482913);
    answer(JOIN_ROOM, room());
    subscribe("me");
    answer(LIVE_ROOM_INFO, room({"me"}));

    EXPECT_TRUE(app.shows({.text = "Room Code: 482913"}));
    EXPECT_TRUE(app.shows({.text = "boardk.."}));
    EXPECT_EQ(storage.getIntegerForKey(key::kRoomPrivateCode), 482913);
    app.tapOn({.tag = 2541});
    EXPECT_NE(app.clipboard().find("room code : 482913\n"), std::string::npos);

    app.advance(100s);
    EXPECT_TRUE(sent(SYSTEM_PLAYER).empty());
    // One health request every ten seconds makes ten in 100; a private room asks for no computer
    // players meanwhile.
    EXPECT_EQ(sent(HEALTH).size(), 10U);
    EXPECT_FALSE(app.shows({.image = kPlay}));
    subscribe("ありがとうございます", 1);
    // On the seat a long name is cut after six characters, not bytes; the notice keeps the whole
    // name.
    EXPECT_TRUE(app.shows({.text = "ありがとうご.."}));
    EXPECT_TRUE(app.shows({.text = "ありがとうございます has joined the Room."}));
    EXPECT_EQ(sent(LIVE_ROOM_INFO).size(), 1U);

    app.tapOn({.image = kPlay});
    // Play locks after one tap so that the start is asked for once; a refused start unlocks it.
    EXPECT_FALSE(app.canTap({.image = kPlay}));
    EXPECT_EQ(sent(START_GAME).size(), 1U);
    answer(START_GAME, {}, wire::ResultCode::bad_request);
    EXPECT_TRUE(app.canTap({.image = kPlay}));

    notify(UpdateType::signed_out, JsonObject().add("leftuserplayerid", "ありがとうございます"));
    EXPECT_FALSE(app.shows({.image = kPlay}));
    EXPECT_FALSE(app.shows({.text = "ありがとうご.."}));
    EXPECT_EQ(wallet(), 60'000);
}

TEST_F(Lobby, AJoinerTakesTheRoomsBoardAndPaysOnceThoughAnotherDeviceStarts) {
    roomBoard = 4;
    enterRoom(RoomMode::Join, 4, {"host", "me", "last"});
    announceStart();
    // The repeated announcement must not start a second game: one stake, one score report, and one
    // more game than the 7 in the player's data.
    announceStart(1);
    EXPECT_TRUE(app.shows({.text = "Game Started..!!"}));
    app.advance(2s);

    EXPECT_FALSE(app.shows({.tag = kSearchScreen}));
    EXPECT_EQ(storage.getIntegerForKey(key::kCountrySelection), 4);
    EXPECT_TRUE(app.showsText("Rp"));
    EXPECT_EQ(wallet(), 10'000);
    const auto reports = sent(UPDATE_SCORE);
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(number(reports[0], "score"), 10'000);
    EXPECT_EQ(storage.getIntegerForKey(key::kGamesPlayed), 8);
}

TEST_F(Lobby, AShortWalletPlaysFree) {
    storage.setIntegerForKey(key::kWallet, 49'999);
    startGame({"me", "you"});
    EXPECT_EQ(wallet(), 49'999);
}

TEST_F(Lobby, AWrongCodeIsTriedThreeTimes) {
    storage.setIntegerForKey(key::kRoomPrivateCode, 111);
    logIn(RoomMode::Join, 4);
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(number(sent(JOIN_ROOM_IN_RANGE).at(0), "privatecode"), 111);
        answer(JOIN_ROOM_IN_RANGE, {}, wire::ResultCode::resource_not_found);
    }
    EXPECT_TRUE(sent(CREATE_ROOM).empty());
    expectSentHome("Sorry! Room code is invalid.");
}

TEST_F(Lobby, APublicRoomIsFilledWithComputerPlayersAndThenStarted) {
    enterRoom(RoomMode::Public, 4, {"you", "me"});
    const auto expectAfter = [&](engine::Seconds delay, wire::WireRequestCode code) {
        // Nothing may be sent up to 0.1 seconds before the delay, and the request must be there
        // 0.1 after it; at(0) throws if it is not.
        app.advance(delay - 0.1s);
        EXPECT_TRUE(sent(code).empty());
        app.advance(0.2s);
        return sent(code).at(0);
    };
    // Colours 0 and 1 are taken, so 2 and 3 remain; they add up to 5, which gives the fourth
    // player's colour whichever came first.
    const int third = number(expectAfter(5s, SYSTEM_PLAYER), "playerboxtype");
    EXPECT_GE(third, 2);
    subscribe("bot1", third);
    EXPECT_EQ(number(expectAfter(10s, SYSTEM_PLAYER), "playerboxtype"), 5 - third);
    subscribe("bot2", 5 - third);
    expectAfter(5s + 1.1s, START_GAME);
    EXPECT_TRUE(sent(SYSTEM_PLAYER).empty());
}

TEST_F(Lobby, AFruitlessSearchSignsEveryoneOut) {
    enterRoom(RoomMode::Public, 4, {"me", "bot1"});
    ASSERT_TRUE(app.advanceUntil([&] { return app.showsText("Player not available..!!"); }, 71s));
    app.advance(0.6s);
    EXPECT_TRUE(hasLeft());
    // Two of the four seats stayed empty. The app signs its computer player out before itself.
    const auto signOuts = sent(SIGN_OUT);
    ASSERT_EQ(signOuts.size(), 2U);
    EXPECT_EQ(text(signOuts[0], "playerid"), "bot1");
    EXPECT_EQ(text(signOuts[1], "playerid"), "me");
}

TEST_F(Lobby, AStartThatDoesNotFitTheRoomCostsNothing) {
    enterRoom(RoomMode::Public, 2, {"me", "you"});
    // A room of two has only seats 0 and 1, so the game cannot begin with seat 2.
    announceStart(2);
    EXPECT_TRUE(app.showsText("Opponent Player has left..!!"));
    app.advance(0.8s);
    EXPECT_TRUE(hasLeft());
    EXPECT_EQ(wallet(), 60'000);
}

// Its second seat taking is the same frame as its first, and may come in the same read.
TEST_F(Lobby, AMemberWhoLeavesAndSitsDownAgainAtOnceStillStartsTheGame) {
    enterRoom(RoomMode::Public, 2, {"me"});
    JsonObject seated = room();
    const std::string sitsDown = wire::responseFrame(SUBSCRIBE_ROOM, wire::ResultCode::success,
                                                     addPlayer(seated, "you", 1).print());
    // One write brings all four frames at once; taking the second seat frame for a repeat of the
    // first would leave the seat empty.
    server.write(sitsDown +
                 wire::noticeFrame(UpdateType::signed_out,
                                   JsonObject().add("leftuserplayerid", "you").print()) +
                 wire::noticeFrame(UpdateType::live_room, room({"me"}).print()) + sitsDown);
    app.frame();
    announceStart();
    EXPECT_TRUE(app.shows({.text = "Game Started..!!"})) << app.describeScreen();
    EXPECT_FALSE(hasLeft());
}

TEST_F(Lobby, AnOverfullRoomNeverStarts) {
    enterRoom(RoomMode::Public, 2, {"bot1", "bot2", "bot3", "bot4", "me"});
    EXPECT_TRUE(app.showsText("Player isn't available!!"));
    EXPECT_EQ(sent(SIGN_OUT).size(), 4U);
    app.advance(10.1s);
    EXPECT_EQ(sent(SIGN_OUT).size(), 1U);
    EXPECT_TRUE(hasLeft());
    EXPECT_TRUE(sent(START_GAME).empty());
}

TEST(RoomName, HasNoLeadingZeros) {
    const std::tm time{
        .tm_sec = 4, .tm_min = 5, .tm_hour = 9, .tm_mday = 7, .tm_mon = 2, .tm_year = 124};
    // Years count from 1900 and months from 0 in a tm, so 124 and 2 become 2024 and 3. Hour 9 and
    // minute 5 stand together as 95.
    EXPECT_EQ(generateRoomName(time), "Room-2024-3-7-95-4");
}

}  // namespace
}  // namespace online
