#pragma once

#include "online/lobby/search_screen.h"
#include "online/lobby/session.h"

namespace online {

/// From the login to the start of the game: finds or creates a room, follows who comes and goes,
/// fills a public room with computer players and asks for the start.
class WaitingRoom final : private Tarnwick::RoomRequestListener,
                          private Tarnwick::NotificationListener,
                          private Tarnwick::TurnBasedRoomRequestListener {
public:
    /// Puts the search screen on the scene, and listens to the session's client until `stop`.
    WaitingRoom(common::Context& context, engine::Node& scene, LobbyHost& host, Session& session,
                Room& room, std::function<void()> onBack);

    /// To be called after each login for a new game.
    void findRoom();
    /// No timer runs and no message is heard after this.
    void stop();

private:
    void onJoinRoomDone(const Tarnwick::room_struct& room) override;
    void onRoomCreated(const Tarnwick::room_struct& room) override;
    void onSubscribeRoomDone(const Tarnwick::room_struct& room,
                             const Tarnwick::player_struct& player) override;
    void onGetLiveRoomInfoDone(const Tarnwick::liveroom_struct& live) override;
    void onSignOutFromRoomDone(const Tarnwick::liveroom_struct& live, const std::string& leftId,
                               const std::string& leftName, int activePlayers) override;
    void onStartGameDone(int result) override;
    void onGameStarted(const std::string& sender, const std::string& roomId,
                       const std::string& nextTurn, int nextTurnIndex, int playerCount) override;

    void checkPlayerFound();
    void onNoRoomFound();
    void updateCurrentRoomInfo(const Tarnwick::room_struct& room);
    void seatNewcomer(const Tarnwick::player_struct& player);
    void showPlayers();

    void scheduleComputerPlayer(engine::Seconds delay);
    void manuallyAddVirtualPlayer();
    void startGameVirtualPlayer();
    void scheduleStart(engine::Seconds delay);
    bool canStart() const;
    void ticktock();
    /// The coins fly only for a room that the server has named.
    void checkIsRoomId();
    void startGameOnServer();
    void giveUp(const std::string& toast, engine::Seconds delay);

    common::Context& context_;
    LobbyHost& host_;
    Session& session_;
    Room& room_;
    SearchScreen screen_;
    engine::NodeRef<engine::Node> clock_;

    /// The seats of the room that was found.
    int maxUsers_;
    int joinRetryCount_ = 0;
    bool isSubscribed_ = false;
    bool isLiveRoomInfoReceived_ = false;
};

/// The name of a room that is created at that local time.
std::string generateRoomName(const std::tm& local);

}  // namespace online
