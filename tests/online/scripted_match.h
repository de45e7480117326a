/*
 * Plays the server's side of a running game: one long-lived notice holds the whole room, and
 * relay() sends it to the app in full, so what a test has set stays in later frames until it is
 * changed. play() comes first, because it starts the game and sizes the per-seat lists. After that
 * a test edits the state, relays or passes the turn, and reads the result from the app's table or
 * from the moves it sent.
 */
#pragma once

#include <gmock/gmock.h>

#include "lobby/scripted_lobby.h"
#include "net/wire/room_state.h"
#include "table/table.h"
#include "table/view/tags.h"

namespace online {

using table::Tag;
using Texts = std::vector<std::string>;

/// A running game at a server that keeps no rules and relays only what the test tells it to. The
/// local player has seat 0.
class ScriptedMatch : public ScriptedLobby {
protected:
    static constexpr const char* kOwnDone = "0|-1|-1|0|-1|0|0|0#1|-1|-1|-1|-1|1#1|-1";
    static constexpr const char* kOtherDone = "1|-1|-1|1|-1|0|1|0#1|-1|-1|-1|-1|1#1|-1";

    void play(const Texts& ids) {
        startGame(ids);
        const std::size_t seats = ids.size();
        // Ids that start with "bot" take a seat but do not count as real players: "me", "bot1" and
        // "bot2" give 3 seats and a count of 1.
        notice.realplayercount = static_cast<int>(
            std::ranges::count_if(ids, [](const auto& id) { return !id.starts_with("bot"); }));
        state = {.tokenposition = std::vector(seats, 0),
                 .score = std::vector(seats, 50'000),
                 .gameplaying_status = std::vector(seats, 1),
                 .appfgplayerindex = std::vector(seats, -1),
                 .emptyturn = std::vector(seats, 0)};
    }

    void relay(const std::string& move, const std::string& turnData = {}) {
        notice.movedata = move;
        notice.virtualPlayerTurnData = turnData;
        ++notice.serial;
        server.write(wire::noticeFrame(UpdateType::move_completed, wire::encodeMoveNotice(notice)));
        app.frame();
    }

    /// Also puts `state` on the board.
    void passTurnTo(int seat) {
        state.nextturnindex = seat;
        relay(seat == 0 ? kOtherDone : kOwnDone);
        app.advance(0.2s);
    }

    void resume(wire::Resume kind) {
        notice.reconnect = kind;
        relay("");
        // Put back, or the next relay would announce the resume again.
        notice.reconnect = wire::Resume::None;
    }

    /// The moves that the app has sent since they were last asked for.
    Texts moves() {
        Texts texts;
        for (const std::string& json : sent(MOVE)) texts.push_back(text(json, "moveData"));
        return texts;
    }

    void press(Tag tag) {
        app.advanceUntil([&] { return app.canTap({tag}); }, 10s);
        app.tapOn({tag});
    }

    void roll(int die1, int die2) {
        // Queued before the tap, so that the pair is there when the throw asks for it.
        app.context().loadedDice.push_back({die1, die2});
        for (const driver::NodeView& node : app.tree()) {
            if (node.tappable && node.image.starts_with("dice"))
                return app.tapOn({.image = node.image});
        }
        FAIL() << "no dice on " << app.describeScreen();
    }

    const rulebook::struct_city& city(int square) { return app.table()->city(square); }
    int money(int seat) { return app.table()->player(seat).money; }
    bool mayRoll() { return app.shows({.image = "pointingHand.png"}); }

    wire::MoveNotice notice;
    // An alias into the notice, so a change made here goes out with the next relay.
    wire::RoomState& state = notice.state;
};

}  // namespace online
