#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/random.h"
#include "server/rooms/room.h"
#include "server/scores/accounts.h"
#include "server/sweep.h"

namespace server {

/// Every room, and which of them each player is in. A player is in one room at most. The lookups
/// answer null when there is no such room; a room lives at least until the next `tick`.
class Directory final : private RoomOwner {
public:
    Directory(Accounts& accounts, const Clock& clock, std::uint64_t seed);

    Room* withId(const std::string& roomId) const;
    Room* withCode(int privateCode) const;
    Room* of(const std::string& playerId) const;
    /// The room, if its game goes on and the player still has a seat in it.
    Room* runningGameOf(const std::string& playerId, const std::string& roomId) const;
    /// The public room of this size and board that has waited longest for another player.
    Room* openPublic(int size, int board) const;

    /// A room that only its code leads to, until it is made public.
    Room& create(int size, int board);
    void makePublic(Room& room);
    /// Moves the player to the room, unless there is no place.
    bool enter(Room& room, const Profile& player, Link& link);
    void leave(const std::string& playerId);
    bool start(Room& room, const std::string& playerId);

    /// Runs the rooms' time-outs and forgets the rooms that everybody has left.
    void tick();

private:
    void playerLeft(const std::string& playerId) override { roomOfPlayer_.erase(playerId); }
    void gameEnded(const std::vector<std::string>& peopleIds,
                   const std::optional<std::string>& winnerId) override;

    Accounts& accounts_;
    const Clock& clock_;
    base::SeededRandom seeds_;
    std::unordered_map<std::string, std::unique_ptr<Room>> rooms_;
    std::unordered_map<int, Room*> roomOfCode_;
    std::unordered_map<std::string, Room*> roomOfPlayer_;
    /// The public rooms that have not started, oldest first.
    std::vector<Room*> gathering_;
    Sweep<Room> sweep_{clock_, 2s};
};

}  // namespace server
