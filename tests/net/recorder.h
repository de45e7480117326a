/*
 * Turns listener calls into lines of text, so that a test can compare a whole sequence of calls
 * with a list of strings. One object serves as all six listeners; the overrides pick the values
 * worth checking and hand them to note, which stores the line and then runs the test's own
 * reaction.
 */
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "net/listeners.h"

namespace Tarnwick {

/// Writes down the listener calls that the game relies on, each as one line.
class Recorder : public ConnectionRequestListener,
                 public RoomRequestListener,
                 public NotificationListener,
                 public ZoneRequestListener,
                 public TurnBasedRoomRequestListener,
                 public ChatRequestListener {
public:
    // Keeps the order of the calls and is not emptied here; that is left to the test.
    std::vector<std::string> calls;
    /// Runs inside every call.
    std::function<void()> react;

    // The result points to this object once per listener, so the recorder must outlive its use.
    Listeners all() { return {this, this, this, this, this, this}; }

    void onConnectDone(int result) override { note("connect {}", result); }
    void onDisconnectDone(int result) override { note("disconnect {}", result); }
    void onJoinRoomDone(const room_struct& r) override {
        note("join {} '{}' {}", r.result, r.roomId, r.maxUsers);
    }
    void onSubscribeRoomDone(const room_struct& r, const player_struct& p) override {
        note("subscribe {} board {} '{}' {}", r.result, r.countrySelection, p.playername,
             p.playergameplayingstatus);
    }
    void onSignOutFromRoomDone(const liveroom_struct& r, const std::string& id,
                               const std::string& name, int active) override {
        // Without scores the line ends in a space, which expected texts have to repeat.
        note("signout {} {} {} seat {} {}", id, name, active, r.leftplayerindex,
             fmt::join(r.score, ","));
    }
    void onGetLiveRoomInfoDone(const liveroom_struct& r) override {
        std::string players;
        // Each player brings its own leading space, so a room without players ends right after the
        // result, as in "live 5".
        for (const auto& p : r.players) {
            players += fmt::format(" {}:{}", p.playerid, p.playergameplayingstatus);
        }
        note("live {}{}", r.result, players);
    }
    void onSystemPlayerCreated(const liveroom_struct& r) override { note("system {}", r.result); }
    void onSetCustomRoomDataDone(const liveroom_struct& r) override {
        // Gives only the number of properties, so their order does not matter to a test.
        note("data {} {}", fmt::join(r.users, ","), r.properties.size());
    }
    void onRoomCreated(const room_struct& r) override {
        note("created {} {}", r.roomId, r.privateCode);
    }
    void onChatReceived(const chat_struct& c) override {
        note("chat {} {}", c.chat, c.senderindex);
    }
    void onReuestHasSent(const std::string& text) override { note("request {}", text); }
    void onGameStarted(const std::string& sender, const std::string& room, const std::string& next,
                       int seat, int count) override {
        note("started {} {} {} {} {}", sender, room, next, seat, count);
    }
    void onMoveCompleted(const move_struct& m) override {
        note("move {} next {} {}", m.movedata, m.nextturnindex, fmt::join(m.emptyturn, ","));
    }
    void onGetMatchedRoomsDone(const matchedroom_struct& m) override {
        // Shows the last room alone; back() must not be called on an empty list.
        note("matched {}", m.roomData.empty() ? "" : m.roomData.back().roomId);
    }
    void onStartGameDone(int result) override { note("start {}", result); }
    void onSendMoveDone(int result) override { note("moved {}", result); }
    void onSendChatDone(int result) override { note("chatted {}", result); }

private:
    template <class... Args>
    void note(fmt::format_string<Args...> format, Args&&... arguments) {
        // The line is stored before the reaction runs, so a reaction that destroys the client
        // loses no call. An unset reaction is skipped, because calling an empty std::function
        // throws.
        calls.push_back(fmt::format(format, std::forward<Args>(arguments)...));
        if (react) react();
    }
};

}  // namespace Tarnwick
