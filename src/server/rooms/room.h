#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/wire/json.h"
#include "net/wire/move.h"
#include "server/game/game.h"
#include "server/protocol.h"

namespace server {

struct RoomSettings {
    int size = 0;
    int board = 0;
    /// 0 in a public room.
    int privateCode = 0;
};

/// What a room needs from the server around it.
class RoomOwner {
public:
    virtual ~RoomOwner() = default;

    virtual void playerLeft(const std::string& playerId) = 0;
    /// Once for each game, when it ends: the people who were seated in it, and its winner, if any.
    virtual void gameEnded(const std::vector<std::string>& peopleIds,
                           const std::optional<std::string>& winnerId) = 0;
};

/// The people and computer players who share a game: first while they gather, then while they play.
/// A person gets a place by joining, and a seat, which the others see, by subscribing.
class Room final : private Audience {
public:
    Room(std::string id, RoomSettings settings, RoomOwner& owner)
        : id_(std::move(id)), settings_(settings), owner_(owner) {}

    const std::string& id() const { return id_; }
    const RoomSettings& settings() const { return settings_; }
    bool isPrivate() const { return settings_.privateCode != 0; }
    bool hasStarted() const { return game_ != nullptr; }
    int takenPlaces() const { return static_cast<int>(seats_.size() + arriving_.size()); }
    bool isFull() const { return takenPlaces() >= settings_.size; }
    bool isOpen() const { return !hasStarted() && !isDeserted() && !isFull(); }
    /// No person is left, so the room can go.
    bool isDeserted() const { return arriving_.empty() && peopleCount() == 0; }
    bool isRunning() const { return hasStarted() && !game_->isOver(); }

    /// The members that every answer about a room has.
    wire::JsonObject describe() const;
    /// The same, with the players in seat order.
    wire::JsonObject describeLive() const;

    void makePublic() { settings_.privateCode = 0; }
    /// The room must be neither full nor started.
    void reserve(const Profile& player, Link& link) { arriving_.push_back({player, &link}); }
    void subscribe(const std::string& playerId);
    bool seatComputer(Profile computer);
    /// A public room starts when it is full, a private one with any two players.
    bool mayStart(const std::string& playerId) const;
    void start(const std::string& playerId, const rulebook::Cities& board, const Clock& clock,
               std::uint64_t seed);

    /// The move in the text, once the game has begun.
    std::optional<wire::Move> readMove(std::string_view text) const;
    Verdict play(const std::string& playerId, const std::optional<wire::Move>& move,
                 std::string_view text, std::string_view actorId);
    bool chat(const std::string& playerId, std::string_view text);
    bool signOut(const std::string& playerId, const std::string& leaverId);
    void reportStall();

    void heardFrom(const std::string& playerId);
    /// A running game keeps the seat for a while; a room that is still gathering does not.
    void disconnect(const std::string& playerId);
    /// Gives a seat of the running game its new connection.
    void attach(const std::string& playerId, Link& link, wire::ConnectionType type);
    void tick();

private:
    struct Member {
        Profile profile;
        /// Null for a computer player, and for a person who has left or is cut off.
        Link* link = nullptr;
    };

    void sendTo(int seat, std::string_view frame) override;
    void seatLeft(int seat, wire::WireRequestCode reason) override;

    std::optional<int> seatOf(const std::string& playerId) const;
    bool isPlaying(int seat) const { return !game_ || !game_->roster().hasLeft(seat); }
    int seatCount() const { return static_cast<int>(seats_.size()); }
    int playingCount() const { return game_ ? game_->roster().playingCount() : seatCount(); }
    int peopleCount() const;
    int freeColour(int wanted) const;

    void seat(Member member);
    std::string subscription(const Profile& player) const;
    void leaveWaitingRoom(const std::string& playerId, wire::WireRequestCode reason);
    std::string signOutNotice(const Profile& leaver, int seat, wire::WireRequestCode reason) const;
    void broadcast(std::string_view frame, int except = rulebook::kNobody);

    std::string id_;
    RoomSettings settings_;
    RoomOwner& owner_;
    std::vector<Member> seats_;
    std::vector<Member> arriving_;
    std::unique_ptr<Game> game_;
    /// The ended game's winner and players have been counted.
    bool isCounted_ = false;
};

}  // namespace server
