/*
 * Owns the rooms and finds them by id, by code, by player or among the public ones still
 * gathering. Only `rooms_` owns; the other containers hold plain pointers into it. Rooms are
 * destroyed in `tick` alone, so a pointer from a lookup stays good through the request that asked
 * for it.
 */
#include "server/rooms/directory.h"

#include <algorithm>
#include <limits>

#include "base/log.h"
#include "rulebook/board.h"
#include "rulebook/board_text.h"
#include "server/secrets.h"

namespace server {
namespace {

constexpr int kCodeDigits = 6;

rulebook::Cities boardOf(int country) {
    return rulebook::setCitiesArray(rulebook::englishBoardText(), country).cities.value();
}

// A deserted room stays in the maps until the next `tick`, but is already answered as null. The
// `&*` serves both the map of unique_ptr and those of plain pointers.
template <class Map, class Key>
Room* lookUp(const Map& rooms, const Key& key) {
    const auto found = rooms.find(key);
    return found == rooms.end() || found->second->isDeserted() ? nullptr : &*found->second;
}

}  // namespace

Directory::Directory(Accounts& accounts, const Clock& clock, std::uint64_t seed)
    : accounts_(accounts), clock_(clock), seeds_(seed) {}

Room* Directory::withId(const std::string& roomId) const {
    return lookUp(rooms_, roomId);
}

Room* Directory::withCode(int privateCode) const {
    return lookUp(roomOfCode_, privateCode);
}

Room* Directory::of(const std::string& playerId) const {
    return lookUp(roomOfPlayer_, playerId);
}

Room* Directory::runningGameOf(const std::string& playerId, const std::string& roomId) const {
    Room* room = of(playerId);
    return room && room->id() == roomId && room->isRunning() ? room : nullptr;
}

Room* Directory::openPublic(int size, int board) const {
    const auto found = std::ranges::find_if(gathering_, [=](const Room* room) {
        return room->settings().size == size && room->settings().board == board && room->isOpen();
    });
    return found == gathering_.end() ? nullptr : *found;
}

Room& Directory::create(int size, int board) {
    int code = secretNumber(kCodeDigits);
    while (roomOfCode_.contains(code)) code = secretNumber(kCodeDigits);

    // The base class is private, so make_unique could not convert to it; the cast is made here,
    // where it is accessible.
    auto room = std::make_unique<Room>(secretId(), RoomSettings{size, board, code},
                                       static_cast<RoomOwner&>(*this));
    Room& created = *room;
    roomOfCode_[code] = &created;
    rooms_[created.id()] = std::move(room);
    sweep_.add(created);
    return created;
}

void Directory::makePublic(Room& room) {
    // A second call must not put the room into `gathering_` twice.
    if (!room.isPrivate()) return;
    roomOfCode_.erase(room.settings().privateCode);
    room.makePublic();
    gathering_.push_back(&room);
}

bool Directory::enter(Room& room, const Profile& player, Link& link) {
    if (room.hasStarted()) return false;
    // Asked before isFull, so that somebody already seated in a full room is still let in.
    if (of(player.id) == &room) return true;
    if (room.isFull()) return false;

    // The old room is left only once the new one is known to have a place. `playerLeft` erases the
    // player's entry whatever room it names, so the new entry must be written after this.
    leave(player.id);
    room.reserve(player, link);
    roomOfPlayer_[player.id] = &room;
    return true;
}

void Directory::leave(const std::string& playerId) {
    if (Room* room = of(playerId)) room->signOut(playerId, playerId);
}

bool Directory::start(Room& room, const std::string& playerId) {
    // Starting twice is no failure, but the game is set up only once.
    if (room.hasStarted()) return true;
    if (!room.mayStart(playerId)) return false;

    // Each game draws its own seed from one sequence, so a fixed server seed gives the same seeds
    // in the same order.
    const int seed = seeds_.between(0, std::numeric_limits<int>::max());
    room.start(playerId, boardOf(room.settings().board), clock_, seed);
    std::erase(gathering_, &room);
    return true;
}

void Directory::gameEnded(const std::vector<std::string>& peopleIds,
                          const std::optional<std::string>& winnerId) {
    // Each count stands on its own, so that one that fails loses no other.
    const auto count = [](const char* what, const auto& add) {
        try {
            add();
        } catch (const base::DatabaseError& error) {
            logging::error("{} was not counted: {}", what, error.what());
        }
    };
    for (const std::string& id : peopleIds) {
        count("A game played", [&] { accounts_.countGamePlayed(id); });
    }
    if (winnerId) count("A win", [&] { accounts_.countWin(*winnerId); });
}

void Directory::tick() {
    // Deserted rooms are only collected during the sweep, so that it is not changed while it
    // advances.
    std::vector<Room*> deserted;
    sweep_.advance([&](Room& room) {
        room.tick();
        if (room.isDeserted()) deserted.push_back(&room);
    });
    for (Room* room : deserted) {
        std::erase(gathering_, room);
        roomOfCode_.erase(room->settings().privateCode);
        sweep_.remove(*room);
        // Last, because this destroys the room. Going through an iterator means that the id, which
        // belongs to the room, is not needed during the erasure.
        rooms_.erase(rooms_.find(room->id()));
    }
}

}  // namespace server
