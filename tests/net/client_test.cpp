/*
 * Runs a client over a real loopback connection against a scripted peer and compares the listener
 * calls it makes, written as lines of text, with those expected. runUntil steps the client frame
 * by frame until the peer or the recorder shows what a test waits for; nextCalls and nextRequest
 * then take out what has gathered, so the next expectation starts from nothing. Many tests begin
 * with logIn, which leaves the peer holding an open connection and the client a known session.
 */
#include "net/client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/log.h"
#include "net/peer.h"
#include "net/recorder.h"
#include "net/wire/signing.h"

namespace Tarnwick {
namespace {

using namespace std::chrono_literals;
using Calls = std::vector<std::string>;

constexpr float kFrame = 1.0F / 60;
constexpr const char* kAccepted =
    R"(1000{"playersessionid":123456789,"playerid":"p1","players":[{},{}]}*)";

std::string chatNotice(const std::string& text) {
    return R"(0900{"chat":")" + text + R"(","senderindex":1}*)";
}

class ClientTest : public testing::Test {
protected:
    ClientTest() { makeClient(); }

    // A second call replaces the client, and the new one reports to the same recorder. The clock
    // stands still at a moment that the login writes as 2024-03-05T7:4:9.000Z, without leading
    // zeros.
    void makeClient(std::chrono::milliseconds attemptPatience = {}) {
        client = std::make_unique<Client>(ClientSettings{.port = peer.port(),
                                                         .secretKey = "key",
                                                         .now = [] { return 1'709'622'249; },
                                                         .attemptPatience = attemptPatience});
        client->setRecoveryAllowance(120);
        client->setConnectionRequestListener(&heard);
        client->setRoomRequestListener(&heard);
        client->setNotificationListener(&heard);
        client->setTurnBasedRoomRequestListener(&heard);
        client->setChatRequestListener(&heard);
    }

    // Tests the condition before each frame, so one that already holds costs no update. The
    // deadline turns a wait without end into an exception. The client may be gone by now, as some
    // tests destroy it and still wait for the peer to notice.
    void runUntil(const std::function<bool()>& done, float frame = kFrame) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("timed out");
            if (client) client->update(frame);
            std::this_thread::sleep_for(50us);
        }
    }

    // Waits for at least count calls but returns all that are there, so an extra call of the same
    // frame spoils the comparison.
    Calls nextCalls(std::size_t count = 1) {
        runUntil([&] { return heard.calls.size() >= count; });
        return std::exchange(heard.calls, {});
    }

    std::string nextRequest() {
        runUntil([&] { return peer.received().ends_with('*'); });
        return std::exchange(peer.received(), {});
    }

    std::string acceptLogin() {
        runUntil([&] { return peer.hasCaller(); });
        peer.accept();
        return nextRequest();
    }

    Calls answerLogin(std::string_view reply = kAccepted) {
        acceptLogin();
        peer.write(reply);
        return nextCalls();
    }

    void logIn() {
        peer.listen();
        client->connect(login);
        ASSERT_EQ(answerLogin(), Calls{"connect 0"});
    }

