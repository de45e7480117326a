#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/wire/codes.h"
#include "net/wire/room_state.h"
#include "server/game/referee.h"
#include "server/game/roster.h"

namespace server {

/// Whoever carries a game's news to the apps.
class Audience {
public:
    virtual ~Audience() = default;

    virtual void sendTo(int seat, std::string_view frame) = 0;
    /// The seat has just left the game, because of a request with this code or the lack of one.
    virtual void seatLeft(int seat, wire::WireRequestCode reason) = 0;
};

/// Writes a game's move notices. Each carries the state as it is at that moment: after the move
/// that it relays, and before the action that it announces.
class Announcer {
public:
    Announcer(std::string roomId, const Referee& referee, const Roster& roster, Audience& audience)
        : roomId_(std::move(roomId)), referee_(referee), roster_(roster), audience_(audience) {}

    wire::RoomState state() const;
    /// A move for the seat on turn, as the server makes one when no app does.
    wire::Move ownMove(wire::MoveRequestType type) const;

    /// An app that resumes reads from the last move whether it has rolled.
    void remember(std::string_view move) { lastMove_ = move; }

    void relay(std::string_view move, int sender, const std::optional<Action>& next = {});
    /// Tells the seats apart from `seat` that somebody else plays it now.
    void presenceChanged(int seat);
    /// Brings a seat that has reconnected up to date.
    void reconnected(int seat);
    /// Brings a seat that has rejoined up to date, and relays its move to the others.
    void rejoined(int seat, std::string_view move);

private:
    wire::MoveNotice notice(std::string_view move, int sender, wire::Resume resume);
    void send(const wire::MoveNotice& notice, int seat);
    void broadcast(const wire::MoveNotice& notice, int except = rulebook::kNobody);

    std::string roomId_;
    const Referee& referee_;
    const Roster& roster_;
    Audience& audience_;
    std::string lastMove_;
    int serial_ = 0;
};

}  // namespace server
