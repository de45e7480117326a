#pragma once

#include <string>

#include "net/records.h"
#include "net/wire/room_state.h"
#include "online/dealing/bidding.h"
#include "online/dealing/trades.h"
#include "online/exchange/turn_passing.h"
#include "online/rules/ending.h"

namespace online {

/// Takes seats out of the game, keeps the others from waiting for them, and finds the winner.
class Departures {
public:
    Departures(Sitting& sitting, Ending& ending, TurnClock& clock, TurnPassing& turns,
               Bidding& bidding, Trades& trades);

    /// A notice about a seat that is out already changes nothing.
    void onSignOutFromRoomDone(const Tarnwick::liveroom_struct& room, const std::string& leftId,
                               const std::string& leftName);
    /// Catches up on the departures that this device has missed.
    void updateLeftPlayerData(const wire::RoomState& state);
    /// A seat that the server plays is bankrupt. The relaying device signs it out.
    void computerGivesUp(int seat);

    /// Puts the seat out, on the board and in its panel.
    void updateAllVectorsWhenPlayerLeft(int seat);

private:
    void otherSeatLeft(int seat, const std::string& name, bool wasDropped);
    void localSeatLeft(const Tarnwick::liveroom_struct& room);
    void takeOutComputer(int seat);
    void retire(int seat, table::Departure mark);
    void loseSeat(const std::string& message);
    void announceDeparture(const std::string& name);
    bool isLastAtTable() const;
    std::string reasonOfWin(const std::string& leftName) const;

    Sitting& sitting_;
    Ending& ending_;
    TurnClock& clock_;
    TurnPassing& turns_;
    Bidding& bidding_;
    Trades& trades_;
};

}  // namespace online
