#pragma once

#include "net/wire/move.h"
#include "online/exchange/roster.h"
#include "online/match_host.h"
#include "table/table.h"
#include "table/table_host.h"

namespace online {

using MoveType = wire::MoveRequestType;

/// Puts what happens on this device into moves for the room.
class MoveSender {
public:
    MoveSender(const table::Table& table, const Roster& roster, MatchHost& host)
        : table_(table), roster_(roster), host_(host) {}

    /// A move about a seat that carries its money and nothing else yet.
    wire::Move about(int seat, MoveType type, int square = wire::kUnused) const;
    /// Adds the sender's seat and everybody's money. Without a connection the move is lost.
    void sendData(wire::Move move);

    void sendAct(const table::Act& act);
    void sendDone(int seat) { sendData(about(seat, MoveType::DONE_REQUEST)); }
    /// Ends the current turn because a countdown has run out.
    void sendTimeOut(int bidIndex = wire::kTimeOutMarker);

private:
    /// Every seat's money in seat order, which each move carries.
    std::vector<int> getAllPlayerScore() const;
    wire::Move moveFor(const table::Act& act) const;

    const table::Table& table_;
    const Roster& roster_;
    MatchHost& host_;
};

}  // namespace online
