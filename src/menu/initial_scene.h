#pragma once

#include "menu/account/login.h"
#include "menu/free_coins.h"
#include "menu/home_view.h"
#include "menu/scores/leaderboard.h"
#include "menu/scores/score_service.h"
#include "menu/setup/game_setup.h"
#include "net/login.h"

namespace menu {

/// The main menu. It decides which screen comes first and connects the screens with each other;
/// nothing of it outlives the scene but what it wrote to the store.
class InitialScene : public engine::Scene {
public:
    static std::unique_ptr<engine::Scene> createScene(common::Context& context,
                                                      ScoreService& scores);

    InitialScene(common::Context& context, ScoreService& scores);
    std::string_view typeName() const override { return "InitialScene"; }

    void onBackKey() override;

    /// Stores the coin wallet on the game server. No screen asks for it.
    void connectToTarnwickServerInUpdateScore(const Tarnwick::Login& player);

private:
    void init();
    void storeStartUpFacts();
    void keepBonusYearsCurrent();
    HomeView::Actions homeActions();

    /// The home screen, under the language chooser while the first run is unfinished.
    void showHome();
    void changeLanguageBtnClicked();
    void editPlayerNameBtnClick();
    void askToQuit();

    Stage stage_;
    ScoreService& scores_;
    HomeView home_{stage_, homeActions()};
    Login login_{stage_, scores_, [this] { showHome(); }};
    Leaderboard leaderboard_{stage_, scores_};
    FreeCoins freeCoins_{stage_, home_};
    GameSetup setup_{stage_, home_};
};

}  // namespace menu
