/*
 * Checks what a launch does to stored state, how long the splash stays, and how the command line
 * and the environment become settings. The launch tests run a TestApp on a temporary folder, while
 * the option tests call parseOptions directly. Environment variables belong to the whole process,
 * so each test unsets those it sets.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "support/test_app.h"

namespace shell {
namespace {

namespace key = common::key;

// The inner block ends the first app before the second opens the same folder. The status of 2 and
// the foreground flag stay behind in storage and must be cleared by the second launch, while the
// bonus keeps its value and is not announced again.
TEST(Launch, GrantsTheBonusOnceAndResetsTheOnlineState) {
    const support::TempFolder data;
    int bonus = 0;
    {
        support::TestApp app(support::optionsFor(data));
        bonus = app.storage().getIntegerForKey(key::kNotificationBonus);
        EXPECT_THAT(bonus, testing::AllOf(testing::Ge(50'000), testing::Le(100'000)));
        EXPECT_THAT(
            app.device().notifications,
            testing::ElementsAre("Congratulation! You won " + std::to_string(bonus) + " chips."));
        app.storage().setIntegerForKey(key::kAppStatus, 2);
        app.storage().setBoolForKey(key::kAppInForeground, true);
    }
    support::TestApp again(support::optionsFor(data, 2));
    EXPECT_EQ(again.storage().getIntegerForKey(key::kNotificationBonus), bonus);
    EXPECT_TRUE(again.device().notifications.empty());
    EXPECT_EQ(again.storage().getIntegerForKey(key::kAppStatus), 0);
    EXPECT_FALSE(again.storage().getBoolForKey(key::kAppInForeground));
}

// After 59 frames the splash is still up, five seconds in the background add nothing, and the 60th
// shown frame ends it.
TEST(Launch, TheSplashLastsOneSecondOfBeingShown) {
    const support::TempFolder data;
    support::TestApp app(support::optionsFor(data));
    app.advance(59 * engine::kFrameInterval);
    app.background();
    app.advance(engine::Seconds(5));
    app.foreground();
    EXPECT_EQ(app.sceneName(), "splashScreen");
    app.frame();
    EXPECT_EQ(app.sceneName(), "InitialScene");
}

// Puts a program name in front, as argv has it. An int in the result means that no options came
// out.
std::variant<Options, int> parse(std::vector<const char*> words) {
    words.insert(words.begin(), "velkor");
    return parseOptions(static_cast<int>(words.size()), words.data(), "");
}

TEST(Options, TheScoreServiceFollowsTheServerUnlessNamed) {
    const auto settings = std::get<Options>(parse({"--server", "friend:4000"})).settings;
    EXPECT_EQ(settings.serverHost, "friend");
    EXPECT_EQ(settings.serverPort, 4000);
    EXPECT_EQ(settings.scoreServiceAddress, "http://friend:3080");

    setenv("VELKOR_SCORE_SERVICE_ADDRESS", "http://scores", 1);
    EXPECT_EQ(std::get<Options>(parse({})).settings.scoreServiceAddress, "http://scores");
    unsetenv("VELKOR_SCORE_SERVICE_ADDRESS");
    // No port, no host, and a port above 65535.
    for (const char* bad : {"friend:", ":3004", "friend:70000"}) {
        EXPECT_TRUE(std::holds_alternative<int>(parse({"--server", bad}))) << bad;
    }
}

TEST(Options, TheSigningKeyComesFromTheEnvironmentOrAFileButNeverTheCommandLine) {
    const support::TempFolder folder;
    const std::string file = folder.path() / "key";
    // The temporary stream closes at the end of this statement, so the text is on file before
    // parseOptions reads it. The line end must not become part of the key.
    std::ofstream(file) << "sesame\n";
    setenv("VELKOR_SIGNING_KEY", "open", 1);
    EXPECT_EQ(std::get<Options>(parse({})).settings.signingKey, "open");
    // The variable is still set here, which shows that a named file wins over it.
    EXPECT_EQ(std::get<Options>(parse({"--signing-key-file", file.c_str()})).settings.signingKey,
              "sesame");
    unsetenv("VELKOR_SIGNING_KEY");
    EXPECT_EQ(std::get<Options>(parse({})).settings.signingKey, "");
    for (const char* other : {"--signing-key", "--signing-key-file"}) {
        EXPECT_TRUE(std::holds_alternative<int>(parse({other, "/no/such/file"}))) << other;
    }
}

}  // namespace
}  // namespace shell
