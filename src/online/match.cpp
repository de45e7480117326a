#include "online/match.h"

#include "online/exchange/turn_record.h"

namespace online {

Match::Match(common::Context& context, engine::Node& scene, MatchHost& host,
             const MatchSetup& setup)
    : sitting_(context, scene, host, setup, *this) {
    sitting_.view.topBar.onBack([&host] { host.renderQuitLayout(); });
    for (int seat = 0; seat < sitting_.roster.size(); ++seat) {
        if (!setup.members[seat].playing) departures_.updateAllVectorsWhenPlayerLeft(seat);
    }
}

void Match::start(int firstSeat) {
    turns_.startGame(isPlaying(firstSeat) ? firstSeat : 0);
    recordGameStart(sitting_.table);
}

void Match::rejoin() {
    wire::Move move =
        sitting_.sender.about(sitting_.table.localSeat(), MoveType::REJOIN_DONE_REQUEST);
    // The amount is the money of the seat whose turn it is, whoever rejoins.
    move.amount.value = sitting_.table.player(sitting_.turnSeat()).money;
    sitting_.sender.sendData(move);
    // Should no answer come, the countdown leads the player back to the menu.
    resumption_.waitForState();
}

void Match::onSignOutFromRoomDone(const Tarnwick::liveroom_struct& room, const std::string& leftId,
                                  const std::string& leftName) {
    if (sitting_.isStopped()) return;
    // What was announced before the departure also happened before it.
    replay_.finishWalk();
    computer_.playWaiting(ComputerTurns::Echo::IfRelay);
    departures_.onSignOutFromRoomDone(room, leftId, leftName);
}

void Match::turnDone(int seat) {
    if (!sitting_.host.isConnected()) return;
    sitting_.sender.sendDone(seat);
    clock_.allowForDone();
}

}  // namespace online
