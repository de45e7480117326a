/*
 * Checks how a login, a waiting room and a running game cope with refusals, silence, dropped
 * connections, lost internet and a hidden app. The usual path is to reach one of these states with
 * the fixture's helpers, cut or withhold something, step the clock, and then look at the next
 * request, the alert or the stored values. A wallet of 10,000 shows that the 50,000 stake was
 * taken from the starting 60,000.
 */
#include "account/profile.h"
#include "lobby/scripted_lobby.h"
#include "net/wire/move.h"

namespace online {
namespace {

using Connection = ScriptedLobby;
constexpr const char* kFailed = "Server Connection Failed..!!!";

JsonObject returning(wire::ConnectionType type, JsonObject reply = {}) {
    reply.add("connectiontype", static_cast<int>(type));
    return reply;
}

TEST_F(Connection, AFirstLoginRegistersAndKeepsWhatTheServerKnows) {
    storage.setValueForKey(key::kFacebookId, "left over");
    server.listen();
    open(RoomMode::Public, 2);
    const std::string login = acceptLogin();
    EXPECT_EQ(number(login, "isRegistration"), 1);
    EXPECT_EQ(text(login, "playerfacebookid"), "");
    EXPECT_EQ(text(login, "playercountry"), "77.png");

    answer(LOGIN, JsonObject().add("playerid", "p42").add("playerscore", -5));
    EXPECT_EQ(storage.getValueForKey(key::kAccountId), "p42");
    // A negative score from the server is stored as zero.
    EXPECT_EQ(wallet(), 0);
    EXPECT_EQ(text(sent(JOIN_ROOM_IN_RANGE).at(0), "playerid"), "p42");
}

TEST_F(Connection, NoServerEndsInAMessage) {
    open(RoomMode::Create, 4);
    expectSentHome(kFailed);
}

TEST_F(Connection, ARefusedLoginEndsInAMessage) {
    server.listen();
    open(RoomMode::Public, 2);
    acceptLogin();
    answer(LOGIN, {}, wire::ResultCode::auth_error);
    expectSentHome(kFailed);
}

TEST_F(Connection, ASilentServerEndsInAMessage) {
    server.listen();
    open(RoomMode::Create, 4);
    acceptLogin();
    app.advance(121s);
    expectSentHome(kFailed);
}

TEST_F(Connection, APrivateRoomThatNeverComesEndsInAMessage) {
    logIn(RoomMode::Create, 4);
    answer(JOIN_ROOM_IN_RANGE, {});
    app.advance(100s);
    EXPECT_FALSE(app.shows({.tag = kOk}));
    // No alert at 100 seconds and one by 121 puts the limit for a room between the two.
    app.advance(21s);
    expectSentHome(kFailed);
}

TEST_F(Connection, AnAnswerToTheCreationOfARoomIsALoginThatLeavesTheWalletAlone) {
    logIn(RoomMode::Create, 4);
    notify(UpdateType::room_created, room());
    // Takes away the request made after the login, so that the one read below was caused by the
    // answer.
    sent(JOIN_ROOM_IN_RANGE);
    // The reply names neither player nor score, so the id and the 60,000 must stay.
    answer(CREATE_ROOM, JsonObject().add("playersessionid", 987654321));
    EXPECT_EQ(text(sent(JOIN_ROOM_IN_RANGE).at(0), "playerid"), "me");
    EXPECT_EQ(wallet(), 60'000);
}

TEST_F(Connection, AWaitingRoomIsReconnectedForAWhile) {
    enterRoom(RoomMode::Create, 4, {"me"});
    for (int attempt = 0; attempt < 3; ++attempt) {
        server.drop();
        EXPECT_EQ(number(acceptLogin(), "connectiontype"), 1);
    }
    // What the reply leaves out stays as it was: the player's id, and that the player is in.
    answer(LOGIN, returning(wire::ConnectionType::Reconnect));
    // Longer than the 31 seconds that end an unanswered reconnection below, so the reply must have
    // stopped that countdown.
    app.advance(40s);
    EXPECT_FALSE(app.shows({.tag = kOk}));
    EXPECT_EQ(text(sent(HEALTH).at(0), "playerid"), "me");

    server.drop();
    acceptLogin();
    app.advance(31s);
    expectSentHome(kFailed);
}

TEST_F(Connection, ALossBeforeThereIsARoomEndsInAMessage) {
    logIn(RoomMode::Join, 4);
    server.drop();
    expectSentHome(kFailed);
}

TEST_F(Connection, AnOutdatedAppIsNotGivenARoom) {
    EXPECT_FALSE(account::isOutdated("2.0.1", "2.0"));
    EXPECT_FALSE(account::isOutdated("1.0", "soon"));
    // The sign is not read as a negative number, which 1.9 would satisfy; a minimum without
    // digits, as above, locks no one out.
    EXPECT_TRUE(account::isOutdated("1.9", "-2"));

    server.listen();
    open(RoomMode::Create, 4);
    acceptLogin();
    welcome(std::move(
        JsonObject().add("android_min_version", "99").add("version_update_msg", "Too old")));
    EXPECT_TRUE(app.showsText("Too old"));
    EXPECT_TRUE(sent(JOIN_ROOM_IN_RANGE).empty());
    app.tapOn({.text = "NOT NOW"});
    EXPECT_TRUE(hasLeft());
}

TEST_F(Connection, QuittingDuringTheLoginWaitsForItAndAsksForNoRoom) {
    server.listen();
    open(RoomMode::Public, 2);
    acceptLogin();
    app.back();
    app.tapOn({.tag = kQuitYes});
    // Leaving is held up until the login is answered; only then does the scene change, with no
    // room requested.
    EXPECT_TRUE(app.shows({.tag = kBusy}));
    welcome();
    EXPECT_TRUE(hasLeft());
    EXPECT_TRUE(sent(JOIN_ROOM_IN_RANGE).empty());
}

TEST_F(Connection, ABrokenGameIsReconnectedUntilTheServerRefuses) {
    startGame({"me", "you"});
    server.drop();
    const std::string login = acceptLogin();
    EXPECT_EQ(number(login, "connectiontype"), 1);
    EXPECT_EQ(text(login, "roomid"), "r1");
    server.drop();
    acceptLogin();
    welcome(returning(wire::ConnectionType::Reconnect));
    EXPECT_FALSE(app.shows({.tag = kOk}));

    server.drop();
    acceptLogin();
    // A msg in the reply marks the refusal, and its text becomes the alert; the stake is not paid
    // back.
    welcome(returning(wire::ConnectionType::Reconnect, std::move(JsonObject().add("msg", "Gone"))));
    expectSentHome("Gone");
    EXPECT_EQ(wallet(), 10'000);
}

TEST_F(Connection, NoInternetBeforeTheGameEndsInAMessage) {
    enterRoom(RoomMode::Create, 4, {"me"});
    app.device().online = false;
    expectSentHome("No Internet Connection");
}

TEST_F(Connection, NoInternetInAGameKeepsTheSeatAndARejoinIgnoresTheMenusLaterChoices) {
    storage.setIntegerForKey(key::kCountrySelection, 2);
    startGame({"you", "me", "bot1", "bot2"});
    app.device().online = false;
    app.advance(4s);
    ASSERT_TRUE(hasLeft());
    EXPECT_EQ(storage.getValueForKey(key::kRejoinRoomId), "r1");
    // No sign-out is sent, so the server is not told to free the seat, and the stored room id
    // turns the next opening into a rejoin.
    EXPECT_TRUE(sent(SIGN_OUT).empty());

    app.device().online = true;
    storage.setIntegerForKey(key::kCountrySelection, 4);
    open(RoomMode::Public, 2);
    EXPECT_EQ(number(acceptLogin(), "connectiontype"), 2);
    EXPECT_TRUE(app.showsText("€"));
    // With -1 the reply gives no usable board, so board 2 must come from the game that was left,
    // not from the 4 chosen since.
    roomBoard = -1;
    welcome(returning(wire::ConnectionType::Rejoin, room({"you", "me", "bot1", "bot2"})));

    const auto moves = sent(MOVE);
    ASSERT_EQ(moves.size(), 1U);
    const wire::Move move = wire::decodeMove(text(moves[0], "moveData")).value();
    EXPECT_EQ(move.type, wire::MoveRequestType::REJOIN_DONE_REQUEST);
    EXPECT_EQ(move.seat, 1);
    ASSERT_EQ(move.allMoney.size(), 4U);
    // The first seat's turn comes first, and its money goes with the rejoin.
    EXPECT_EQ(move.amount, (wire::Amount{.value = move.allMoney[0]}));
    EXPECT_EQ(app.findAll({.image = "board-2.png"}).size(), 1U);
    EXPECT_TRUE(app.showsText("€"));
    // The stake was paid at the first start; a second payment would leave less than 10,000.
    EXPECT_EQ(wallet(), 10'000);
    EXPECT_EQ(storage.getValueForKey(key::kRejoinRoomId), "");
}

TEST_F(Connection, HidingTheAppSendsMarkersAndAQuickReturnIsHeldBack) {
    startGame({"you", "me"});
    storage.setIntegerForKey(key::kLastRequestType, 5);
    storage.setIntegerForKey(key::kDestIndex, 12);
    storage.setValueForKey(key::kCurrentPlayerScore, "0#7");
    app.background();
    // The ninth field is 20 for hiding and 21 for the return. The score 0#7 comes from storage,
    // but the stored 5 and 12 stay out.
    EXPECT_EQ(text(sent(MOVE).at(0), "moveData"), "0|0|0|0|-1|-1|1|0#7|20|-1|-1|-1|50000#50000|0");
    EXPECT_EQ(storage.getIntegerForKey(key::kAppStatus), 2);

    app.advance(2s);
    app.foreground();
    EXPECT_TRUE(app.showsText("You are replaced with a robot"));
    // The return marker waits about three seconds after the app comes back: nothing at 2.9, sent
    // by 3.1.
    app.advance(2.9s);
    EXPECT_TRUE(sent(MOVE).empty());
    app.advance(0.2s);
    EXPECT_EQ(text(sent(MOVE).at(0), "moveData"), "0|0|0|0|-1|-1|1|0#7|21|-1|-1|-1|50000#50000|0");
}

TEST_F(Connection, NoReturnIsAnnouncedByTheLastPersonOrOverAWorkingLayout) {
    startGame({"you", "me"});
    const std::function<void(bool)> conditions[] = {
        [&](bool met) { storage.setIntegerForKey(key::kRealPlayerCount, met ? 1 : 2); },
        [&](bool met) { storage.setBoolForKey(key::kWorkingLayoutPresent, met); },
    };
    for (const auto& condition : conditions) {
        app.background();
        ASSERT_EQ(sent(MOVE).size(), 1U);
        // Set only after the hiding marker went out, so that it can affect the return alone; it is
        // undone for the next round.
        condition(true);
        app.advance(10s);
        app.foreground();
        app.advance(4s);
        EXPECT_TRUE(sent(MOVE).empty());
        EXPECT_EQ(storage.getIntegerForKey(key::kAppStatus), 2);
        condition(false);
    }
}

TEST_F(Connection, ALonePlayerIsHiddenWithoutAWord) {
    startGame({"me", "bot1"});
    app.background();
    app.advance(10s);
    app.foreground();
    // No marker goes out in either direction, as the only other player at the table is a computer
    // player.
    EXPECT_TRUE(sent(MOVE).empty());
    EXPECT_FALSE(app.shows({.tag = kBusy}));
}

}  // namespace
}  // namespace online
