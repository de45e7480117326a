#pragma once

#include <string>

namespace online {

/// What the connection and the waiting room ask of the scene around them.
class LobbyHost {
public:
    virtual ~LobbyHost() = default;

    /// The server has accepted the login for a new game.
    virtual void onLoggedIn() = 0;
    /// The server has given the player back a seat in a running game.
    virtual void onRejoined() = 0;
    virtual void onReconnected() = 0;
    /// The server has started the room's game.
    virtual void startGame(int firstSeat) = 0;
    /// Signs the computer players out if no other person is in the room.
    virtual void manuallySignOutVirtualPlayer() = 0;

    // These mean the same as they do for a running match.
    virtual void leaveRoom(bool stayOnScreen) = 0;
    virtual void abandon(const std::string& message) = 0;
    virtual void closeAlert() = 0;
    virtual void showToast(const std::string& message) = 0;
};

}  // namespace online
