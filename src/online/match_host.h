#pragma once

#include <string>

namespace online {

/// What a running match asks of the scene around it: the connection, the wallet and the notices
/// that exist before the game starts.
class MatchHost {
public:
    virtual ~MatchHost() = default;

    virtual bool isConnected() const = 0;
    /// Asks the server for a sign of life, which `hearsServer` then waits for.
    virtual void testHearing() = 0;
    /// False also while a connection that looks open brings nothing any more.
    virtual bool hearsServer() const = 0;
    /// Sends a move text to the room on behalf of the acting player.
    virtual void sendMove(const std::string& text, const std::string& playerId,
                          const std::string& playerName) = 0;
    /// Tells the server that no move has arrived for too long.
    virtual void reportStalledGame() = 0;

    virtual void manuallySingOutOneVirtualPlayer(int seat) = 0;
    /// Signs the computer players out if no other person is left, then the local player, unless
    /// that has been done. With `stayOnScreen` the disconnect does not lead to the menu.
    virtual void leaveRoom(bool stayOnScreen) = 0;
    /// Ends this device's game without signing out: stops everything, disconnects and shows
    /// `message`, whose OK leads to the menu.
    virtual void abandon(const std::string& message) = 0;
    /// The game-over panel is up: the scene's own timers stop, and no disconnect leaves the scene.
    virtual void gameEnded() = 0;
    /// Adds the pot to the wallet. A match asks at most once.
    virtual void collectPot() = 0;
    /// The Share and Back buttons of the game-over panel.
    virtual void shareResult() = 0;
    virtual void returnToMenu() = 0;
    /// The back button of the top bar.
    virtual void renderQuitLayout() = 0;

    /// An alert whose OK only closes it.
    virtual void showAlert(const std::string& message) = 0;
    virtual void closeAlert() = 0;
    virtual bool isAlertShown() const = 0;
    virtual void setBusy(bool busy) = 0;
    virtual bool isBusy() const = 0;
    virtual void showToast(const std::string& message) = 0;
};

}  // namespace online
