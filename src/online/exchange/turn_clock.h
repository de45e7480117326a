#pragma once

#include "net/wire/countdowns.h"
#include "online/exchange/sitting.h"
#include "online/rules/ending.h"

namespace online {

/// The countdown of a turn. Every device runs its own. Past zero the remedies for a stalled turn
/// follow one another, each for the case that the one before it brought no turn pass.
class TurnClock {
public:
    static constexpr engine::Seconds kTick{wire::kCountdownTick};

    TurnClock(Sitting& sitting, Ending& ending) : sitting_(sitting), ending_(ending) {}

    /// Counts on from where it stands.
    void run();
    void pause();
    /// Winds it up and leaves it paused.
    void reset();
    /// Gives a DONE that was sent at the last moment the time to come back.
    void allowForDone();

    /// 100 is a whole turn, which lasts a minute.
    double percent() const { return playerTimer_; }
    /// True until the turn has been shown.
    bool isWoundUp() const { return playerTimer_ == kFull; }

private:
    static constexpr double kFull = 100;

    void runProgress();
    void handleOvertime();
    void endOwnTurn();
    void reportStalledTurn();

    Sitting& sitting_;
    Ending& ending_;
    /// It only holds multiples of a half, so it can be compared exactly.
    double playerTimer_ = kFull;
};

}  // namespace online
