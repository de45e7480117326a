#pragma once

#include <memory>
#include <optional>

#include "online/chat/chat.h"
#include "online/lobby/empty_table.h"
#include "online/lobby/notices.h"
#include "online/lobby/waiting_room.h"
#include "online/match.h"
#include "online/match_host.h"

namespace online {

/// One online table, from the login to the return to the menu. The session, the waiting room, the
/// match and the chat do the work; the scene hands over between them and owns the ways out.
class onlineGamePlayScene final : public table::TableScene,
                                  private LobbyHost,
                                  private MatchHost,
                                  private Tarnwick::RoomRequestListener,
                                  private Tarnwick::NotificationListener {
public:
    static constexpr engine::Tag kTag = 201846;

    static std::unique_ptr<engine::Scene> createScene(common::Context& context);
    explicit onlineGamePlayScene(common::Context& context);

    std::string_view typeName() const override { return "onlineGamePlayScene"; }
    const table::Table* table() const override;
    /// Null while no auction is open here.
    const rulebook::Auction* auction() const;
    void onExit() override;
    void onBackKey() override;

    // For the application delegate.
    void onEnterBackground();
    void onEnterForeground();

private:
    void searchForGame();
    void rejoinGame();
    /// False, after telling the player, if the room makes no table.
    bool initializePlayer_BoardSettings();
    void pauseSceneBeforeBackground();
    void watchInternet();
    void checkInternetConnection();
    void kickOutPlayerIfNetDisconnected();
    void quit();
    void stopPlaying();

    // LobbyHost.
    void onLoggedIn() override;
    void onRejoined() override;
    void onReconnected() override;
    void startGame(int firstSeat) override;
    void manuallySignOutVirtualPlayer() override;

    // MatchHost.
    bool isConnected() const override { return session_.isConnected(); }
    void testHearing() override { session_.testHearing(); }
    bool hearsServer() const override { return session_.hearsServer(); }
    void sendMove(const std::string& text, const std::string& playerId,
                  const std::string& playerName) override;
    void reportStalledGame() override;
    void manuallySingOutOneVirtualPlayer(int seat) override;
    void leaveRoom(bool stayOnScreen) override;
    void abandon(const std::string& message) override;
    void gameEnded() override;
    void collectPot() override;
    void shareResult() override;
    void returnToMenu() override;
    void renderQuitLayout() override;
    void showAlert(const std::string& message) override { notices_.goToHome(message); }
    void closeAlert() override { notices_.closeAlert(); }
    bool isAlertShown() const override { return notices_.isAlertShown(); }
    void setBusy(bool busy) override;
    bool isBusy() const override { return notices_.isBusy(); }
    void showToast(const std::string& message) override;

    // What the client hears once the game runs.
    void onMoveCompleted(const Tarnwick::move_struct& event) override;
    void onChatReceived(const Tarnwick::chat_struct& chat) override;
    void onSignOutFromRoomDone(const Tarnwick::liveroom_struct& live, const std::string& leftId,
                               const std::string& leftName, int activePlayers) override;

    common::Context& context_;
    common::StorageWrapper& storage_;
    Room room_;
    Notices notices_;
    Session session_;
    std::optional<WaitingRoom> waitingRoom_;
    std::optional<EmptyTable> emptyTable_;
    std::optional<Match> match_;
    std::optional<Chat> chat_;
    platform::SocialListener shareListener_;
    /// The player has asked to leave, and a login is still on its way.
    bool quitting_ = false;
    bool computersSignedOut_ = false;
};

}  // namespace online
