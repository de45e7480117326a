/*
 * Drives the first login, the profile dialog and the social login through a player's own taps,
 * then compares the screen with what storage holds. FirstRun tests begin at the login view of a
 * new installation, and Profile tests at the main view with the guest Ada logged in. A tap on the
 * social login only records the request, so each test plays the plugin's answer itself and then
 * advances the app's clock to get past the waits.
 */
#include "menu/fixture.h"

namespace menu {
namespace {

using FirstRun = MenuTest;
using Profile = HomeTest;

const platform::SocialUser kUser{.id = "4711", .firstName = "Mary Ann Louise"};

TEST_F(FirstRun, AGuestGivesANameThenMustPickALanguageThenABoard) {
    EXPECT_FALSE(shows(Tag::MainView));
    EXPECT_TRUE(stored(key::kSound) && stored(key::kVibration));

    tapText("Guest Login");
    support::typeIntoField(app, "Alexandra");
    tapImage("usergo.png");
    // A typed name is cut to seven letters: the nine of Alexandra lose their last two.
    EXPECT_EQ(stored(key::kUserName), "Alexand");
    EXPECT_TRUE(stored(key::kIsVirtualGameFirstLoad) && stored(key::kIsLocalGameFirstLaunch));
    // The language dialog of a first run offers no close button, unlike the board dialog after it,
    // which is closed below without a choice.
    EXPECT_FALSE(shows(Tag::LanguageClose));

    reopen();
    ASSERT_TRUE(shows(Tag::LanguageDialog)) << "an interrupted first run goes on";
    tapText("Bengali");
    EXPECT_EQ(stored(key::kSelectedLanguage), 7);
    EXPECT_TRUE(showsText(app.context().languages.getLanguagecode(7, "select_board_lbl")));

    tap(Tag::BoardClose);
    EXPECT_TRUE(atHome());
    EXPECT_EQ(stored(key::kGameUpdateCount), 1);
    EXPECT_EQ(textOf(Tag::LanguageName), "Bengali");
    // The counter shortens thousands, so a guest's starting wallet of 60,000 reads 60K.
    EXPECT_EQ(textOf(Tag::CoinCounter), "60K");
}

TEST_F(FirstRun, OnlyLettersMakeANameAndBackEndsTheApp) {
    tapText("Guest Login");
    tapImage("usergo.png");
    EXPECT_TRUE(showsText(app.context().text("editprofile_enterusername_lbl")));

    // Each name breaks the letters-only rule in its own way: a digit, a space, an accented letter,
    // a hyphen. Reopening the menu each round gives an empty field and takes away the previous
    // warning, which could otherwise satisfy the check.
    for (const char* name : {"Ada1", "A b", "Zoé", "a-b"}) {
        reopen();
        tapText("Guest Login");
        support::typeIntoField(app, name);
        tapImage("usergo.png");
        EXPECT_TRUE(showsText("Please Enter Valid Name!")) << name;
    }
    tapImage("userback.png");
    EXPECT_TRUE(app.director().ended());
    // None of the refused names may leave a trace, so the next start is still a first launch.
    EXPECT_EQ(stored(key::kUserName), "");
    EXPECT_FALSE(stored(key::kIsFirstLaunch));
}

TEST_F(FirstRun, ASocialLoginTakesTheRecordAndBuildsTheMenuFiveSecondsLater) {
    tapText("Facebook Login");
    EXPECT_THAT(social.permissions, ElementsAre("public_profile", "email"));
    social.accept(kUser);
    // A social login starts with 100,000 coins where a guest gets 60,000. The app is offline here,
    // so no stored score can change the amount.
    EXPECT_EQ(stored(key::kWallet), 100'000);
    EXPECT_EQ(stored(key::kLoginType), 1);
    // The picture address joins the host from the fixture's options with the user's id, 4711.
    EXPECT_EQ(stored(key::kUserImage), "https://127.0.0.1:1/4711/picture?width=120&height=120");
    EXPECT_EQ(stored(key::kPlayerCountry), "77.png");

    // The two steps, 4.9 s and then 0.2 s more, enclose the five-second wait from both sides.
    app.advance(4.9s);
    EXPECT_TRUE(shows(PopupTag::ActivityIndicator));
    app.advance(0.2s);
    tapText("English");
    tapImage("board0.png");
    EXPECT_TRUE(atHome());
    // The social name is shown in full, although it has spaces and more than the seven letters a
    // typed name may keep.
    EXPECT_TRUE(showsText(kUser.firstName));
}

TEST_F(FirstRun, ALoginWithoutARecordGivesTheScreenBack) {
    // Two logins fail outright; the third succeeds but its user data never arrives.
    const std::pair<bool, const char*> endings[]{{false, "cancelled"}, {false, "oops"}, {true, ""}};
    for (const auto& [success, message] : endings) {
        tapText("Facebook Login");
        ASSERT_FALSE(app.canTap({.text = "Guest Login"}));
        social.listener()->onLogin(success, message);
        // With no callback left to end the wait, only time can give the screen back, and 11 s must
        // be enough.
        if (success) app.advance(11s);
        EXPECT_TRUE(app.canTap({.text = "Guest Login"})) << message;
    }
    EXPECT_FALSE(stored(key::kIsFirstLaunch));
}

TEST_F(Profile, ASocialLoginNeverLowersTheWalletOfAPlayerWhoIsLoggedIn) {
    goOnline();
    // The service's 70,000 is below the wallet's 900,000, so taking it over would cost the player
    // coins.
    serve({.body = R"({"status":1,"PlayerList":[{"playerscore":70000}]})"});
    store(key::kWallet, 900'000);
    openProfile();
    tapText("Facebook Login");
    social.accept(kUser);
    // Brings the score reply in before the clock moves on to the point where the menu is built.
    app.finishRequests();
    app.advance(5.1s);
    EXPECT_EQ(stored(key::kWallet), 900'000);
    EXPECT_TRUE(atHome());
}

TEST_F(Profile, TheSocialPictureStaysUntilTheLogout) {
    openProfile();
    tapText("Facebook Login");
    social.accept(kUser);
    app.advance(5.1s);

    openProfile();
    EXPECT_FALSE(showsText("Facebook Login"));
    // This tap must change nothing, because a logged-in player keeps the social picture.
    tapImage("usr7.png");
    EXPECT_THAT(stored(key::kUserImage), testing::StartsWith("https://"));

    tapImage("Facebook_Bg.png");
    EXPECT_TRUE(showsText("Facebook Login"));
    EXPECT_EQ(stored(key::kFacebookId), "");
    EXPECT_EQ(stored(key::kLoginType), 0);
    // The same tap that had no effect before the logout now stores the picture, so it was the
    // login that held it back.
    tapImage("usr7.png");
    EXPECT_EQ(stored(key::kUserImage), "usr7.png");
}

TEST_F(Profile, PictureAndCountryAreStoredAtOnceButTheNameOnlyByGo) {
    openProfile();
    // Typing adds to the text already in the field, so Ada becomes Adam there. Leaving with the
    // back button below drops the change, while the picture and the flag are already stored.
    support::typeIntoField(app, "m");
    tapImage("usr16.png");
    tapImage("flag_bg.png");
    tapText("Albania");
    EXPECT_FALSE(shows(Tag::CountryPanel));
    EXPECT_TRUE(app.shows({.image = "2.png"}) && showsText("Albania"));
    tapImage("userback.png");

    EXPECT_TRUE(atHome());
    EXPECT_TRUE(app.shows({.image = "usr16.png"}));
    EXPECT_EQ(stored(key::kPlayerCountry), "2.png");
    EXPECT_EQ(stored(key::kUserName), "Ada");

    // An arbitrary board number serves as a marker: a go that reset the board as the first login
    // does would overwrite the 4.
    store(key::kCountrySelection, 4);
    openProfile();
    EXPECT_EQ(stored(key::kPlayerFlagName), "Albania");
    support::typeIntoField(app, "m");
    tapImage("usergo.png");
    EXPECT_TRUE(atHome() && showsText("Adam"));
    EXPECT_EQ(stored(key::kCountrySelection), 4) << "only the first login resets the board";
}

TEST_F(Profile, AnUnknownPictureOrFlagShowsTheDefault) {
    // Neither name belongs to a known image. The picture falls back to user.png and the flag to
    // 77.png, which stands for India.
    store(key::kUserImage, "../gone.png");
    store(key::kPlayerCountry, "999.png");
    reopen();
    openProfile();
    EXPECT_TRUE(app.shows({.image = "user.png"}));
    EXPECT_TRUE(app.shows({.image = "77.png"}) && showsText("India"));
}

TEST_F(Profile, TheCountryListStillOpensAfterACancelledSocialLogin) {
    openProfile();
    tapText("Facebook Login");
    // The cancelled login has to give the dialog back, or the flag below could not be tapped.
    social.listener()->onLogin(false, "cancelled");
    tapImage("flag_bg.png");
    EXPECT_TRUE(shows(Tag::CountryPanel));
}

}  // namespace
}  // namespace menu
