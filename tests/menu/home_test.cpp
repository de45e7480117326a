/*
 * Checks what surrounds a game on the main view: the quit question, the settings, the outside
 * links, the board choice and the coins granted by a notification or an ad. Most tests start from
 * Ada's 60,000 coins, which the expected sums build on, while EarlyBonus starts before any login.
 * Rewards are triggered from outside, through the device's notification flag or the ads listener,
 * and then read from the wallet and its counter.
 */
#include <limits>

#include "menu/fixture.h"

namespace menu {
namespace {

using Options = HomeTest;
using Rewards = HomeTest;
using EarlyBonus = MenuTest;

constexpr int kMostCoins = std::numeric_limits<int>::max();

TEST_F(Options, TheBackKeyAsksOnceWhetherToQuit) {
    app.back();
    // A second press while the question is open must not stack another one on it.
    app.back();
    EXPECT_EQ(app.findAll({.tag = PopupTag::Quit}).size(), 1);
    EXPECT_THAT(ads.showing, ElementsAre("velkor_game_quit_banner"));
    tap(PopupTag::No);
    EXPECT_THAT(ads.showing, testing::IsEmpty());
    EXPECT_FALSE(app.director().ended());

    app.back();
    tap(PopupTag::Yes);
    EXPECT_TRUE(app.director().ended());
}

TEST_F(Options, TheSwitchesTakeEffectAtOnce) {
    tap(Tag::SettingsButton);
    tap(Tag::SoundSwitch);
    EXPECT_TRUE(app.shows({.tag = Tag::SoundSwitch, .image = "check-without.png"}));
    EXPECT_TRUE(stored(key::kVibration));
    // Forgets the earlier clicks, so the check covers only the tap that closes the dialog with
    // sound switched off.
    app.sounds().clear();
    tap(Tag::SettingsDialog);
    EXPECT_THAT(app.sounds(), testing::IsEmpty());

    reopen();
    tap(Tag::SettingsButton);
    tap(Tag::SoundSwitch);
    tap(Tag::VibrationSwitch);
    tap(Tag::SettingsDialog);
    // Four taps were made since the sounds were cleared and the menu reopened, yet just one click
    // is heard, as the sound was off at the start.
    EXPECT_THAT(app.sounds(), ElementsAre("click2.mp3"));
    EXPECT_FALSE(stored(key::kVibration));
}

TEST_F(Options, EachOutsideButtonLeadsToItsOwnPlace) {
    tapImage("like.png");
    tapImage("Facebook-Like.png");
    // Sharing goes to the clipboard. The exact list below also shows that it opens no address.
    tap(Tag::ShareButton);
    tap(Tag::SettingsButton);
    tap(Tag::PrivacyRow);
    EXPECT_THAT(
        app.device().openedAddresses,
        ElementsAre("https://store.example/", "https://page.example/", "https://privacy.example/"));
    EXPECT_THAT(app.clipboard(), testing::HasSubstr("Let's Player Quindle Board!"));
}

TEST_F(Options, TheChosenBoardGivesTheHelpItsCurrency) {
    tapImage("boardIcon11-1.png");
    tapImage("board4.png");
    EXPECT_TRUE(showsText("Selected Country : Indonesia"));
    // The board dialog goes away by itself after a choice, within 0.6 s.
    app.advance(0.6s);
    EXPECT_TRUE(atHome());

    tap(Tag::HelpButton);
    EXPECT_TRUE(app.showsText("Rp 50"));
    EXPECT_FALSE(app.showsText("₹"));
}

TEST_F(Rewards, TheNotificationBonusIsPaidOnceAndCannotOverflowTheWallet) {
    store(key::kNotificationBonus, 50'000);
    app.device().fromNotification = true;
    reopen();
    EXPECT_EQ(textOf(Tag::AlertTitle), "Congratulation");
    EXPECT_TRUE(showsText("Congratulation! \n You won 50000 chips."));
    // 60,000 and the bonus of 50,000 make 110,000.
    EXPECT_EQ(textOf(Tag::CoinCounter), "110K");

    // Only the notification flag is set again, not the bonus, so a second payment would mean that
    // the first had not used it up.
    app.device().fromNotification = true;
    reopen();
    EXPECT_TRUE(atHome());
    EXPECT_EQ(stored(key::kWallet), 110'000);

    // One coin of room is left, so adding 50,000 would overflow an int; the wallet stops at the
    // largest value.
    store(key::kWallet, kMostCoins - 1);
    store(key::kNotificationBonus, 50'000);
    app.device().fromNotification = true;
    reopen();
    EXPECT_EQ(stored(key::kWallet), kMostCoins);
}

TEST_F(EarlyBonus, ItWaitsForTheLoginInsteadOfBeingWipedOutByIt) {
    store(key::kNotificationBonus, 50'000);
    app.device().fromNotification = true;
    // The bonus is pending before anyone has logged in. Paid now, it would be lost when the login
    // sets the wallet to 60,000; paid afterwards, it gives 110,000.
    reopen();
    support::reachMainView(app);
    EXPECT_EQ(stored(key::kWallet), 110'000);
}

TEST_F(Rewards, AnAdRewardShowersCoinsAndThenGivesTheMenuBack) {
    store(key::kWallet, 1000);
    // The fraction is dropped, not rounded: 1000 and 500.7 give 1500.
    ads.listener()->reward("Reward_Get_Coin", "coins", 500.7);
    app.advance(0.4s);
    // During the shower the coins cover the menu and nothing is paid yet; both change by 2.5 s.
    EXPECT_EQ(app.findAll({.tag = Tag::ShowerCoin}).size(), 20);
    EXPECT_FALSE(atHome());
    EXPECT_EQ(stored(key::kWallet), 1000);

    app.advance(2.1s);
    EXPECT_TRUE(atHome());
    EXPECT_FALSE(shows(Tag::ShowerCoin));
    EXPECT_EQ(stored(key::kWallet), 1500);
    EXPECT_EQ(textOf(Tag::CoinCounter), "1.5K");

    // Neither NaN nor 1e300 can be converted to int with a defined result, so the amount has to be
    // checked before the conversion.
    ads.listener()->reward("Reward_Get_Coin", "coins", std::numeric_limits<double>::quiet_NaN());
    ads.listener()->reward("Reward_Get_Coin", "coins", 1e300);
    app.advance(2.5s);
    EXPECT_EQ(stored(key::kWallet), kMostCoins);
}

}  // namespace
}  // namespace menu
