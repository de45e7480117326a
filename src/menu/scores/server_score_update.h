#pragma once

#include "common/context.h"
#include "net/client.h"

namespace menu {

/// Logs in to the game server just long enough to store the coin wallet there.
class ServerScoreUpdate : public engine::Node, private Tarnwick::ConnectionRequestListener {
public:
    /// Starts connecting. The node removes itself once it has disconnected.
    ServerScoreUpdate(common::Context& context, const Tarnwick::Login& player);

    void update(engine::Seconds elapsed) override;

private:
    void onConnectDone(int result) override;
    void onDisconnectDone(int /*result*/) override { removeFromParent(); }
    void sendWallet();

    common::StorageWrapper& storage_;
    Tarnwick::Client client_;
};

}  // namespace menu
