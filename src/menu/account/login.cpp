/*
 * Takes the player from the choice of a login to the home menu. A guest gets a wallet at once and
 * then fills in the profile screen, whose Go button ends in completeGuestLogin(). A social login
 * goes through the plugin, which answers in onLogin() and then onGetUserInfo(), where the user's
 * data is stored. Both ways grant coins through startWallet() and finish in leave(). The results
 * are kept in the stage's storage, which the profile screen reads too.
 */
#include "menu/account/login.h"

#include <fmt/core.h>

#include <algorithm>

#include "base/breadcrumb.h"
#include "base/log.h"

namespace menu {

using namespace std::chrono_literals;

namespace {

constexpr int kGuestCoins = 60'000;
constexpr int kSocialCoins = 100'000;

/// A successful login is followed by the user's record. This long, we wait for it.
constexpr engine::Seconds kRecordPatience = 10s;
constexpr std::string_view kRecordTimer = "awaitUserRecord";

}  // namespace

// This runs while profile_ is being constructed, before loginView_ exists. The lambdas only keep
// `this` and use the members when clicked, so the Login must stay where it is in memory.
ProfileScreen::Actions Login::profileActions() {
    return {
        .named = [this] { completeGuestLogin(); },
        .back = [this] { backBtnClick(); },
        .socialLogin = [this] { facebookBtnClick(); },
        .socialLogout = [this] { facebookLogout(); },
    };
}

void Login::renderLoginView() {
    base::breadcrumb("InitialScene/renderLoginView");
    const Dialog view =
        stage_.open({.height = 380, .title = "Login", .z = layer::kAccount, .dim = engine::kClear});
    loginView_ = view.layer();
    loginView_->setPosition(kVisibleSize.at(0, -0.06f));
    addPicture(view.body(), "velkor-borad.png", view.at(0, -130), {420, 200});

    // Adds a button with its hint 48 further down: the one at 122 has its hint at 170.
    const auto addWayIn = [&view](const char* picture, const char* title, const char* hint,
                                  float down, Click onClick) -> engine::Button& {
        Utilities::addtitleLabel(view.body(), hint, textStyle(15, kMuted), view.at(0, down + 48));
        return addTitledButton(view, picture, title, view.at(0, down), kWideButton, Tag::None,
                               std::move(onClick));
    };
    withSocialSign(addWayIn("Facebook_Bg.png", "Facebook Login",
                            "* Earn 100k coins with Facebook Login", 122,
                            [this] { facebookBtnClick(); }));
    Utilities::addtitleLabel(view.body(), "OR", textStyle(20, palette::kPink), view.at(0, 216));
    addWayIn("Guest_Bg.png", "Guest Login", "* Earn 60k coins with Guest Login", 278,
             [this] { guestBtnClick(); });
}

// The guest is not marked as logged in here; that waits until completeGuestLogin(), after a valid
// name was entered.
void Login::guestBtnClick() {
    stage_.storage.setIntegerForKey(key::kLoginType, common::LoginType::kGuest);
    stage_.storage.setBoolForKey(key::kSound, true);
    startWallet(kGuestCoins);
    loginView_->removeFromParent();
    renderUserProfileLayout();
}

void Login::completeGuestLogin() {
    auto& storage = stage_.storage;
    // Someone already logged in also gets here by pressing Go in the profile, and then the
    // first-launch flags and the country selection stay as they are.
    if (!stage_.loggedIn()) {
        for (const auto flag : {key::kIsGameUpdated, key::kIsVirtualGameFirstLoad,
                                key::kIsLocalGameFirstLaunch, key::kIsFirstLaunch}) {
            storage.setBoolForKey(flag, true);
        }
        storage.setIntegerForKey(key::kCountrySelection, 0);
    }
    storage.setBoolForKey(key::kIsLogin, true);
    leave();
}

void Login::backBtnClick() {
    stage_.loggedIn() ? leave() : stage_.menuCloseCallback();
}

void Login::facebookBtnClick() {
    base::breadcrumb("InitialScene/facebookBtnClick");
    stage_.LoadActivityIndicator();
    profile_.closeCountryPanel();

    auto& social = stage_.context.social;
    // The listener is set before login() so that the answer reaches this object;
    // afterReplaceScreen() removes it. Logging out first ends any earlier session.
    social.setListener(*this);
    social.logout();
    social.login({"public_profile", "email"});
}

void Login::onLogin(bool success, const std::string& message) {
    logging::debug("The social login ended: {}", message);
    // A cancelled login is treated as a failed one even if `success` is true.
    if (!success || message == platform::kLoginCancelled) return stage_.removeActivityIndicator();
    stage_.scene.scheduleOnce(kRecordTimer, kRecordPatience,
                              [this] { stage_.removeActivityIndicator(); });
}

void Login::onGetUserInfo(const platform::SocialUser& user) {
    // The indicator has to last through the 5 s wait below. With a record arriving after 7 s, the
    // timer would take it away at 10 s, though the screen changes only at 12 s.
    stage_.scene.unschedule(kRecordTimer);
    startWallet(kSocialCoins);

    auto& storage = stage_.storage;
    storage.setValueForKey(key::kUserName, user.firstName);
    storage.setValueForKey(key::kUserImage,
                           fmt::format("https://{}/{}/picture?width=120&height=120",
                                       stage_.context.settings.socialPictureHost, user.id));
    storage.setValueForKey(key::kFacebookId, user.id);
    storage.setIntegerForKey(key::kLoginType, common::LoginType::kSocial);
    storage.setBoolForKey(key::kIsFirstLaunch, true);
    storage.setBoolForKey(key::kIsLogin, true);
    // A country chosen earlier is kept.
    if (storage.getValueForKey(key::kPlayerCountry).empty()) {
        storage.setValueForKey(key::kPlayerCountry, std::string(Utilities::kDefaultFlag));
    }
    stage_.scene.run(engine::sequence(engine::wait(5.0s), [this] { afterReplaceScreen(); }));
}

void Login::afterReplaceScreen() {
    stage_.context.social.removeListener();
    stage_.removeActivityIndicator();
    leave();
}

void Login::facebookLogout() {
    auto& social = stage_.context.social;
    // Only the picture, the id and the login type are reset. The name, the wallet and kIsLogin
    // stay, so the player goes on as a guest.
    if (social.isLoggedIn()) {
        social.logout();
        stage_.storage.setValueForKey(key::kUserImage, std::string(Utilities::kDefaultAvatar));
        stage_.storage.setValueForKey(key::kFacebookId, "");
        stage_.storage.setIntegerForKey(key::kLoginType, common::LoginType::kGuest);
    }
    profile_.showAccount();
}

void Login::startWallet(int coins) {
    // Whoever has played here already keeps what they won, whatever the service remembers.
    const int earned = stage_.loggedIn() ? stage_.storage.getIntegerForKey(key::kWallet) : 0;
    // The larger amount wins and the two are never added: 250,000 earned stays as it is after a
    // grant of 60,000, while a new player gets the full grant. The score service is passed the
    // earned amount, not the granted one.
    stage_.storage.setIntegerForKey(key::kWallet, std::max(coins, earned));
    scores_.callGetScoreByDeviceIdAPI(earned);
}

void Login::leave() {
    // The reference is empty if the login view was never opened, as when the profile is shown on
    // its own.
    if (loginView_) loginView_->removeFromParent();
    profile_.close();
    showHome_();
}

}  // namespace menu
