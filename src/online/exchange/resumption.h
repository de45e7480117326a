#pragma once

#include "online/dealing/bidding.h"
#include "online/dealing/computer_turns.h"
#include "online/exchange/move_event.h"
#include "online/exchange/turn_passing.h"
#include "online/rules/departures.h"

namespace online {

/// Brings this device into line with the server: as a safeguard at the end of every turn, and of
/// necessity after it was hidden, cut off or started again.
class Resumption {
public:
    Resumption(Sitting& sitting, TurnClock& clock, TurnPassing& turns, Bidding& bidding,
               Departures& departures, ComputerTurns& computer);

    void returnFromBackground();
    /// The table is new, and shows nothing true until the server has answered.
    void waitForState();
    /// The server's answer to a reconnect or a rejoin.
    void resume(const MoveEvent& event);

    /// Whether a move may be looked at. From the app's return until a foreground marker has come
    /// round, what arrives is old news, of use only to a device that watches.
    bool admit(const MoveEvent& event);
    /// A device whose seat the server plays shows the state of each notice in place of its move.
    void watch(const MoveEvent& event);
    /// Also gives the player the seat back, once the server has let go of it.
    void correctAtTurnEnd(const wire::RoomState& state);

private:
    /// The server's game after a return or a reconnection. True when that has changed anything.
    bool updateGameWhenAppEntersInForeground(const wire::RoomState& state);
    /// True when that has changed anything.
    bool adopt(const wire::RoomState& state);
    int appStatus() const;
    void startWatching();
    void stopWatching(const wire::RoomState& state);
    void resumeTurn(const MoveEvent& event, bool corrected);
    void continueOwnTurn(const std::optional<wire::Move>& lastMove);

    Sitting& sitting_;
    TurnClock& clock_;
    TurnPassing& turns_;
    Bidding& bidding_;
    Departures& departures_;
    ComputerTurns& computer_;
};

}  // namespace online
