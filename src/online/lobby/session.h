#pragma once

#include "common/context.h"
#include "net/client.h"
#include "online/lobby/lobby_host.h"
#include "online/lobby/room.h"

namespace online {

/// The player's stay on the game server: logs in, keeps the connection alive, restores it when it
/// breaks, and tells the host when that cannot be done.
class Session final : private Tarnwick::ConnectionRequestListener {
public:
    Session(common::Context& context, LobbyHost& host, const Room& room);
    ~Session() override;

    void connectToVelkorServer(wire::ConnectionType type);
    /// Takes the player out of the room, if the server can be told, and closes.
    void signOutCurrentPlayer();
    /// From now on a broken connection is simply closed.
    void stopReconnecting();
    /// Ends the connection for good, without telling the host.
    void close();

    Tarnwick::Client& client() { return client_; }
    bool isConnected() const { return client_.isConnected(); }
    /// Sends a presence ping at once, which `hearsServer` then requires an answer to.
    void testHearing();
    /// Connected, and the server has lately answered a presence ping: the one of the last
    /// `testHearing`, or a later one. A device that has never been answered is not heard.
    bool hearsServer() const;
    bool isClosed() const { return closed_; }
    std::string playerId() const;

private:
    void onConnectDone(int result) override;
    void onDisconnectDone(int result) override;
    void onLoginAccepted();
    void onConnectionLost();
    void sendHealthData();

    common::Context& context_;
    LobbyHost& host_;
    const Room& room_;
    Tarnwick::Client client_;
    /// Outside the scene, whose timers all stop when the app is hidden.
    engine::NodeRef<engine::Node> clock_;
    bool needed_ = true;
    bool closed_ = false;
};

}  // namespace online
