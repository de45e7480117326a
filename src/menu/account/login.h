#pragma once

#include "menu/account/profile_screen.h"
#include "menu/scores/score_service.h"

namespace menu {

/// Logging in, as a guest or through the social plugin, and the profile screen that goes with it.
class Login : public platform::SocialListener {
public:
    /// `showHome` is called when the player, now logged in, leaves these screens.
    Login(Stage stage, ScoreService& scores, Click showHome)
        : stage_(stage), scores_(scores), showHome_(std::move(showHome)) {}

    void renderLoginView();
    void renderUserProfileLayout() { profile_.renderUserProfileLayout(); }

    void onLogin(bool success, const std::string& message) override;
    void onGetUserInfo(const platform::SocialUser& user) override;

private:
    ProfileScreen::Actions profileActions();
    void guestBtnClick();
    void completeGuestLogin();
    void backBtnClick();
    void facebookBtnClick();
    void facebookLogout();
    void afterReplaceScreen();

    /// Grants a login's coins, then asks the score service for those it kept for this device.
    void startWallet(int coins);
    void leave();

    Stage stage_;
    ScoreService& scores_;
    Click showHome_;
    ProfileScreen profile_{stage_, profileActions()};
    engine::NodeRef<engine::Node> loginView_;
};

}  // namespace menu