    // The client is declared last and so destroyed first, while the peer and the recorder it was
    // given a pointer to still exist.
    test::Peer peer;
    Recorder heard;
    Login login{.userName = "Ada"};
    std::unique_ptr<Client> client;
};

TEST_F(ClientTest, TheLoginIsTheFirstFrame) {
    peer.listen();
    client->connect({"Ada", "fb", "usr1.png", 70000, "p1", true, false, 5, 2, 1, 3, "dev", "1.0",
                     "77.png", wire::ConnectionType::Rejoin, "r"});
    // The expected signature comes from the same wire::signature, so this checks which values are
    // signed (time, user name and key), not the algorithm. The recovery time of 120 is the
    // fixture's allowance.
    EXPECT_EQ(
        acceptLogin(),
        R"(0000{"userName":"Ada","playertimestamp":"2024-03-05T7:4:9.000Z","playername":"Ada",)"
        R"("isRegistration":1,"playerid":"p1","isGuest":0,"playerfacebookid":"fb",)"
        R"("playerimageurl":"usr1.png","playersignature":")" +
            wire::signature("2024-03-05T7:4:9.000Z", "Ada", "key") +
            R"(","playerscore":70000,"playercountry":"77.png","playerkeepalive":6,)"
            R"("playerrecoverytime":120,"playerlinecolor":"#FFFFFF","playergameplayed":5,)"
            R"("playergamewin":2,"playeractive":0,"playertoken":1,"playerboxtype":3,)"
            R"("playervirtual":0,"playerdevicetoken":"dev","playergametitle":"Tarnwick",)"
            R"("playergameplatform":"Android","playergamedesc":"",)"
            R"("playergamepackage":"org.velkor.game","playergameversion":"1.0",)"
            R"("connectiontype":2,"roomid":"r"}*)");

    // The reply names two ids. On this rejoin sid wins over playersessionid, so the session is
    // 987654321 and not 1.
    peer.write(R"(1000{"connectiontype":2,"playersessionid":1,"sid":987654321}*)");
    EXPECT_EQ(nextCalls(), Calls{"connect 0"});
    EXPECT_EQ(client->sessionId(), 987654321);
}

TEST_F(ClientTest, RequestsCarryTheirCodeTheSessionAndTheirMembersInOrder) {
    logIn();
    const auto expectSent = [&](const std::string& code, const std::string& json) {
        EXPECT_EQ(nextRequest(), code + "00123456789_" + json + "*");
    };
    // Six different values make a swapped pair of members visible. The requests take different
    // parts of the wish: joinRoom leaves out the user counts, createTurnRoom the private room
    // mode.
    const RoomWish wish{2, 4, 1000, 77, 3, 1};
    client->joinRoomInUserRange(wish, false, "p");
    expectSent("04",
               R"({"minuser":2,"maxuser":4,"maxpreferred":false,"goldenroom":1000,)"
               R"("privatecode":77,"countryselection":3,"privateroommode":1,"playerid":"p"})");
    client->joinRoom("r", wish);
    expectSent("02", R"({"roomid":"r","goldenroom":1000,"privatecode":77,"countryselection":3,)"
                     R"("privateroommode":1})");
    client->createTurnRoom("R", wish, 30);
    expectSent("06", R"({"roomowner":"R","turntime":30,"maxuser":4,"minuser":2,"isactive":0,)"
                     R"("creationdate":"R","turnindex":0,"privatecode":77,"goldenroom":1000,)"
                     R"("countryselection":3})");
    client->subscribeRoom("r", "p");
    expectSent("05", R"({"roomid":"r","playerid":"p"})");
    client->getLiveRoomInfo("r");
    expectSent("10", R"({"roomid":"r"})");
    client->startGame("r", -1);
    expectSent("09", R"({"roomid":"r","privateroommode":-1})");
    client->sendMove("1|2", "r", "p", "A*");
    expectSent(
        "08",
        R"({"playername":"A\u002a","moveData":"1|2","roomid":"r","currentturnplayerid":"p"})");
    client->sendHealth("r", "p");
    expectSent("11", R"({"roomid":"r","playerid":"p"})");
    client->signOut("p", "r", "A");
    expectSent("13", R"({"playerid":"p","roomid":"r","playername":"A"})");
    client->updatescoreOnserver("p", 5, "r");
    expectSent("17", R"({"playerid":"p","roomid":"r","score":5})");
    client->updateLastTimeInPlayer("p", "q", "r");
    expectSent("31", R"({"playerid":"p","currentturnplayerid":"q","roomid":"r"})");
}

TEST_F(ClientTest, RequestsThatCannotBeSentAreReportedAtOnce) {
    // No update runs in this test, so the calls come from inside the requests. Eleven requests
    // give nine calls: some fail without a word, as one of the two chats does, which differ by a
    // single character in length.
    client->connect({});
    client->recoverConnection();
    client->joinRoomInUserRange({}, false, "p");
    client->subscribeRoom("r", "p");
    client->startGame("r", 0);
    client->sendMove("", "r", "p", "A");
    client->createSystemPlayerInMyRoom({}, "r");
    client->updatescoreOnserver("p", 1, "r");
    client->sendChat(std::string(511, 'x'));
    client->sendChat(std::string(512, 'x'));
    client->sendHealth("r", "p");
    EXPECT_EQ(heard.calls, (Calls{"connect 4", "connect 4", "join 5 '' 0",
                                  "subscribe 5 board 0 '' false", "start 5", "moved 5", "system 5",
                                  "request Failed to sent request", "chatted 4"}));
}

