/*
 * Plays the game server on a local socket and follows one score update through the login, the
 * sending of the wallet and the hang-up. The test takes turns with the app: it waits for a step of
 * the client, answers it, and waits for the next.
 */
#include <gmock/gmock.h>

#include <thread>

#include "account/profile.h"
#include "menu/initial_scene.h"
#include "net/peer.h"
#include "support/menu_taps.h"

namespace menu {
namespace {

using namespace std::chrono_literals;

TEST(ServerScoreUpdate, LogsInSendsTheWalletAndHangsUp) {
    test::Peer server;
    server.listen();
    const support::TempFolder data;
    auto options = support::optionsFor(data);
    options.settings.serverPort = server.port();
    support::TestApp app(options);
    // Advances the app until the condition holds, for at most 600 s of app time. Each check also
    // sleeps a real millisecond, which gives the socket time to deliver while the app's clock runs
    // ahead.
    const auto eventually = [&app](const std::function<bool()>& done) {
        return app.advanceUntil(
            [&] {
                std::this_thread::sleep_for(1ms);
                return done();
            },
            600s);
    };

    support::reachMainView(app);
    dynamic_cast<InitialScene&>(*app.director().runningScene())
        .connectToTarnwickServerInUpdateScore(account::populateCurrentPlayer(app.storage()));
    ASSERT_TRUE(eventually([&] { return server.hasCaller(); }));
    server.accept();
    // An asterisk ends a message in both directions, so seeing one means that the login has
    // arrived whole.
    ASSERT_TRUE(eventually([&] { return server.received().ends_with('*'); }));
    server.write(R"(1000{"playersessionid":123456789,"playerid":"p1","playerscore":5}*)");
    ASSERT_TRUE(eventually([&] { return server.closed(); }));

    EXPECT_THAT(server.received(),
                testing::EndsWith(R"(1700123456789_{"playerid":"p1","roomid":"","score":60000}*)"));
    EXPECT_EQ(app.storage().getValueForKey(key::kAccountId), "p1");
    // The server's score of 5 must not replace the wallet, although the account id is taken over.
    EXPECT_EQ(app.storage().getIntegerForKey(key::kWallet), 60'000);
}

}  // namespace
}  // namespace menu
