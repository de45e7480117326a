/*
 * Takes the player from a menu button to a running game. playGameBtnClick stores the mode, then
 * each mode takes its own steps: computer and local games may resume a saved table, online and
 * private ones need a connection, and all but local ones pass the coin check in startPaidGame. The
 * ways meet in enterGame, which picks the screen from mode_. Seat counts and flags travel through
 * storage, so they are written before the steps that read them.
 */
#include "menu/setup/game_setup.h"

#include "base/breadcrumb.h"
#include "common/wallet.h"
#include "menu/ad_units.h"
#include "menu/setup/room_dialogs.h"
#include "menu/setup/setup_dialogs.h"

namespace menu {

namespace {

using common::SavedGameMode;

constexpr int kNewGame = 0;
constexpr int kResumedGame = 1;
constexpr int kDefaultSeats = 2;
constexpr int kPrivateRoomSeats = 4;
constexpr const char* kOfflineToast = "NO INTERNET CONNECTION";

}  // namespace

void GameSetup::playGameBtnClick(MenuMode mode) {
    base::breadcrumb("InitialScene/playGameBtnClick");
    stage_.context.ads.removeListener();
    stage_.context.playClick();
    mode_ = mode;
    storeMode();

    switch (mode) {
        case MenuMode::VS_COMPUTER:
            return resumeOr(SavedGameMode::VsComputer, [this] { setUpComputerGame(); });
        case MenuMode::LOCAL:
            // Added before resumeOr, so it is there for the resume question as well as for the
            // seat choice; closeLocalSetUp takes it away.
            Utilities::addOverlay(stage_.scene, Tag::LocalOverlay, layer::kLocalOverlay)
                .setBackground(kDim);
            return resumeOr(SavedGameMode::Local, [this] { setUpLocalGame(); });
        case MenuMode::ONLINE: return setUpOnlineGame();
        case MenuMode::PRIVATE:
            // Stored before the logging, which reads it back: 4 seats make the event
            // FourP_private_mode.
            stage_.storage.setIntegerForKey(key::kSelectedPlayerCountVsComputer, kPrivateRoomSeats);
            logOnlineStart("private_mode", "play_private_game");
            return startPaidGame();
    }
}

void GameSetup::storeMode() {
    auto& storage = stage_.storage;
    storage.setBoolForKey(key::kHasVirtualPlayer, mode_ == MenuMode::VS_COMPUTER);
    storage.setBoolForKey(key::kHasMultiplayer, mode_ == MenuMode::ONLINE);
    storage.setBoolForKey(key::kHasPrivateMultiplayer, mode_ == MenuMode::PRIVATE);
    storage.setIntegerForKey(key::kOfflineModePlayerCount,
                             mode_ == MenuMode::LOCAL ? kDefaultSeats : 0);
    // Zero clears a room code left from an earlier private game; private mode leaves the stored
    // one alone.
    if (mode_ != MenuMode::PRIVATE) storage.setIntegerForKey(key::kRoomPrivateCode, 0);
}

void GameSetup::resumeOr(SavedGameMode mode, const Click& setUpNewGame) {
    auto& storage = stage_.storage;
    storage.setIntegerForKey(key::kGameMode, static_cast<int>(mode));

    // The selection layout may call this after resumeOr has returned, so setUpNewGame is captured
    // by copy and not by reference.
    const Click startNew = [&storage, setUpNewGame] {
        storage.setIntegerForKey(key::kGameSelectionType, kNewGame);
        setUpNewGame();
    };
    const bool neverPlayed = storage.getBoolForKey(
        mode == SavedGameMode::Local ? key::kIsLocalGameFirstLaunch : key::kIsVirtualGameFirstLoad);
    // The saved table is looked for just when the flag for this mode is off. Without one there is
    // nothing to resume, so the question is skipped.
    if (neverPlayed || !common::checkIfTableExist(stage_.context.settings.dataFolder, mode)) {
        return startNew();
    }

    const Click resume = [this] {
        stage_.storage.setIntegerForKey(key::kGameSelectionType, kResumedGame);
        loadGame();
    };
    renderGameSelectionLayout(stage_, {resume, startNew, [this] { closeLocalSetUp(); }});
}

void GameSetup::setUpComputerGame() {
    stage_.storage.setIntegerForKey(key::kSelectedPlayerCountVsComputer, kDefaultSeats);
    renderPlayerSelectionLayout(stage_, true, [this] {
        // The count is read when the seat layout reports back, so one stored in the meantime
        // replaces the default of 2 in the event name.
        logSeats(key::kSelectedPlayerCountVsComputer, "vs_mode", "vs_mode");
        renderSelectColorLayout(stage_, [this] { startPaidGame(); });
    });
}

void GameSetup::setUpLocalGame() {
    home_.setBottomBarVisible(false);
    localSeats_.renderSelectTwoPlayersLayout();
}

void GameSetup::startLocalGame() {
    logStart("play_offline_game");
    logSeats(key::kOfflineModePlayerCount, "offline_mode", "");
    // If setTxtUsername answers false, no game is loaded; the events above therefore count
    // attempts, not games.
    if (localSeats_.setTxtUsername()) loadGame();
}

void GameSetup::closeLocalSetUp() {
    stage_.scene.removeChild(Tag::LocalOverlay);
    home_.setBottomBarVisible(true);
}

void GameSetup::setUpOnlineGame() {
    stage_.storage.setIntegerForKey(key::kSelectedPlayerCountVsComputer, kDefaultSeats);
    storeRoomMode(stage_.storage, RoomMode::Public);
    if (!requireConnection(kOfflineToast)) return;

    renderPlayerSelectionLayout(stage_, false, [this] {
        logOnlineStart("online_mode", "play_online_game");
        startPaidGame();
    });
}

void GameSetup::startPaidGame() {
    const bool online = mode_ != MenuMode::VS_COMPUTER;
    // Online games were checked before the seat choice, but the connection may have gone since;
    // for private games this is the first check.
    if (online && !requireConnection(kOfflineToast)) return;
    if (!common::canPayEntry(stage_.storage)) {
        return renderCollectFreeCoinView(stage_, [this] { viewAdsBtnClick(); });
    }
    // Private and online games have logged their start before they come here.
    if (!online) logStart("play_with_computer");
    loadGame();
}

/// The offer lets the player in without a video and without coins.
void GameSetup::viewAdsBtnClick() {
    if (!stage_.context.ads.isAvailable(kRewardedVideo)) return loadGame();
    if (mode_ == MenuMode::ONLINE && !requireConnection("No Internet Connection!!")) return;
    enterGame();
}

bool GameSetup::requireConnection(std::string toast) const {
    if (stage_.InternetConnectionAvailable()) return true;
    stage_.renderToastLayout(std::move(toast));
    return false;
}

void GameSetup::loadGame() {
    stage_.context.ads.hide(kMenuBanner);
    stage_.storage.setBoolForKey(key::kIsGameLoaded, true);
    enterGame();
}

void GameSetup::enterGame() {
    if (mode_ == MenuMode::PRIVATE) return renderPrivateGame(stage_);
    // Computer and local games share the Offline scene; the values written by storeMode tell them
    // apart.
    stage_.context.scenes.show(mode_ == MenuMode::ONLINE ? common::SceneId::Online
                                                         : common::SceneId::Offline);
}

void GameSetup::logSeats(key::Number count, const std::string& mode,
                         const std::string& value) const {
    const int seats = stage_.storage.getIntegerForKey(count);
    // Any count other than 2 or 3 is logged as four. Three offline seats give ThreeP_offline_mode.
    const char* prefix = seats == 2 ? "TwoP_" : seats == 3 ? "ThreeP_" : "FourP_";
    stage_.context.analytics.logEvent(prefix + mode, {{mode, value}});
}

void GameSetup::logStart(const std::string& event) const {
    stage_.context.analytics.logEvent(event, {{event, event}});
}

void GameSetup::logOnlineStart(const std::string& mode, const std::string& event) const {
    logSeats(key::kSelectedPlayerCountVsComputer, mode, mode);
    stage_.context.analytics.logEvent(event, {{mode, mode}});
}

}  // namespace menu
