/*
 * Brings the player from a login to a started game through a chain of requests, each continued in
 * a listener call: join or create a room, subscribe to it, then fetch its live list. Newcomers,
 * departures and live lists change room_.players, and the count decides whether to wait, add a
 * computer player, offer Play or schedule ticktock. The match begins only when the server
 * announces it in onGameStarted. The timers sit on clock_, and stop ends them together with the
 * listeners.
 */
#include "online/lobby/waiting_room.h"

#include <fmt/core.h>

#include <array>
#include <utility>

#include "base/breadcrumb.h"
#include "net/wire/move.h"
#include "online/lobby/computer_players.h"
#include "online/messages.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using engine::Seconds;
namespace key = common::key;

constexpr int TURN_TIME = 30;
constexpr int kJoinRetries = 2;
constexpr auto kSearchLimit = 70s;
/// A private room waits for its players for ever, but not for the server to show the room.
constexpr auto kPrivateRoomLimit = 120s;
/// A search that has lasted this long starts its game sooner.
constexpr int kLongSearchSeconds = 15;
constexpr std::string_view kFillTimer = "manuallyAddVirtualPlayer";
constexpr std::string_view kRoomDeadline = "roomDeadline";
constexpr const char* kNotAvailable = "Player isn't available!!";

Seconds coinFlight(int seats) {
    constexpr std::array<Seconds, 3> kBySeats{1.0s, 0.9s, 1.1s};
    // Two seats give index 0 and 1.0 s, three give 0.9 s, four give 1.1 s. Any other count makes
    // at() throw.
    return kBySeats.at(seats - 2);
}

