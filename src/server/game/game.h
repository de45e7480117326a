#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/wire/move.h"
#include "server/game/conductor.h"

namespace server {

enum class Verdict {
    Relayed,
    /// The move was for a moment that the game has passed, or has not reached on the server's
    /// clock. Sound apps send such moves too, since their clocks differ.
    Stale,
    /// Nothing lets its sender ask for it now: the table of `allows`, the rulebook or the sender's
    /// right to speak for the seat says no.
    Refused,
};

/// Every seat on the start square, with the starting money.
rulebook::GameState newGame(const rulebook::Cities& board, const std::vector<Profile>& players);

/// A running game: who may send which move, and what follows when people come and go. It has no
/// sockets and no timers; everything happens inside the calls below.
class Game {
public:
    Game(std::string roomId, rulebook::GameState start, const std::vector<Profile>& players,
         const Clock& clock, std::uint64_t seed, Audience& audience);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    const Roster& roster() const { return roster_; }
    wire::RoomState state() const { return announcer_.state(); }
    bool isOver() const { return roster_.playingCount() < 2 || roster_.peopleCount() == 0; }
    /// The person who has outlasted everyone else, once there is one.
    std::optional<int> winner() const;
    /// The bidding of the turn, while an auction is open.
    const std::optional<rulebook::Auction>& auction() const { return referee_.turn().auction; }

    /// The move in the text, if it is one of this game: plain numbers and seats that it has.
    std::optional<wire::Move> read(std::string_view text) const;
    /// A move from the app of seat `from`, which says that it is about the player `actorId`:
    /// `text` and what `read` made of it.
    Verdict play(int from, const std::optional<wire::Move>& move, std::string_view text,
                 std::string_view actorId);
    Verdict play(int from, std::string_view text, std::string_view actorId) {
        return play(from, read(text), text, actorId);
    }
    /// False when `from` has no right to sign that seat out.
    bool signOut(int from, int seat);
    /// An app has heard no move for long, so an echo may have been lost.
    void reportStall();

    void heardFrom(int seat) { roster_.heardFrom(seat); }
    void disconnect(int seat);
    void reconnect(int seat);
    void tick();

private:
    struct Message {
        int from;
        const wire::Move& move;
        std::string_view text;
    };

    Verdict playInTurn(const Message& message);
    Verdict endTurn(const Message& message);
    Verdict timeOutBid(const Message& message);
    Verdict bid(const Message& message);
    Verdict fold(const Message& message);
    Verdict answerOffer(const Message& message);
    Verdict echo(const Message& message);
    Verdict apply(const Message& message);
    void relayMarker(const Message& message);

    void passOwnTurn(std::string_view text);
    void skipTurn(const wire::Move& move);
    void resume(int seat);
    void remove(int seat, wire::WireRequestCode reason);
    void goOn(bool echoIsLost);
    void skipEcho();

    int turnSeat() const { return referee_.turn().seat; }
    bool isRelay(int seat) const { return roster_.relay() == seat; }
    /// Without this seat, nobody will echo the action that the server waits for.
    bool losesEcho(int seat) const { return conductor_.isWaiting() && isRelay(seat); }
    /// The seat's own app, not the server, is playing the turn.
    bool playsTurn(int seat) const { return seat == turnSeat() && !conductor_.drivesTurn(); }

    Audience& audience_;
    Roster roster_;
    Referee referee_;
    Announcer announcer_;
    Conductor conductor_;
    /// The last person has sent the computer players away, which is no victory.
    bool abandoned_ = false;
};

}  // namespace server
