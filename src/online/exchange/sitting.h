#pragma once

#include <string_view>

#include "common/context.h"
#include "online/exchange/move_sender.h"
#include "online/exchange/roster.h"
#include "online/match_host.h"
#include "table/play.h"

namespace online {

/// What every collaborator of a match works with: the table, the people at it and the way out.
class Sitting {
public:
    Sitting(common::Context& app, engine::Node& scene, MatchHost& matchHost,
            const MatchSetup& setup, table::TableHost& tableHost);

    int turnSeat() const { return table.currentTurnIndex(); }
    bool isLocalTurn() const { return roster.isLocal(turnSeat()); }
    /// The people who are still in the room, as the server last counted them.
    int realPlayerCount() const;
    void setRealPlayerCount(int count);

    /// Puts a seat's name, a phrase and a city's name into the top bar.
    void announce(int seat, std::string_view phrase, int square);
    /// A notice of what somebody else did stays up for its time, though the turn may pass.
    void dismissAfter(engine::Seconds delay, table::Tag notice);
    /// Takes the dice and the five deals away from the player.
    void lockControls();
    /// Drops whatever the current turn still had to do or to ask.
    void clearTurn();
    void removeAllLayouts();

    void stop();
    bool isStopped() const { return stopped_; }

    common::Context& context;
    MatchHost& host;
    table::Play play;
    table::Table& table = play.table;
    table::TableView& view = table.view();
    Roster roster;
    MoveSender sender{table, roster, host};
    /// Runs the clocks and delays that, unlike the table's steps, do not end with the turn.
    engine::Node& timers;

private:
    bool stopped_ = false;
};

}  // namespace online
