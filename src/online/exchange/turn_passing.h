#pragma once

#include <chrono>
#include <vector>

#include "online/exchange/sitting.h"
#include "online/exchange/turn_clock.h"

namespace online {

/// The pause before a new turn is shown, by the square and first die of the move that ended the
/// old one.
engine::Seconds pauseAfter(int square, int firstDie);

/// Hands the turn to the seat that the server names, counts skipped turns, and tells the server
/// when the game stands still.
class TurnPassing {
public:
    TurnPassing(Sitting& sitting, TurnClock& clock);

    void startGame(int firstSeat);
    /// `begin` lets the local player act, when the turn is theirs; by default it offers the dice.
    void movetonextturnwithindex(int seat, engine::Seconds pause, table::Callback begin = {});
    /// Ends the turn after a moment, unless the server has done that by then.
    void passUnattendedTurn(int seat, int nextBidIndex = wire::kUnused);

    /// Says so if the server's count shows that `seat` has just let its turn run out. True when
    /// that was once too often for the local player to stay.
    bool countSkippedTurns(int seat, const std::vector<int>& emptyturn);
    /// Takes the counts over without a word.
    void noteSkippedTurns(const std::vector<int>& emptyturn) { emptyTurns_ = emptyturn; }
    void updateEmptyTurnLayout(int seat);

    /// A move has arrived, so the game is alive.
    void noteMove();
    void stopWatchdog();

private:
    /// The dice, the blink and the title of the new turn.
    void setDicePropertiesOnTurnPass(int seat);
    void putTurnIndicatorProgressContainer(int seat, const table::Callback& begin);
    void startWatchdog(engine::Seconds interval);
    void checkLastMoveDataTime();

    Sitting& sitting_;
    TurnClock& clock_;
    std::vector<int> emptyTurns_;
    std::chrono::system_clock::time_point movetime_;
};

/// Among people, a player who has skipped more turns than this is out.
constexpr int kMostSkippedTurns = 4;

}  // namespace online