TEST_F(ClientTest, AStreamCutAtAnyByteMakesTheSameCalls) {
    logIn();
    // Holds what could mislead a splitter: a character of more than one byte and a closing brace
    // inside a string, then junk and an empty frame that must make no call and not spoil the move
    // behind them.
    const std::string stream = R"(0400{"nextturnindex":1}*1800{}*0200{"leftplayername":"é}"}*)"
                               R"(junk**0800{"movedata":"1|2"}*)" +
                               chatNotice("hi");
    // Members that a frame leaves out are heard as -1 or as empty text. The start notice gives
    // only a seat, so sender, room and next turn are blank and the count is -1.
    const Calls expected{"started    1 -1", "moved 0", "signout  é} -1 seat -1 ",
                         "move 1|2 next -1 ", "chat hi 1"};
    logging::setLevel(logging::Level::Error);
    for (std::size_t cut = 0; cut < stream.size(); ++cut) {
        peer.write(stream.substr(0, cut));
        // An update between the two parts lets the client meet the unfinished frame by itself,
        // which it must keep until the rest comes.
        client->update(kFrame);
        peer.write(stream.substr(cut));
        ASSERT_EQ(nextCalls(expected.size()), expected) << "cut at " << cut;
    }
}

// The server sends nothing twice: a frame equal to one before it is news of its own, such as a
// member who has left and sat down again.
TEST_F(ClientTest, EveryFrameOfOneReadIsHandedOnThoughItEqualsAnEarlierOne) {
    logIn();
    peer.write(chatNotice("a") + chatNotice("b") + chatNotice("a"));
    EXPECT_EQ(nextCalls(), (Calls{"chat a 1", "chat b 1", "chat a 1"}));
    peer.write("0200{}*0200{}*");
    EXPECT_EQ(nextCalls().size(), 2U);
}

TEST_F(ClientTest, ALongFrameArrivesButAnEndlessOneFailsTheConnection) {
    logIn();
    const std::string text(6000, 'x');
    peer.write(chatNotice(text));
    EXPECT_EQ(nextCalls(), Calls{"chat " + text + " 1"});

    // No write here holds an asterisk, so the unfinished frame grows by up to 6000 bytes a step
    // until the client gives up. The condition itself does the writing.
    runUntil([&] {
        peer.write(text);
        return !heard.calls.empty();
    });
    EXPECT_EQ(nextCalls(), Calls{"connect 10"});
}

TEST_F(ClientTest, ARefusedConnectionIsAnErrorAndThenRestorableEveryFrame) {
    client->connect(login);
    client->connect(login);
    // The peer has its port but does not listen yet, so the attempt is refused with 5. The second
    // connect, made while the first is pending, is answered with 4 even before that. The frames
    // after the refusal report 10 while the state stays disconnected.
    EXPECT_EQ(nextCalls(4), (Calls{"connect 4", "connect 5", "connect 10", "connect 10"}));
    EXPECT_EQ(client->state(), ConnectionState::disconnected);
}

TEST_F(ClientTest, WithPatienceTheNextFrameHasTheAttemptsOutcome) {
    makeClient(10s);
    client->connect(login);
    // With ten seconds of patience the update waits for the attempt's outcome, so a single frame
    // is enough and runUntil is not needed.
    client->update(kFrame);
    EXPECT_EQ(heard.calls, Calls{"connect 5"});

    peer.listen();
    // Lets one whole spacing pass in the client's own time, so that the next connect is not held
    // back.
    client->update(Client::kAttemptSpacing);
    client->connect(login);
    client->update(kFrame);
    EXPECT_TRUE(peer.hasCaller());
    EXPECT_EQ(client->state(), ConnectionState::connecting);
}

