/*
 * Takes each notice through decoding, the work still waiting on this device, the move itself and
 * the server's next action, in that order. A handler may stop the sitting, so later steps check
 * for that first.
 */
#pragma once

#include "net/records.h"
#include "online/dealing/bidding.h"
#include "online/dealing/computer_turns.h"
#include "online/dealing/trades.h"
#include "online/exchange/move_event.h"
#include "online/exchange/replay.h"
#include "online/exchange/resumption.h"
#include "online/exchange/turn_passing.h"
#include "online/rules/ending.h"

namespace online {

/// The one place where what the server relays becomes part of the local game.
class MoveRouter {
public:
    MoveRouter(Sitting& sitting, TurnPassing& turns, Bidding& bidding, Trades& trades,
               Replay& replay, ComputerTurns& computer, Resumption& resumption, Ending& ending);

    void onMoveCompleted(const Tarnwick::move_struct& notice);

private:
    void parseMove(const MoveEvent& event);
    void apply(const wire::Move& move, bool hasTurnData);
    void endTurn(const MoveEvent& event);

    // Held by reference, so these objects must outlive the router.
    Sitting& sitting_;
    TurnPassing& turns_;
    Bidding& bidding_;
    Trades& trades_;
    Replay& replay_;
    ComputerTurns& computer_;
    Resumption& resumption_;
    Ending& ending_;
};

}  // namespace online
