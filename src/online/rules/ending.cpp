/*
 * Ends the match for this device by a panel, a message or a direct return to the menu. Each way
 * first tests whether the sitting is stopped and then stops it, so a later ending has no effect.
 */
#include "online/rules/ending.h"

#include "table/view/game_over_panel.h"

namespace online {

void Ending::win(const std::string& reason) {
    renderWinnerLayout(true, reason);
}

void Ending::winAndLeave(const std::string& reason) {
    // Signs out only if this call ended the game, and stays on screen so that the panel remains.
    if (renderWinnerLayout(true, reason)) sitting_.host.leaveRoom(true);
}

void Ending::giveUp() {
    if (renderWinnerLayout(false, {})) sitting_.host.leaveRoom(true);
}

void Ending::leave() {
    if (sitting_.isStopped()) return;
    sitting_.stop();
    sitting_.host.leaveRoom(false);
}

void Ending::abandon(const std::string& message) {
    if (sitting_.isStopped()) return;
    sitting_.stop();
    sitting_.host.setBusy(false);
    sitting_.host.abandon(message);
}

bool Ending::renderWinnerLayout(bool won, const std::string& reason) {
    if (sitting_.isStopped()) return false;
    const table::Stage& stage = sitting_.view.stage;
    stage.breadcrumb("renderWinnerLayout");
    MatchHost& host = sitting_.host;
    // Stopped before the host is called, so an ending set off by one of those calls would return
    // at the test above.
    sitting_.stop();
    sitting_.table.finish();
    host.setBusy(false);
    host.closeAlert();
    host.gameEnded();

    const table::GameOverHandlers handlers{.onShare = [&host] { host.shareResult(); },
                                           .onBack = [&host] { host.returnToMenu(); }};
    if (won) {
        table::renderWinnerPanel(stage, sitting_.table.localSeat(), table::Winners::DeviceUser,
                                 reason, handlers);
        // Comes before the sign-out in `winAndLeave`, as the payment still uses the session.
        host.collectPot();
    } else {
        table::renderBankruptPanel(stage, handlers);
    }
    return true;
}

}  // namespace online
