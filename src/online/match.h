#pragma once

#include <string>

#include "online/dealing/bidding.h"
#include "online/dealing/computer_turns.h"
#include "online/dealing/trades.h"
#include "online/exchange/move_router.h"
#include "online/exchange/replay.h"
#include "online/exchange/resumption.h"
#include "online/exchange/sitting.h"
#include "online/exchange/turn_clock.h"
#include "online/exchange/turn_passing.h"
#include "online/match_host.h"
#include "online/match_setup.h"
#include "online/rules/departures.h"
#include "online/rules/ending.h"

namespace online {

/// An online game from the moment it has started. It wires the table to the room: what the player
/// does here goes out as moves, and what the server announces is shown here.
class Match final : private table::TableHost {
public:
    /// Builds the table on `scene`.
    Match(common::Context& context, engine::Node& scene, MatchHost& host, const MatchSetup& setup);

    void start(int firstSeat);
    /// In place of `start`: asks the server for the state of a game that is under way.
    void rejoin();
    /// Ends every clock and step for good. Later events are ignored.
    void stop() { sitting_.stop(); }

    void onMoveCompleted(const Tarnwick::move_struct& event) { router_.onMoveCompleted(event); }
    void onSignOutFromRoomDone(const Tarnwick::liveroom_struct& room, const std::string& leftId,
                               const std::string& leftName);
    void onReturnFromBackground() { resumption_.returnFromBackground(); }

    /// Whether the game-over panel is up.
    bool isOver() const { return sitting_.table.isFinished(); }
    bool isPlaying(int seat) const { return sitting_.table.state().isPlaying(seat); }
    table::Table& table() { return sitting_.table; }
    const table::Table& table() const { return sitting_.table; }
    const std::optional<rulebook::Auction>& auction() const { return bidding_.auction(); }

private:
    void acted(const table::Act& act) override { sitting_.sender.sendAct(act); }
    void turnDone(int seat) override;
    void gaveUp(int /*seat*/) override { ending_.giveUp(); }
    void openAuction(int seat, int square) override { bidding_.openHere(seat, square); }
    void offerMade(int seat, int square, int amount) override {
        trades_.offerButtonClicked({seat, square, amount});
    }

    Sitting sitting_;
    Ending ending_{sitting_};
    TurnClock clock_{sitting_, ending_};
    TurnPassing turns_{sitting_, clock_};
    Bidding bidding_{sitting_, clock_};
    Trades trades_{sitting_, clock_};
    Replay replay_{sitting_};
    Departures departures_{sitting_, ending_, clock_, turns_, bidding_, trades_};
    ComputerTurns computer_{sitting_, replay_, bidding_, trades_, departures_};
    Resumption resumption_{sitting_, clock_, turns_, bidding_, departures_, computer_};
    MoveRouter router_{
        sitting_, turns_, bidding_, trades_, replay_, computer_, resumption_, ending_,
    };
};

}  // namespace online
