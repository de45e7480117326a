#pragma once

#include "common/saved_games.h"
#include "menu/home_view.h"
#include "menu/setup/local_seats.h"

namespace menu {

/// Leads from a mode button to a game scene. The choices travel there through the store.
class GameSetup {
public:
    GameSetup(Stage stage, HomeView& home) : stage_(stage), home_(home) {}

    void playGameBtnClick(MenuMode mode);

private:
    void storeMode();
    /// Offers the saved game of that mode, if there is one, before `setUpNewGame`.
    void resumeOr(common::SavedGameMode mode, const Click& setUpNewGame);

    void setUpComputerGame();
    void setUpLocalGame();
    void setUpOnlineGame();
    void startLocalGame();
    void closeLocalSetUp();

    /// Starts a game that costs coins, unless the connection or the wallet stands in the way.
    void startPaidGame();
    void viewAdsBtnClick();
    bool requireConnection(std::string toast) const;
    /// Marks the game as loaded, then enters it.
    void loadGame();
    void enterGame();

    /// Reports the stored number of seats, as in "TwoP_vs_mode".
    void logSeats(key::Number count, const std::string& mode, const std::string& value) const;
    void logStart(const std::string& event) const;
    void logOnlineStart(const std::string& mode, const std::string& event) const;

    Stage stage_;
    HomeView& home_;
    MenuMode mode_ = MenuMode::VS_COMPUTER;
    LocalSeats localSeats_{stage_, [this] { startLocalGame(); }, [this] { closeLocalSetUp(); }};
};

}  // namespace menu
