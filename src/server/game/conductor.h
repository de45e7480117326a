#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "server/clock.h"
#include "server/game/announcer.h"
#include "server/game/computer_player.h"
#include "server/game/countdowns.h"

namespace server {

/// Keeps a game moving. Whenever play waits for a seat that the server plays, the next notice
/// announces that seat's action, and the relay's echo of it brings on the one after.
///
/// An action is applied as it is announced, so its echo is only a receipt. The exception is a
/// roll, which an app may steer anew because somebody has left in the meantime.
class Conductor {
public:
    Conductor(Referee& referee, Roster& roster, Announcer& announcer, const Clock& clock,
              std::uint64_t seed);

    /// The server plays the turn in progress, whoever comes back during it.
    bool drivesTurn() const { return drivesTurn_; }
    void takeOverTurn() { drivesTurn_ = true; }
    bool isWaiting() const { return awaited_.has_value(); }
    bool awaits(wire::MoveRequestType kind) const { return awaited_ && awaited_->kind == kind; }
    /// Since the last move of the rules, or the last action that the server announced: markers
    /// and rejoins are none, so that they cannot hold off the skip of a turn.
    Time sinceLastMove() const { return clock_.since(lastMove_); }
    void restartClock() { lastMove_ = clock_.now(); }
    /// The apps may have run out of time for the turn, or for the bid in progress.
    bool timeIsUp() const { return countdowns_.haveRunOut(); }

    /// The move as every app is told of it, with the server's figures.
    std::string told(const wire::Move& move, std::optional<int> moneyBefore = {}) const;
    /// Relays a move that has been applied, along with the action that follows it, if any.
    void relay(std::string_view move, int sender);
    /// The same for a marker, which is no move of the game.
    void relayMarker(std::string_view move, int sender) {
        announce(move, sender, nextAction(), /*isMove=*/false);
    }
    /// Apps skip a move that comes with turn data, so there the acceptance is the turn data.
    bool acceptForDrivenBuyer(std::string_view move, Action acceptance);
    /// False unless the move echoes the action that was announced last, every field as a sound
    /// app writes it. What is relayed is the server's own receipt of the action, never the echo.
    bool takeEcho(const wire::Move& echo);

    /// Announces an action that no move is there to carry.
    void proceed();
    /// Counts the awaited action as replayed everywhere. A walk, which the server makes only once
    /// it is echoed, is made now.
    void stopWaitingAndWalk();
    /// Tells everyone the outcome: in `fold` if an app sent one that has it right.
    void closeAuction(const std::optional<wire::Move>& fold = {});

    /// Relays the move that ends the turn, which may be empty, and begins the next one. First the
    /// awaited walk is made, what the landing owes is paid, and an auction that is still open is
    /// sold to its highest bid, so that no bid is lost; the move tells the money after them.
    void passTurn(std::string_view move);
    /// Ends a turn that nobody can see through. A seat that has not rolled starts again.
    void restartTurn();

private:
    void beginTurn(int seat);
    std::optional<Action> nextAction();
    void announce(std::string_view move, int sender, const std::optional<Action>& action,
                  bool isMove = true);
    bool getsEchoed(const Action& action) const;
    /// The move that an app which plays `action` writes of it, with the server's figures.
    wire::Move receiptOf(const Action& action, int relay) const;

    Referee& referee_;
    Roster& roster_;
    Announcer& announcer_;
    const Clock& clock_;
    ComputerPlayer computer_;
    Countdowns countdowns_;
    bool drivesTurn_ = false;
    std::optional<Action> awaited_;
    /// Where the turn stood when the awaited action was announced.
    Moment awaitedAt_ = Moment::BeforeRoll;
    Time lastMove_;
};

}  // namespace server
