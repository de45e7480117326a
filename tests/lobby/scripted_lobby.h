/*
 * Lets a test act as the server against the whole app: requests are read from a local connection
 * and sorted by code, and the helpers that write a reply or notice then run one frame so that the
 * app can react. The helpers build on one another, from opening the scene through login and room
 * entry to a started game. They share the app's storage, the room's size and board, and the
 * requests not yet asked for.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "engine/problems.h"
#include "net/peer.h"
#include "net/wire/frame.h"
#include "net/wire/json.h"
#include "online/lobby/room.h"
#include "support/test_app.h"

namespace online {

using namespace std::chrono_literals;
using wire::JsonObject;
using wire::UpdateType;
using enum wire::WireRequestCode;
namespace key = common::key;

/// The whole app on the online scene, with the test in the server's place. The local player is
/// "me"; a player whose id begins with "bot" is a computer player.
class ScriptedLobby : public testing::Test {
protected:
    static constexpr int kOk = 20182;
    static constexpr int kSearchScreen = 181;
    static constexpr int kBusy = 8006;
    static constexpr int kQuitYes = 1;

    ScriptedLobby() {
        storage.setBoolForKey(key::kIsFirstLaunch, true);
        storage.setValueForKey(key::kUserName, "boardking");
        storage.setValueForKey(key::kUserImage, "usr3.png");
        storage.setIntegerForKey(key::kWallet, 60'000);
    }
    // A problem the engine reports, such as a missing picture, fails the test even where nothing
    // looked for it.
    void TearDown() override { EXPECT_EQ(engine::problems(), std::vector<std::string>()); }

    void open(RoomMode mode, int size) {
        storage.setBoolForKey(key::kHasMultiplayer, mode == RoomMode::Public);
        storage.setBoolForKey(key::kHasPrivateMultiplayer, mode != RoomMode::Public);
        storage.setIntegerForKey(key::kRoomPrivateMode, static_cast<int>(mode));
        storage.setIntegerForKey(key::kSelectedPlayerCountVsComputer, size);
        roomSize = size;
        app.open(common::SceneId::Online);
    }

    /// Runs frames, and lets the connect thread work, until the condition holds.
    void waitFor(const std::function<bool()>& condition) {
        for (int i = 0; !condition(); ++i) {
            if (i == 5000) throw std::runtime_error("waited in vain on " + app.describeScreen());
            std::this_thread::sleep_for(2ms);
            // Looking again after the sleep stops at the moment the condition is met, without a
            // further frame. 5000 rounds of 2 ms give up after 10 seconds at the earliest.
            if (!condition()) app.frame();
        }
    }

    /// Takes the next connection and returns its login.
    std::string acceptLogin() {
        waitFor([&] { return server.hasCaller(); });
        // The login may arrive in pieces. Its closing '*' is awaited, because sent() would
        // otherwise find no login and at(0) would throw.
        server.accept();
        while (!server.received().ends_with('*')) std::this_thread::yield();
        app.frame();
        return sent(LOGIN).at(0);
    }

    /// The payloads of that code that have arrived since it was last asked for.
    std::vector<std::string> sent(wire::WireRequestCode code) {
        // Everything received is sorted before one code is handed out, so asking for HEALTH keeps
        // a waiting MOVE for later. Asking twice in a row gives an empty list the second time,
        // unless more has arrived.
        for (const std::string& piece : splitter_.feed(std::exchange(server.received(), {}))) {
            const wire::Request request = wire::readRequest(piece).value();
            requests_[request.code].emplace_back(request.payload);
        }
        return std::exchange(requests_[code], {});
    }

    void answer(wire::WireRequestCode code, const JsonObject& json, int result = 0) {
        server.write(wire::responseFrame(code, result, json.print()));
        app.frame();
    }

    void notify(UpdateType type, const JsonObject& json) {
        server.write(wire::noticeFrame(type, json.print()));
        app.frame();
    }

    // Writes into the given object and returns a reference to it, so that object must outlive the
    // use. The picture follows from the length of the id: bot1 gets usr4.png, me gets usr2.png.
    static JsonObject& addPlayer(JsonObject& json, const std::string& id, int colour = 0) {
        return json.add("playerid", id)
            .add("playername", id == "me" ? "boardking" : id)
            .add("username", id)
            .add("playerimageurl", "usr" + std::to_string(id.size()) + ".png")
            .add("playercountry", "77.png")
            .add("playerboxtype", colour)
            .add("playervirtual", id.starts_with("bot"))
            .add("playergameplayed", id == "me" ? 7 : 99)
            .addBool("playergameplayingstatus", true);
    }

    JsonObject room(const std::vector<std::string>& ids = {}) const {
        std::vector<JsonObject> players(ids.size());
        for (int seat = 0; seat < std::ssize(ids); ++seat)
            addPlayer(players[seat], ids[seat], seat);
        JsonObject json;
        json.add("roomid", "r1").add("maxuser", roomSize).add("privatecode", 482913);
        json.add("countryselection", roomBoard).add("realplayercount", 2).add("players", players);
        return json;
    }

    void welcome(JsonObject reply = {}) {
        addPlayer(reply, "me").add("playersessionid", 123456789).add("sid", 123456789);
        // The score repeats the wallet, so that a login leaves the money as the test set it.
        answer(LOGIN, reply.add("playerscore", storage.getIntegerForKey(key::kWallet)));
    }

    void logIn(RoomMode mode, int size) {
        server.listen();
        open(mode, size);
        acceptLogin();
        welcome();
    }

    void subscribe(const std::string& id, int colour = 0) {
        JsonObject json = room();
        answer(SUBSCRIBE_ROOM, addPlayer(json, id, colour));
    }

    void enterRoom(RoomMode mode, int size, const std::vector<std::string>& ids) {
        logIn(mode, size);
        // The room comes first, then the player's own seat, and last the full list. Its order
        // gives the seats: {you, me} puts the local player on seat 1.
        answer(JOIN_ROOM_IN_RANGE, room());
        subscribe("me");
        answer(LIVE_ROOM_INFO, room(ids));
    }

    void announceStart(int firstSeat = 0) {
        notify(UpdateType::game_started, JsonObject().add("nextturnindex", firstSeat));
    }

    void startGame(const std::vector<std::string>& ids) {
        // There are as many seats as ids, so the room is full at once; afterwards a wallet that
        // could pay the 50,000 is down by it.
        enterRoom(RoomMode::Public, static_cast<int>(ids.size()), ids);
        announceStart();
        app.advance(1.5s);
    }

    /// Expects an alert with that text, whose OK leads to the menu.
    void expectSentHome(std::string_view message) {
        waitFor([&] { return app.shows({.tag = kOk}); });
        EXPECT_TRUE(app.showsText(message)) << app.describeScreen();
        // Outlasts the waits of the timeout tests, to show that the alert stays until it is
        // tapped.
        app.advance(130s);
        app.tapOn({.tag = kOk});
        EXPECT_TRUE(hasLeft());
    }

    bool hasLeft() const { return app.sceneName() != "onlineGamePlayScene"; }
    int wallet() const { return storage.getIntegerForKey(key::kWallet); }

    static std::string text(const std::string& json, const char* name) {
        return wire::JsonDocument(json).getJSONString(name);
    }
    static int number(const std::string& json, const char* name) {
        return wire::JsonDocument(json).getJSONInt(name);
    }

    // The server and the folder must be declared before the app, which takes its port and path
    // from them and is destroyed before them.
    test::Peer server;
    support::TempFolder data;
    support::TestApp app{{.settings = {.dataFolder = data.path(),
                                       .serverPort = server.port(),
                                       .scoreServiceAddress = "http://127.0.0.1:1"},
                          .serverGiven = true,
                          .seed = 1}};
    common::StorageWrapper& storage = app.storage();
    int roomSize = 2;
    int roomBoard = 0;

private:
    wire::FrameSplitter splitter_;
    std::map<wire::WireRequestCode, std::vector<std::string>> requests_;
};

}  // namespace online
