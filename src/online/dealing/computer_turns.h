#pragma once

#include <optional>

#include "net/wire/turn_data.h"
#include "online/dealing/bidding.h"
#include "online/dealing/trades.h"
#include "online/exchange/replay.h"
#include "online/rules/departures.h"

namespace online {

/// Shows, at a pace that people can follow, the actions that the server chooses for the seats it
/// plays. The relaying device answers each with a move, upon which the server announces the next.
class ComputerTurns {
public:
    enum class Echo { IfRelay, TooLate };

    ComputerTurns(Sitting& sitting, Replay& replay, Bidding& bidding, Trades& trades,
                  Departures& departures);

    /// The action waits for its delay, or for `playWaiting`.
    void announce(const wire::TurnData& action);
    void playWaiting(Echo echo);
    void dropWaiting();
    /// Answers an action that came while this device was cut off, and is part of its state now.
    void echoMissed(const wire::TurnData& action);

private:
    /// Each of these returns the echo, if the action has one.
    std::optional<wire::Move> playVirtualPlayerFromServer(const wire::TurnData& action);
    std::optional<wire::Move> plainEcho(const wire::TurnData& action) const;
    wire::Move roll(const wire::TurnData& action);
    wire::Move stopOnSpecialSquare(const wire::TurnData& action);
    wire::Move payRent(const wire::TurnData& action);

    wire::Move echoOf(const wire::TurnData& action, MoveType type) const;
    void buy(int seat, int square);
    void mortgage(int seat, int square);
    void redeem(int seat, int square);
    void build(int seat, int square, int count);
    void sell(int seat, int square, int count);

    Sitting& sitting_;
    Replay& replay_;
    Bidding& bidding_;
    Trades& trades_;
    Departures& departures_;
    std::optional<wire::TurnData> waiting_;
};

}  // namespace online
