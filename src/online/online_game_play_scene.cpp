/*
 * Runs the online scene from the first connection to the return to the menu. The constructor picks
 * the path: without a stored rejoin id it opens the waiting room, otherwise an empty table, and
 * the session's callbacks then lead into a match with its chat. Until that point `match_` and
 * `chat_` are empty. Both `abandon` and `returnToMenu` go through `stopPlaying`, which stops the
 * match and closes the session before a last message or the menu appears.
 */
#include "online/online_game_play_scene.h"

#include "account/profile.h"
#include "base/breadcrumb.h"
#include "common/utilities.h"
#include "online/lobby/adverts.h"
#include "online/lobby/away_markers.h"
#include "online/lobby/seating.h"
#include "online/lobby/stakes.h"
#include "online/messages.h"
#include "table/share_result.h"
#include "table/view/message_dialogs.h"
#include "table/view/quit_dialog.h"

namespace online {
namespace {

using namespace std::chrono_literals;
namespace key = common::key;

constexpr std::string_view kInternetCheck = "checkInternetConnection";

}  // namespace

std::unique_ptr<engine::Scene> onlineGamePlayScene::createScene(common::Context& context) {
    return std::make_unique<onlineGamePlayScene>(context);
}

// `room_` is read from `storage_` and then handed to `session_`, so the header must go on
// declaring the three in that order, which is the order of construction.
onlineGamePlayScene::onlineGamePlayScene(common::Context& context)
    : context_(context),
      storage_(context.storage),
      room_(chosenRoom(storage_)),
      notices_(context, *this),
      session_(context, *this, room_) {
    setTag(kTag);
    common::Utilities::addBackground(*this);
    storage_.setBoolForKey(key::kIsGameLoaded, true);
    // Stays false through the lobby. `initializePlayer_BoardSettings` sets it once the table
    // stands, and `onExit` clears it again.
    storage_.setBoolForKey(key::kGameStarted, false);
    storage_.setBoolForKey(key::kWorkingLayoutPresent, false);
    storage_.setIntegerForKey(key::kSearchingTime, context.director.clock().secondsSinceMidnight());
    context.device.setKeepScreenOn(true);
    context.director.observe(kBackInForeground, *this, [this] { pauseSceneBeforeBackground(); });
    adverts::prepare(context.ads);
    adverts::reportBoard(context.analytics, storage_.getIntegerForKey(key::kCountrySelection));
    watchInternet();

    if (storage_.getValueForKey(key::kRejoinRoomId).empty()) {
        searchForGame();
    } else {
        rejoinGame();
    }
}

// Null until a match has been set up. The match is not reset afterwards, so the table can still be
// read when the game is over.
const table::Table* onlineGamePlayScene::table() const {
    return match_ ? &match_->table() : nullptr;
}

const rulebook::Auction* onlineGamePlayScene::auction() const {
    return match_ && match_->auction() ? &*match_->auction() : nullptr;
}

void onlineGamePlayScene::onExit() {
    base::breadcrumb("onlineGamePlayScene/destructorCalled");
    context_.device.setKeepScreenOn(false);
    // After `stopPlaying` this is a second close. It is needed for an exit that did not pass
    // through there.
    session_.close();
    storage_.setIntegerForKey(key::kRealPlayerCount, 0);
    storage_.setBoolForKey(key::kGameStarted, false);
}

// From the login to the table.

void onlineGamePlayScene::searchForGame() {
    if (!room_.isPrivate()) {
        context_.ads.show(adverts::kBanner);
        storage_.setIntegerForKey(key::kScoreOnInit, storage_.getIntegerForKey(key::kWallet));
    }
    // `LobbyHost` is a private base, so the conversion has to be made here, inside the class.
    // `emplace` would attempt it in library code, where the base is not accessible.
    LobbyHost& host = *this;
    waitingRoom_.emplace(context_, *this, host, session_, room_, [this] { onBackKey(); });
    if (room_.mode == RoomMode::Create) {
        notices_.showWaitingText("Please wait......\nGenerating Room");
    }
    // Connecting comes last, because `onLoggedIn` abandons the game when it finds no waiting room.
    session_.connectToVelkorServer(wire::ConnectionType::NewGame);
}

// Makes no waiting room, and `onRejoined` counts on that: it takes an existing one as a sign that
// the server's answer does not fit the request. The empty table fills the screen until the match
// brings its own.
void onlineGamePlayScene::rejoinGame() {
    const int board = boardForRejoin(storage_.getValueForKey(key::kRejoinRoomId), storage_);
    emptyTable_.emplace(context_, *this, board, [this] { onBackKey(); });
    session_.connectToVelkorServer(wire::ConnectionType::Rejoin);
}

void onlineGamePlayScene::onLoggedIn() {
    // The login that `quit` waited for has come. `findRoom` has not run for it, so the menu
    // follows without a sign-out.
    if (quitting_) return returnToMenu();
    // A server that no longer knows the game may treat a returning player as a new one.
    if (!waitingRoom_ || match_) return abandon(messages::kConnectionFailed);

    const Tarnwick::player_struct& player = session_.client().playerref();
    if (!account::isOutdated(common::appVersion(), player.android_min_version)) {
        return waitingRoom_->findRoom();
    }
    // An outdated app gets this far without asking for a room. The session is closed before the
    // notice appears, and the notice's callback leads to the menu.
    stopPlaying();
    closeAlert();
    notices_.renderVersionUpdateLayout(player.version_update_msg, [this] { returnToMenu(); });
}

void onlineGamePlayScene::startGame(int firstSeat) {
    base::breadcrumb("onlineGamePlayScene/startGame");
    // Setup comes first because it creates `match_`. When it fails, the player has been told
    // already, and the game is neither remembered for a rejoin nor counted as played.
    if (!initializePlayer_BoardSettings()) return;
    rememberForRejoin(room_, storage_);
    updateScoreWhenGameStart(storage_, session_, room_);
    storage_.setIntegerForKey(key::kGamesPlayed, storage_.getIntegerForKey(key::kGamesPlayed) + 1);
    match_->start(firstSeat);

    // An older toast has to go, so that the lookup by tag below finds the new one. That one is
    // then centred vertically: a scene height of 800 and a toast height of 100 give y = 350.
    removeChild(table::Tag::Toast);
    showToast("Game Started..!!");
    engine::Node& toast = *child(table::Tag::Toast);
    toast.setPosition({toast.position().x, (size().height - toast.size().height) / 2});
}

void onlineGamePlayScene::onRejoined() {
    if (waitingRoom_ || match_) return abandon(messages::kConnectionFailed);
    const Tarnwick::liveroom_struct& reply = session_.client().liveroomref();
    room_ = rejoinedRoom(reply, storage_);
    // Tested only after `room_` has been filled from the reply, since `leaveRoom` goes through the
    // seats of that room and sends its id with the sign-outs.
    if (quitting_) return leaveRoom(false);
    if (!initializePlayer_BoardSettings()) return;
    storage_.setValueForKey(key::kRoomId, room_.id);
    // `manuallySignOutVirtualPlayer` later reads this count to tell whether the local player is
    // the last person in the room.
    storage_.setIntegerForKey(key::kRealPlayerCount, reply.realplayercount);
    setSignOut(storage_, false);
    match_->rejoin();
}

void onlineGamePlayScene::onReconnected() {
    // The player asked to leave while the connection was being restored. Now that it is back, the
    // seat can be given up with a proper sign-out.
    if (quitting_) return leaveRoom(false);
    setBusy(false);
    closeAlert();
}

bool onlineGamePlayScene::initializePlayer_BoardSettings() {
    const auto setup = seatPlayers(context_, room_, session_.playerId());
    if (!setup) {
        // The sign-out has to precede `abandon`, which closes the session. Staying on screen keeps
        // the menu from replacing the message that `abandon` shows.
        leaveRoom(true);
        abandon("The game could not be set up.");
        return false;
    }
    closeAlert();
    // The placeholder board is removed before the match puts its own on the same scene.
    emptyTable_.reset();
    MatchHost& host = *this;
    table::TableView& view = match_.emplace(context_, *this, host, *setup).table().view();
    chat_.emplace(context_, *this, session_, room_, view.seats);
    view.topBar.onChat([this] { chat_->chatBtnClicked(); });

    // The listeners are set last, because their handlers use `match_` and `chat_` directly and
    // both must exist when the first event arrives.
    session_.client().setRoomRequestListener(this);
    session_.client().setNotificationListener(this);
    storage_.setBoolForKey(key::kGameStarted, true);
    context_.ads.show(adverts::kBanner);
    return true;
}

// While the game runs.

void onlineGamePlayScene::onMoveCompleted(const Tarnwick::move_struct& event) {
    match_->onMoveCompleted(event);
}

void onlineGamePlayScene::onChatReceived(const Tarnwick::chat_struct& chat) {
    chat_->onChatReceived(chat);
}

void onlineGamePlayScene::onSignOutFromRoomDone(const Tarnwick::liveroom_struct& live,
                                                const std::string& leftId,
                                                const std::string& leftName,
                                                int /*activePlayers*/) {
    match_->onSignOutFromRoomDone(live, leftId, leftName);
}

void onlineGamePlayScene::sendMove(const std::string& text, const std::string& playerId,
                                   const std::string& playerName) {
    session_.client().sendMove(text, room_.id, playerId, playerName);
}

void onlineGamePlayScene::reportStalledGame() {
    session_.client().updateLastTimeInPlayer(session_.playerId(), session_.playerId(), room_.id);
}

void onlineGamePlayScene::collectPot() {
    payPot(storage_, session_, room_);
}

void onlineGamePlayScene::shareResult() {
    table::winnerLayoutButtonClick(context_, shareListener_);
}

void onlineGamePlayScene::setBusy(bool busy) {
    if (busy) {
        notices_.LoadActivityIndicator();
    } else {
        notices_.removeActivityIndicator();
    }
}

void onlineGamePlayScene::showToast(const std::string& message) {
    table::renderToastLayout(*this, message);
}

void onlineGamePlayScene::onEnterBackground() {
    // An absence is announced only from a running game. In the lobby, after the end, with a closed
    // session or during a quit, no one waits for this seat to act.
    if (!match_ || match_->isOver() || session_.isClosed() || quitting_) return;
    // These would never go once their timers have been stopped.
    removeChild(table::Tag::Toast);
    chat_->dismiss();
    announceAbsence(storage_, *this, session_);
}

void onlineGamePlayScene::onEnterForeground() {
    if (match_) announceReturn(context_, *this, session_);
}

// In spite of its name this handles `kBackInForeground`, so it runs after the return. It lets the
// match catch up and sets the internet check going again.
void onlineGamePlayScene::pauseSceneBeforeBackground() {
    match_->onReturnFromBackground();
    watchInternet();
}

// The ways out.

void onlineGamePlayScene::watchInternet() {
    // Repeats every four seconds until `gameEnded` or `stopPlaying` cancels it by the same key.
    schedule(kInternetCheck, 4s, [this] { checkInternetConnection(); });
}

void onlineGamePlayScene::checkInternetConnection() {
    const bool available = context_.device.isConnectionTypeFast();
    const bool stillFast = context_.device.isConnectionTypeFast();
    if (available && stillFast) return;

    if (available) {
        leaveRoom(true);
        abandon(
            "Your internet connection is slow, Please connect to high speed internet to play this "
            "game!");
    } else if (!match_) {
        // Without a match there is no seat to come back to, so the player gets a message instead
        // of an offer to rejoin.
        abandon("No Internet Connection");
    } else if (!isAlertShown()) {
        // While an alert is up the scene stays as it is, and the next check four seconds later
        // decides anew.
        kickOutPlayerIfNetDisconnected();
    }
}

/// The seat is kept, and the menu offers it back.
void onlineGamePlayScene::kickOutPlayerIfNetDisconnected() {
    // No sign-out is sent on this path. The stored id is what makes the constructor of a later
    // scene choose `rejoinGame`.
    storage_.setValueForKey(key::kRejoinRoomId, room_.id);
    returnToMenu();
}

void onlineGamePlayScene::onBackKey() {
    // The game-over panel would cover the quit dialog.
    if (match_ && match_->isOver()) return returnToMenu();
    // The busy indicator blocks the dialog. As `quit` turns the indicator on while it waits, the
    // question cannot be opened a second time then.
    if (!isBusy()) renderQuitLayout();
}

void onlineGamePlayScene::renderQuitLayout() {
    const table::Stage stage(context_, *this, table::Venue::Online, room_.board);
    table::renderQuitLayout(
        stage, "initialScene_exit_msg", [this] { quit(); },
        [this] { context_.ads.hide(adverts::kQuitBanner); });
    context_.ads.show(adverts::kQuitBanner);
}

void onlineGamePlayScene::quit() {
    // Clearing the id gives up the way back: a player who quits is not led to `rejoinGame` by it.
    storage_.setValueForKey(key::kRejoinRoomId, "");
    context_.ads.hide(adverts::kQuitBanner);
    context_.ads.hide(adverts::kBanner);
    context_.ads.show(adverts::kInterstitial);
    if (session_.client().state() != Tarnwick::ConnectionState::connecting) return leaveRoom(false);

    // The login gets a moment to arrive, so that the seat can be given up properly.
    quitting_ = true;
    // From here on `onLoggedIn`, `onRejoined`, `onReconnected` and `abandon` see `quitting_` and
    // leave at once, without resuming play or showing a message.
    if (match_) match_->stop();
    removeChild(table::Tag::QuitDialog);
    closeAlert();
    setBusy(true);
    // The fallback if none of those callbacks comes within six seconds. The menu then appears
    // without a sign-out.
    scheduleOnce("checkBackButtonPressed", 6s, [this] { returnToMenu(); });
}

void onlineGamePlayScene::manuallySingOutOneVirtualPlayer(int seat) {
    const Tarnwick::player_struct& player = room_.players.at(seat);
    session_.client().signOut(player.playerid, room_.id, player.playername);
}

void onlineGamePlayScene::manuallySignOutVirtualPlayer() {
    // A count of 1 means that only the local player is left. With 2 the call returns before the
    // flag is set, so a later call with 1 still does the work, and any call after that does
    // nothing.
    if (computersSignedOut_ || storage_.getIntegerForKey(key::kRealPlayerCount) != 1) return;
    computersSignedOut_ = true;
    for (int seat = 0; seat < room_.playerCount(); ++seat) {
        // Before a match exists every computer seat is signed out. During one, seats that are
        // already out are passed over.
        if (room_.isComputer(seat) && (!match_ || match_->isPlaying(seat))) {
            manuallySingOutOneVirtualPlayer(seat);
        }
    }
    storage_.setBoolForKey(key::kVirtualPlayer, false);
}

void onlineGamePlayScene::leaveRoom(bool stayOnScreen) {
    base::breadcrumb("onlineGamePlayScene/signOutCurrentPlayer");
    // The computer players go first, while the connection still stands, because the local sign-out
    // leads to the disconnect.
    if (isConnected()) manuallySignOutVirtualPlayer();
    session_.signOutCurrentPlayer();
    if (!stayOnScreen) returnToMenu();
}

void onlineGamePlayScene::gameEnded() {
    unschedule(kInternetCheck);
    // The session itself stays open, since `Ending` still collects the pot or signs out through it
    // after this call.
    session_.stopReconnecting();
    chat_->dismiss();
}

void onlineGamePlayScene::abandon(const std::string& message) {
    base::breadcrumb("onlineGamePlayScene/goToHome");
    if (quitting_) return returnToMenu();
    stopPlaying();
    setBusy(false);
    notices_.goToHome(message, [this] { returnToMenu(); });
}

void onlineGamePlayScene::returnToMenu() {
    stopPlaying();
    context_.scenes.show(common::SceneId::Menu);
}

// Can run more than once, for example in `abandon` and again when its message is confirmed, so
// each step must bear repetition. The waiting room is stopped during a match too, because starting
// the game does not reset it.
void onlineGamePlayScene::stopPlaying() {
    unschedule(kInternetCheck);
    if (waitingRoom_) waitingRoom_->stop();
    if (match_) match_->stop();
    session_.close();
    context_.ads.hide(adverts::kBanner);
}

}  // namespace online
