/*
 * Hands the turn from seat to seat and watches for a game that has gone silent. A pass clears the
 * old turn, names the new seat and winds up the clock at once; showing the turn, starting the
 * countdown and offering the dice wait for a pause. That pause is a step of the table, so clearing
 * the turn drops it, while the watchdog sits on the sitting's timers and carries on.
 */
#include "online/exchange/turn_passing.h"

namespace online {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kWatchdog = "checkLastMoveDataTime";
constexpr int kMostSkippedTurnsAlone = 19;

}  // namespace

// The square is tested before the die, so an unused or start square gives a short pause whatever
// was rolled. Otherwise a first die of 2 gives 2 seconds, 4 gives 3 and 5 gives 4.
engine::Seconds pauseAfter(int square, int firstDie) {
    if (square == wire::kUnused) return 0.1s;
    if (square == rulebook::kStartSquare) return 0.15s;
    if (firstDie <= 2) return 2s;
    return firstDie <= 4 ? 3s : 4s;
}

TurnPassing::TurnPassing(Sitting& sitting, TurnClock& clock)
    : sitting_(sitting), clock_(clock), emptyTurns_(sitting.roster.size()) {}

void TurnPassing::startGame(int firstSeat) {
    sitting_.table.setTurn(firstSeat);
    sitting_.view.showTurn(firstSeat);
    noteMove();
    startWatchdog(60s);
    sitting_.table.after(1.0s, [=, this] { putTurnIndicatorProgressContainer(firstSeat, {}); });
}

void TurnPassing::movetonextturnwithindex(int seat, engine::Seconds pause, table::Callback begin) {
    sitting_.view.stage.breadcrumb("movetonextturnwithindex");
    // Has to precede setTurn(), because it chooses what to remove by the seat that is still on
    // turn.
    sitting_.clearTurn();
    sitting_.view.removeExtraTexture();
    sitting_.table.setTurn(seat);
    sitting_.view.topBar.announceTurn(seat);
    clock_.reset();
    noteMove();
    startWatchdog(40s);
    sitting_.table.after(pause, [this, seat, begin = std::move(begin)] {
        if (sitting_.isLocalTurn() && !sitting_.roster.isVirtualPlayer())
            sitting_.context.vibrate(0.5s);
        setDicePropertiesOnTurnPass(seat);
        putTurnIndicatorProgressContainer(seat, begin);
    });
}

void TurnPassing::setDicePropertiesOnTurnPass(int seat) {
    sitting_.view.showTurn(seat);
}

void TurnPassing::putTurnIndicatorProgressContainer(int seat, const table::Callback& begin) {
    sitting_.view.seats.showTimer(seat, static_cast<float>(clock_.percent()));
    // A quick player may have opened an auction before this device's pause was over.
    if (!sitting_.view.auction.isOpen()) clock_.run();
    // A watching device gets the countdown but no dice, and its busy indicator stays up.
    if (sitting_.roster.isVirtualPlayer()) return;

    sitting_.host.setBusy(false);
    if (sitting_.isLocalTurn()) begin ? begin() : sitting_.play.turn.offerDice();
}

void TurnPassing::passUnattendedTurn(int seat, int nextBidIndex) {
    sitting_.table.after(0.25s, [=, this] {
        wire::Move done = sitting_.sender.about(seat, MoveType::DONE_REQUEST);
        done.nextBidIndex = nextBidIndex;
        sitting_.sender.sendData(done);
    });
}

// Just a rise over the stored count is a skipped turn, so the same list arriving twice is reported
// once. True means that the limit is passed: alone in the room, a count of 19 is still false and
// 20 is true; with others present, it can be true just on the skipping seat's own device.
bool TurnPassing::countSkippedTurns(int seat, const std::vector<int>& emptyturn) {
    const int count = emptyturn.at(seat);
    const bool skipped = count > emptyTurns_.at(seat);
    emptyTurns_ = emptyturn;
    if (!skipped) return false;

    updateEmptyTurnLayout(seat);
    if (sitting_.realPlayerCount() == 1) return count > kMostSkippedTurnsAlone;
    return count > kMostSkippedTurns && sitting_.roster.isLocal(seat);
}

void TurnPassing::updateEmptyTurnLayout(int seat) {
    sitting_.host.showToast(sitting_.roster.isLocal(seat) ? "YOU HAVE SKIPPED THE TURN!!"
                                                          : "OPPONENT HAS\nSKIPPED THE TURN!!");
    sitting_.lockControls();
}

void TurnPassing::noteMove() {
    movetime_ = sitting_.context.director.clock().now();
}

void TurnPassing::startWatchdog(engine::Seconds interval) {
    stopWatchdog();
    sitting_.timers.schedule(kWatchdog, interval, [this] { checkLastMoveDataTime(); });
}

void TurnPassing::stopWatchdog() {
    sitting_.timers.unschedule(kWatchdog);
}

// After a turn pass the checks come 40 seconds apart. With no move noted, the first finds 40
// seconds of silence and does nothing, and the second finds 80 and does both.
void TurnPassing::checkLastMoveDataTime() {
    const auto silence = sitting_.context.director.clock().now() - movetime_;
    if (silence >= 45s) sitting_.host.reportStalledGame();
    // The busy indicator blocks the way out, so it never stays over a game that stands still.
    if (silence >= 42s) sitting_.host.setBusy(false);
}

}  // namespace online
