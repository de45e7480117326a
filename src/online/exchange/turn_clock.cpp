#include "online/exchange/turn_clock.h"

#include "online/messages.h"
#include "rulebook/portfolio.h"

namespace online {
namespace {

constexpr std::string_view kTimer = "runProgress";

constexpr double kStep = 0.5;
constexpr double kWarnFrom = 20;
constexpr double kLockBelow = 3;
constexpr double kOwnDeviceEndsTurn = -2;
constexpr double kOtherDeviceEndsTurn = -6;
constexpr double kOpponentForfeits = -12;
constexpr double kWarnUntil = -13;
constexpr double kServerEndsTurn = -20;
constexpr double kConnectionGivenUp = -50;

}  // namespace

void TurnClock::run() {
    if (sitting_.isStopped()) return;
    sitting_.timers.schedule(kTimer, kTick, [this] { runProgress(); });
}

void TurnClock::pause() {
    sitting_.timers.unschedule(kTimer);
}

void TurnClock::reset() {
    pause();
    playerTimer_ = kFull;
}

void TurnClock::allowForDone() {
    constexpr double kLate = 2;
    constexpr double kGrace = 8;
    if (playerTimer_ < kLate) playerTimer_ = kGrace;
}

void TurnClock::runProgress() {
    playerTimer_ -= kStep;
    sitting_.view.seats.showTimer(sitting_.turnSeat(), static_cast<float>(playerTimer_));

    common::StorageWrapper& storage = sitting_.context.storage;
    if (storage.getBoolForKey(common::key::kAppInForeground)) {
        // Dialogs of a device that is back in control belong to a new turn.
        if (sitting_.roster.isVirtualPlayer()) sitting_.removeAllLayouts();
        storage.setBoolForKey(common::key::kAppInForeground, false);
    }
    const bool hurry = playerTimer_ <= kWarnFrom && playerTimer_ > kWarnUntil;
    if (hurry && sitting_.isLocalTurn() && !sitting_.host.isAlertShown()) {
        sitting_.context.playSoundOnce("TimeBomb.mp3");
    }
    if (playerTimer_ < kLockBelow) {
        sitting_.lockControls();
        sitting_.removeAllLayouts();
        handleOvertime();
    }
}

void TurnClock::handleOvertime() {
    static_assert((kFull - kOwnDeviceEndsTurn) / kStep == wire::kTurnTicks,
                  "the server holds the apps to this length of a turn");
    if (playerTimer_ == kServerEndsTurn) return reportStalledTurn();
    if (playerTimer_ == kConnectionGivenUp) {
        return ending_.abandon(messages::tooSlow(messages::Slow::TurnNeverEnded));
    }
    // A device that has missed moves does not know how long the turn has really lasted.
    const Roster& roster = sitting_.roster;
    if (roster.isVirtualPlayer()) return;

    if (sitting_.isLocalTurn()) {
        if (playerTimer_ == kOwnDeviceEndsTurn && sitting_.host.isConnected()) endOwnTurn();
    } else if (playerTimer_ == kOtherDeviceEndsTurn) {
        const auto deputy = roster.getNextPlayerIndex(sitting_.turnSeat());
        if (deputy && roster.isLocal(*deputy)) sitting_.sender.sendTimeOut();
        // The answer comes after the server has taken all that this device sent before it.
        if (roster.size() == 2) sitting_.host.testHearing();
    } else if (playerTimer_ == kOpponentForfeits && roster.size() == 2) {
        // If it is this device that is cut off, the opponent is about to win the same pot. Only
        // a server that has answered since the turn ran out shows that it is the opponent.
        if (sitting_.host.hearsServer()) ending_.winAndLeave("Opponent Player has left the game");
    }
}

void TurnClock::endOwnTurn() {
    const int seat = sitting_.turnSeat();
    sitting_.clearTurn();
    if (!sitting_.table.player(seat).inDebt()) return sitting_.sender.sendTimeOut();
    rulebook::hasUnmortgagedCity(sitting_.table.state(), seat) ? ending_.leave() : ending_.giveUp();
}

void TurnClock::reportStalledTurn() {
    if (!sitting_.host.isConnected()) return ending_.abandon(messages::kConnectionFailed);
    MoveSender& sender = sitting_.sender;
    sender.sendData(sender.about(sitting_.turnSeat(), MoveType::TURN_TIMEOUT_REQUEST));
}

}  // namespace online
