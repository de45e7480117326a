/*
 * Starts the main menu, decides what the player sees first and connects the screens. Start-up
 * facts, the wallet observer and the ads are set up in either case; then a player who is not
 * logged in gets the login view and start-up ends there, while a known player goes on to the home
 * screen, the rejoin dialog if a room is stored, the score update and the notification bonus.
 * After that the scene only reacts: home buttons arrive through the actions built here, and the
 * login part gets back to the home screen through the callback it was given.
 */
#include "menu/initial_scene.h"

#include "base/breadcrumb.h"
#include "menu/ad_units.h"
#include "menu/options/choosers.h"
#include "menu/options/help_dialog.h"
#include "menu/options/settings_dialog.h"
#include "menu/scores/server_score_update.h"
#include "menu/setup/room_dialogs.h"

namespace menu {

std::unique_ptr<engine::Scene> InitialScene::createScene(common::Context& context,
                                                         ScoreService& scores) {
    return std::make_unique<InitialScene>(context, scores);
}

InitialScene::InitialScene(common::Context& context, ScoreService& scores)
    : stage_(context, *this), scores_(scores) {
    // Runs in the constructor's body because it uses the home, login and coin members, which are
    // all constructed by then.
    init();
}

void InitialScene::init() {
    base::breadcrumb("InitialScene/init");
    auto& context = stage_.context;
    auto& storage = stage_.storage;
    Utilities::addBackground(*this);
    storeStartUpFacts();
    context.director.observe(kWalletRestored, *this, [this] { home_.refreshCoinCounter(); });
    context.analytics.setUserProperty("user_name", storage.getValueForKey(key::kUserName));
    context.analytics.setCollectionEnabled(true);

    context.ads.start();
    for (const char* unit : {kMenuBanner, kQuitBanner, kRewardedVideo}) context.ads.cache(unit);
    context.ads.setListener(freeCoins_);

    // Sound and vibration are switched on for every start without a login, whatever was stored
    // before. The return keeps the home screen and everything after it from running under the
    // login view.
    if (!stage_.loggedIn()) {
        storage.setBoolForKey(key::kSound, true);
        storage.setBoolForKey(key::kVibration, true);
        login_.renderLoginView();
        return;
    }

    if (stage_.checkInternetAvailable()) keepBonusYearsCurrent();
    storage.setBoolForKey(key::kIsGameUpdated, true);
    showHome();
    if (!storage.getValueForKey(key::kRejoinRoomId).empty()) renderRejoinLayout(stage_);
    scores_.CallupdateScoreAPI();
    // Not before the login, whose starting wallet would wipe the bonus out.
    freeCoins_.addfreeChips();
}

void InitialScene::storeStartUpFacts() {
    auto& storage = stage_.storage;
    storage.setIntegerForKey(key::kAppStatus, common::AppStatus::kRunning);
    storage.setBoolForKey(key::kIsGameLoaded, false);
    storage.setValueForKey(key::kUniqueDeviceId, stage_.context.device.getDeviceId());
    storage.setValueForKey(key::kCurrentVersion, common::appVersion());
}

// Stored years are only raised: with 2025 stored and a clock that says 2024, nothing is written. A
// bonus id below 1 becomes 1000, and one that is already positive is kept.
void InitialScene::keepBonusYearsCurrent() {
    constexpr int kFirstBonusId = 1000;
    auto& storage = stage_.storage;
    const int year = stage_.context.director.clock().year();
    if (storage.getIntegerForKey(key::kBonusYear) < year) {
        storage.setIntegerForKey(key::kBonusYear, year);
    } else if (storage.getIntegerForKey(key::kDailyBonusYear) < year) {
        storage.setIntegerForKey(key::kDailyBonusYear, year);
    }
    if (storage.getIntegerForKey(key::kBonusId) < 1) {
        storage.setIntegerForKey(key::kBonusId, kFirstBonusId);
    }
}

// Called while `home_` is being constructed, before the login, leaderboard and setup members
// exist. The lambdas may therefore only capture `this` and touch those members when clicked; using
// one directly in this method would reach an unconstructed object.
HomeView::Actions InitialScene::homeActions() {
    return {
        .play = [this](MenuMode mode) { setup_.playGameBtnClick(mode); },
        .changeLanguageBtnClicked = [this] { changeLanguageBtnClicked(); },
        .selectBoardBtnClicked = [this] { renderSelectBoard(stage_); },
        .leaderBoardBtnClick = [this] { leaderboard_.leaderBoardBtnClick(); },
        .settingBtnClick =
            [this] { renderSettinglayout(stage_, [this] { editPlayerNameBtnClick(); }); },
        .helpBtnClicked = [this] { renderHelpLayout(stage_); },
        .quit = [this] { askToQuit(); },
    };
}

void InitialScene::showHome() {
    home_.render();
    // The null callback leaves the chooser without a close button, so the first run can't skip the
    // language.
    if (isFirstRun(stage_.storage)) renderChangeLaguage(stage_, nullptr);
}

void InitialScene::changeLanguageBtnClicked() {
    // The callback brings the main view back only when the chooser is closed without a choice.
    // Picking a language shows the menu scene anew, which builds the view itself.
    renderChangeLaguage(stage_, [this] { home_.renderMainView(); });
    home_.removeMainView();
}

void InitialScene::editPlayerNameBtnClick() {
    home_.remove();
    login_.renderUserProfileLayout();
}

void InitialScene::onBackKey() {
    stage_.removeActivityIndicator();
    askToQuit();
}

void InitialScene::connectToTarnwickServerInUpdateScore(const Tarnwick::Login& player) {
    add<ServerScoreUpdate>(stage_.context, player);
}

// Shared by the quit button and the back key.
void InitialScene::askToQuit() {
    stage_.renderQuitLayout([this] { leaderboard_.close(); });
}

}  // namespace menu