TEST_F(ClientTest, RetriesAreSpacedOut) {
    // Each call heard asks for another attempt at once. The 120 frames make two seconds of the
    // client's time, in which at most five calls may come; waiting for six afterwards shows that
    // the retries go on.
    heard.react = [&] { client->connect(login); };
    client->connect(login);
    for (int frame = 0; frame < 120; ++frame) {
        client->update(kFrame);
        std::this_thread::sleep_for(200us);
    }
    EXPECT_LE(heard.calls.size(), 5U);
    nextCalls(6);
}

TEST_F(ClientTest, ARefusedLoginPassesItsResultOnAndCloses) {
    peer.listen();
    client->connect(login);
    // Both frames arrive in one write, yet the chat behind the refusal must not be heard.
    EXPECT_EQ(answerLogin("1040{}*" + chatNotice("late")), Calls{"connect 4"});
    EXPECT_EQ(client->state(), ConnectionState::disconnected);
    runUntil([&] { return peer.closed(); });
}

TEST_F(ClientTest, ADroppedConnectionIsRecoveredWithNothingLeftOver) {
    logIn();
    // The half frame must not outlive the drop; joined to the next connection's bytes, it would
    // swallow the reply to the login.
    peer.write(R"(0900{"chat":"half)");
    peer.drop();
    EXPECT_EQ(nextCalls(), Calls{"connect 10"});
    EXPECT_EQ(client->sessionId(), 123456789);

    client->recoverConnection();
    EXPECT_EQ(client->state(), ConnectionState::recovering);
    // A recovered login is reported as 9 where a first one gives 0. The session id is kept between
    // the two, unless the allowance is 0: then the same drop gives 5 instead of 10 and the id is
    // forgotten.
    EXPECT_EQ(answerLogin(), Calls{"connect 9"});
    EXPECT_EQ(client->liveroomref().players.size(), 2U);

    client->setRecoveryAllowance(0);
    peer.drop();
    EXPECT_EQ(nextCalls(), Calls{"connect 5"});
    EXPECT_EQ(client->sessionId(), 0);
}

TEST_F(ClientTest, AMoveThatHitsABrokenConnectionEndsTheSession) {
    logIn();
    // The system may still take the first moves after the drop, so the loop sends until one fails.
    // It runs no update: the failure shows in the state at once, and the disconnect call comes
    // later, with no call for the move itself.
    peer.drop();
    while (client->isConnected()) client->sendMove("", "r", "p", "A");
    EXPECT_EQ(client->state(), ConnectionState::disconnecting);
    EXPECT_EQ(nextCalls(), Calls{"disconnect 0"});
    EXPECT_EQ(client->sessionId(), 0);
}

TEST_F(ClientTest, DisconnectingDeliversWhatWasSentAndThenStaysQuiet) {
    logIn();
    peer.write(chatNotice("unread"));
    client->signOut("p", "r", "A");
    // No update lies between the request and this call, yet the sign-out must still reach the
    // peer. The chat waiting unread is not handed on.
    client->disconnect();
    EXPECT_EQ(heard.calls, Calls{"disconnect 0"});
    runUntil([&] { return peer.closed(); });
    EXPECT_TRUE(peer.received().starts_with("13"));
    client->update(kFrame);
    EXPECT_EQ(heard.calls.size(), 1U);
}

TEST_F(ClientTest, AnAbandonedAttemptNeverRevivesTheConnection) {
    peer.listen();
    for (int round = 0; round < 40; ++round) {
        makeClient();
        client->connect(login);
        // The pause grows from 0 to 390 microseconds, so that the client gives up at different
        // stages of the attempt.
        std::this_thread::sleep_for(round * 10us);
        if (round % 2 == 0) {
            client->disconnect();
        } else {
            client.reset();
        }
        runUntil([&] { return peer.hasCaller(); });
        peer.accept();
        peer.write(kAccepted);
        runUntil([&] { return peer.closed(); });
    }
    // The 20 even rounds report their disconnect and the 20 destroyed clients report nothing. A
    // connect call would mean that the peer's late login reply had revived an abandoned attempt.
    EXPECT_EQ(heard.calls, Calls(20, "disconnect 0"));
}

