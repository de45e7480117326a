/*
 * A node that drives its own game client: update feeds it time, and connecting leads to
 * onConnectDone, which sends the wallet on success and then disconnects.
 */
#include "menu/scores/server_score_update.h"

#include "account/profile.h"

namespace menu {

namespace {

constexpr int kRecoveryAllowanceSeconds = 60;

}  // namespace

ServerScoreUpdate::ServerScoreUpdate(common::Context& context, const Tarnwick::Login& player)
    : storage_(context.storage), client_(account::clientSettings(context)) {
    client_.setRecoveryAllowance(kRecoveryAllowanceSeconds);
    client_.setConnectionRequestListener(this);
    client_.connect(player);
    scheduleUpdate();
}

void ServerScoreUpdate::update(engine::Seconds elapsed) {
    client_.update(static_cast<float>(elapsed.count()));
}

void ServerScoreUpdate::onConnectDone(int result) {
    // No disconnect follows here, so the node stays and goes on updating the client.
    if (result == wire::ResultCode::connection_error) return;
    if (result == wire::ResultCode::success) sendWallet();
    client_.disconnect();
}

void ServerScoreUpdate::sendWallet() {
    // The reply carries the server's old score, which is the very thing to be replaced.
    Tarnwick::player_struct player = client_.playerref();
    // Set on the copy before it is saved and sent, so that both carry the local wallet.
    player.playerscore = storage_.getIntegerForKey(common::key::kWallet);
    account::savePlayerSettings(player, storage_);
    client_.updatescoreOnserver(client_.accountID(), player.playerscore, "");
}

}  // namespace menu