std::tm localTime(const engine::Clock& clock) {
    const std::time_t now = std::chrono::system_clock::to_time_t(clock.now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

WaitingRoom::WaitingRoom(common::Context& context, engine::Node& scene, LobbyHost& host,
                         Session& session, Room& room, std::function<void()> onBack)
    : context_(context),
      host_(host),
      session_(session),
      room_(room),
      screen_(context, scene, room, {std::move(onBack), [this] { ticktock(); }}),
      clock_(scene.add<engine::Node>()),
      maxUsers_(room.size) {
    session_.client().setRoomRequestListener(this);
    session_.client().setNotificationListener(this);
    session_.client().setTurnBasedRoomRequestListener(this);
    // The private deadline is lifted by the first live list that has players. The public limit
    // covers the whole wait and ends only with stop.
    if (room_.isPrivate()) {
        clock_->scheduleOnce(kRoomDeadline, kPrivateRoomLimit,
                             [this] { host_.abandon(messages::kConnectionFailed); });
    } else {
        clock_->scheduleOnce("checkPlayerFound", kSearchLimit, [this] { checkPlayerFound(); });
    }
}

void WaitingRoom::checkPlayerFound() {
    giveUp("Player not available..!!", 0.5s);
}

void WaitingRoom::findRoom() {
    // Lets the next subscription ask for the live list again.
    isSubscribed_ = false;
    session_.client().joinRoomInUserRange(room_.wish(), false, session_.playerId());
}

void WaitingRoom::stop() {
    session_.client().setRoomRequestListener(nullptr);
    session_.client().setNotificationListener(nullptr);
    session_.client().setTurnBasedRoomRequestListener(nullptr);
    clock_->cleanup();
    screen_.offerPlay(false);
}

void WaitingRoom::onJoinRoomDone(const Tarnwick::room_struct& room) {
    base::breadcrumb("onlineGamePlayScene/onJoinRoomDone");
    if (room.result != wire::ResultCode::success) return onNoRoomFound();
    // Success without an id is no room yet: a message ends the stay, and silence leaves the timers
    // to decide.
    if (room.roomId.empty()) {
        if (!room.msg.empty()) host_.abandon(room.msg);
        return;
    }
    updateCurrentRoomInfo(room);
    session_.client().subscribeRoom(room_.id, session_.playerId());
}

void WaitingRoom::onNoRoomFound() {
    if (room_.mode != RoomMode::Join) {
        // Only a player who typed a code needs an existing room; the other modes open one of their
        // own.
        const std::string name = generateRoomName(localTime(context_.director.clock()));
        // The count is compared before it grows, so 2 retries make three joins in all. findRoom
        // does not reset it.
        session_.client().createTurnRoom(name, room_.wish(), TURN_TIME);
    } else if (joinRetryCount_++ < kJoinRetries) {
        findRoom();
    } else {
        host_.abandon("Sorry! Room code is invalid.");
    }
}

void WaitingRoom::onRoomCreated(const Tarnwick::room_struct& room) {
    room_.privateCode = room.privateCode;
    updateCurrentRoomInfo(room);
    session_.client().joinRoom(room_.id, room_.wish());
}

void WaitingRoom::updateCurrentRoomInfo(const Tarnwick::room_struct& room) {
    room_.id = room.roomId;
    // Counts outside 2 to kMaxSeats are ignored and the earlier one stands, at first the size of
    // the room that was asked for.
    if (room.maxUsers > 1 && room.maxUsers <= wire::kMaxSeats) maxUsers_ = room.maxUsers;
    context_.storage.setValueForKey(key::kRoomId, room_.id);
}

void WaitingRoom::onSubscribeRoomDone(const Tarnwick::room_struct& room,
                                      const Tarnwick::player_struct& player) {
    base::breadcrumb("onlineGamePlayScene/onSubscribeRoomDone");
    if (room.result != wire::ResultCode::success) return host_.abandon(kNotAvailable);
    updateCurrentRoomInfo(room);
    if (room_.mode == RoomMode::Create) {
        room_.privateCode = room.privateCode;
        context_.storage.setIntegerForKey(key::kRoomPrivateCode, room.privateCode);
    }

    // The same call reports our own subscription and that of others; the id tells which. Only
    // someone who joined by code takes over the room's board, and only a valid one.
    if (player.playerid != session_.playerId()) {
        seatNewcomer(player);
    } else if (room_.mode == RoomMode::Join && isBoard(room.countrySelection)) {
        room_.board = room.countrySelection;
        context_.storage.setIntegerForKey(key::kCountrySelection, room_.board);
    }
    // Follows seatNewcomer, whose showPlayers stores its own count under this key, so that the
    // server's number stays.
    context_.storage.setIntegerForKey(key::kRealPlayerCount, room.realPlayerCount);
    // Later notices find the flag set and do not ask again.
    if (!std::exchange(isSubscribed_, true)) session_.client().getLiveRoomInfo(room_.id);
}

void WaitingRoom::seatNewcomer(const Tarnwick::player_struct& player) {
    // A repeated notice must not seat a player twice, nor may a newcomer exceed the room's size.
    if (room_.playerCount() >= room_.size || room_.seatOf(player.playerid)) return;
    room_.players.push_back(player);
    showPlayers();
    host_.showToast((player.playername.empty() ? "User" : player.playername) +
                    " has joined the Room.");

    if (room_.playerCount() == maxUsers_) {
        startGameVirtualPlayer();
    } else if (room_.isPrivate()) {
        screen_.offerPlay(true);
    } else {
        scheduleComputerPlayer(10s);
    }
}

void WaitingRoom::onGetLiveRoomInfoDone(const Tarnwick::liveroom_struct& live) {
    if (live.players.empty()) return;
    // canStart refuses until this is set, so an empty list above keeps the game from starting.
    isLiveRoomInfoReceived_ = true;
    clock_->unschedule(kRoomDeadline);
    // Replaces the players seated so far, so the seat order is now the server's.
    room_.players = live.players;
    showPlayers();
    // Only the notice has a count; the answer to the request has not.
    if (live.realplayercount > 0) {
        context_.storage.setIntegerForKey(key::kRealPlayerCount, live.realplayercount);
    }
    host_.closeAlert();

    if (room_.playerCount() > maxUsers_) {
        host_.manuallySignOutVirtualPlayer();
        giveUp(kNotAvailable, 10s);
    } else if (room_.playerCount() < maxUsers_) {
        if (!room_.isPrivate()) scheduleComputerPlayer(5s);
    } else if (room_.size == 2) {
        // A full room for two starts almost at once, private or not. A larger private one waits
        // for a tap on Play, and a larger public one for the timer.
        scheduleStart(0.2s);
    } else if (room_.isPrivate()) {
        screen_.offerPlay(true);
    } else {
        startGameVirtualPlayer();
    }
}

void WaitingRoom::onSignOutFromRoomDone(const Tarnwick::liveroom_struct& /*live*/,
                                        const std::string& leftId, const std::string& /*leftName*/,
                                        int /*activePlayers*/) {
    if (leftId == session_.playerId()) {
        return host_.abandon(messages::tooSlow(messages::Slow::DroppedByServer));
    }
    const auto seat = room_.seatOf(leftId);
    if (!seat) return;
    // Everyone behind the leaver moves down one seat, so a seat number must not be kept across
    // this call. A start already scheduled is not cancelled; canStart checks the count again when
    // it fires.
    room_.players.erase(room_.players.begin() + *seat);
    showPlayers();
    host_.showToast("Opponent Player has left the game");
}

void WaitingRoom::showPlayers() {
    context_.storage.setIntegerForKey(key::kRealPlayerCount, room_.peopleCount());
    screen_.setOnlinePlayerInfo(session_.playerId());
    // With several computer players, the id of the last one stays stored.
    for (const auto& player : room_.players) {
        if (player.playervirtual != 1) continue;
        context_.storage.setValueForKey(key::kVirtualPlayerId, player.playerid);
    }
    if (room_.playerCount() < 2) screen_.offerPlay(false);
}

void WaitingRoom::scheduleComputerPlayer(Seconds delay) {
    clock_->scheduleOnce(kFillTimer, delay, [this] { manuallyAddVirtualPlayer(); });
}

void WaitingRoom::manuallyAddVirtualPlayer() {
    // Only a request: the seat is filled when the server reports the player to a listener method.
    session_.client().createSystemPlayerInMyRoom(drawComputerPlayer(room_, context_.random),
                                                 room_.id);
    context_.storage.setBoolForKey(key::kVirtualPlayer, true);
}

void WaitingRoom::scheduleStart(Seconds delay) {
    // Otherwise a computer player could still be requested for a room that is about to start.
    clock_->unschedule(kFillTimer);
    clock_->scheduleOnce("ticktock", delay, [this] { ticktock(); });
}

void WaitingRoom::startGameVirtualPlayer() {
    // Both values count seconds within the day: a search begun at 36000 and now at 36020 has
    // lasted 20 s, which is at least 15, so the start follows in 5 s instead of 10.
    const int searched = context_.director.clock().secondsSinceMidnight() -
                         context_.storage.getIntegerForKey(key::kSearchingTime);
    scheduleStart(searched >= kLongSearchSeconds ? 5s : 10s);
}

bool WaitingRoom::canStart() const {
    const int count = room_.playerCount();
    // A public room for four needs all four. A private one may start with two or three, but with
    // no more than maxUsers_.
    return isLiveRoomInfoReceived_ && room_.seatOf(session_.playerId()) &&
           (count == room_.size || (room_.isPrivate() && count >= 2 && count <= maxUsers_));
}

void WaitingRoom::ticktock() {
    // Reached by a tap on Play as well as by the timer. The tap has disabled the button, so a
    // refusal has to enable it again.
    if (!canStart()) return screen_.enablePlay();
    if (room_.isPrivate()) return startGameOnServer();
    checkIsRoomId();
    // The request waits until the coins have landed; a private room skips the animation.
    clock_->scheduleOnce("startGameOnServer", coinFlight(room_.size),
                         [this] { startGameOnServer(); });
}

void WaitingRoom::checkIsRoomId() {
    if (!room_.id.empty()) screen_.animateGoldCoin();
}

void WaitingRoom::startGameOnServer() {
    if (room_.id.empty()) return giveUp("Opponent has left!", 0.7s);
    session_.client().startGame(room_.id, static_cast<int>(room_.mode));
}

void WaitingRoom::onStartGameDone(int result) {
    // Success needs no step here, because the match starts from onGameStarted.
    if (result != wire::ResultCode::success) screen_.enablePlay();
}

void WaitingRoom::onGameStarted(const std::string& /*sender*/, const std::string& /*roomId*/,
                                const std::string& /*nextTurn*/, int nextTurnIndex,
                                int /*playerCount*/) {
    base::breadcrumb("onlineGamePlayScene/onGameStarted");
    // Checked again because someone may have left since the request. The index must name a seated
    // player, as it picks who moves first.
    if (!canStart() || nextTurnIndex < 0 || nextTurnIndex >= room_.playerCount()) {
        return giveUp("Opponent Player has left..!!", 0.7s);
    }
    // Comes before the screen is removed, since stop still hides its Play button.
    stop();
    screen_.remove();
    host_.startGame(nextTurnIndex);
}

void WaitingRoom::giveUp(const std::string& toast, Seconds delay) {
    // Has to come first: it clears clock_, and would take the leaveRoom timer with it.
    stop();
    host_.showToast(toast);
    clock_->scheduleOnce("leaveRoom", delay, [this] { host_.leaveRoom(false); });
}

std::string generateRoomName(const std::tm& local) {
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. Nothing is padded or put
    // between hour and minute, so 14:05:09 ends the name in 145-9.
    return fmt::format("Room-{}-{}-{}-{}{}-{}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace online