TEST_F(ClientTest, AListenerMayDestroyTheClient) {
    logIn();
    // Destroys the client from inside its own update, which must then leave its members alone and
    // drop the chat still to come.
    heard.react = [&] { client.reset(); };
    peer.write("1800{}*" + chatNotice("late"));
    EXPECT_EQ(nextCalls(), Calls{"moved 0"});
    runUntil([&] { return peer.closed(); });
}

TEST(Socket, ASlowReaderGetsEveryFrameWhole) {
    test::Peer peer;
    peer.listen();
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The small send buffer cannot hold the roughly 600 kB sent below, so the sender has to store
    // what the system does not take and pass it on in checkMessages.
    const int smallBuffer = 8192;
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &smallBuffer, sizeof smallBuffer);
    const sockaddr_in address{AF_INET, htons(peer.port()), {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    Utility::Socket sender(fd);
    peer.accept();

    std::string sent;
    for (int i = 0; i < 600; ++i) {
        const std::string frame = std::to_string(i) + std::string(1000, 'x') + '*';
        ASSERT_TRUE(sender.sockSend(frame));
        sent += frame;
    }
    // Without a backlog at this point the loop below would prove nothing.
    ASSERT_LT(peer.received().size(), sent.size());
    while (peer.received().size() < sent.size()) ASSERT_TRUE(sender.checkMessages());
    EXPECT_TRUE(peer.received() == sent);

    // A peer that never reads cannot make the backlog grow for ever.
    while (sender.sockSend(sent)) {
    }
    EXPECT_FALSE(sender.checkMessages());
}

TEST_F(ClientTest, OnlyFreshAnswersToItsOwnPingsShowThatTheDeviceIsHeard) {
    const auto receive = [&](const std::string& frames) {
        // The marker follows the frames in one write, so once it is heard they have been handled
        // too, even an answer that makes no call of its own.
        peer.write(frames + chatNotice("marker"));
        nextCalls();
    };
    const auto ping = [&] {
        client->sendHealth("r", "p");
        nextRequest();
    };
    constexpr const char* kAnswer = "1;00{}*";
    logIn();
    receive(chatNotice("news"));
    EXPECT_FALSE(client->isHeard(12)) << "a device that has never been answered";

    ping();
    receive(kAnswer);
    EXPECT_TRUE(client->isHeard(12));
    client->update(13);
    EXPECT_FALSE(client->isHeard(12)) << "an answer that has grown old";

    // However long an answer is taken to count, one on the connection before does not.
    constexpr float kForever = 1e6;
    const auto reconnect = [&] {
        peer.drop();
        EXPECT_EQ(nextCalls(), Calls{"connect 10"});
        client->recoverConnection();
        EXPECT_EQ(answerLogin(), Calls{"connect 9"});
    };
    ping();
    receive(kAnswer);
    ASSERT_TRUE(client->isHeard(kForever));
    reconnect();
    receive(chatNotice("back"));
    EXPECT_FALSE(client->isHeard(kForever)) << "a new connection that no ping has been answered on";
    ping();
    receive(kAnswer);
    EXPECT_TRUE(client->isHeard(12)) << "a new connection once a ping on it is answered";

    // The answers look alike and are matched by order: the first belongs to the earlier ping, so
    // it takes the second to end the wait.
    ping();
    ping();
    client->awaitLatestPing();
    receive(kAnswer);
    EXPECT_FALSE(client->isHeard(12)) << "the answer to the ping before the awaited one";
    receive(kAnswer);
    EXPECT_TRUE(client->isHeard(12));

    ping();
    client->awaitLatestPing();
    receive("1;40{}*");
    EXPECT_FALSE(client->isHeard(12)) << "a refused ping";
    // Unlike the reconnect above, this one falls into a wait. The wait carries over, so the
    // answered ping on the new connection does not make the device heard.
    ping();
    client->awaitLatestPing();
    reconnect();
    ping();
    receive(kAnswer);
    EXPECT_FALSE(client->isHeard(12)) << "a ping that was awaited on the connection before";
}

}  // namespace
}  // namespace Tarnwick
