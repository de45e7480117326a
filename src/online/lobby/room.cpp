/*
 * Turns the stored menu choices into a room, answers questions about its seats, and rebuilds the
 * room of a running game after a rejoin. A rejoin starts from the menu's room and lays the
 * server's id and players over it. For the board, a valid one in the reply comes first, then the
 * remembered one, then the menu's. Remembered values count only when they were stored under the
 * same room id.
 */
#include "online/lobby/room.h"

#include <algorithm>

#include "common/currency.h"
#include "net/wire/move.h"

namespace online {
namespace {

namespace key = common::key;

constexpr int kMinPlayers = 2;
constexpr int kGoldenRoom = 1000;

// The multiplayer flag outranks the stored private mode. Clamping keeps the cast within the named
// modes: a stored 7 becomes Join, and -5 becomes Public.
RoomMode chosenMode(const common::StorageWrapper& storage) {
    if (storage.getBoolForKey(key::kHasMultiplayer)) return RoomMode::Public;
    const int mode = storage.getIntegerForKey(key::kRoomPrivateMode);
    return static_cast<RoomMode>(std::clamp(mode, int(RoomMode::Public), int(RoomMode::Join)));
}

}  // namespace

std::optional<int> Room::seatOf(const std::string& playerId) const {
    const auto found = std::ranges::find(players, playerId, &Tarnwick::player_struct::playerid);
    if (found == players.end()) return {};
    return static_cast<int>(found - players.begin());
}

bool Room::isComputer(int seat) const {
    // The range check comes first, so a seat that does not exist answers false instead of reading
    // past the players.
    return seat >= 0 && seat < playerCount() && players[seat].playervirtual == 1;
}

int Room::peopleCount() const {
    int people = 0;
    for (int seat = 0; seat < playerCount(); ++seat) people += isComputer(seat) ? 0 : 1;
    return people;
}

Tarnwick::RoomWish Room::wish() const {
    return {kMinPlayers, size, kGoldenRoom, privateCode, board, static_cast<int>(mode)};
}

Room chosenRoom(const common::StorageWrapper& storage) {
    const RoomMode mode = chosenMode(storage);
    const int board = storage.getIntegerForKey(key::kCountrySelection);
    const int size = storage.getIntegerForKey(key::kSelectedPlayerCountVsComputer);
    // Only a player who joins brings a code along. A room being created starts with 0, even if an
    // older code is still stored. An unknown board falls back to 0, and the size is held between 2
    // and the seats that a move can describe.
    return {
        .mode = mode,
        .privateCode = mode == RoomMode::Join ? storage.getIntegerForKey(key::kRoomPrivateCode) : 0,
        .board = isBoard(board) ? board : 0,
        .size = std::clamp(size, kMinPlayers, wire::kMaxSeats)};
}

void setSignOut(common::StorageWrapper& storage, bool signedOut) {
    storage.setBoolForKey(key::kSignedOut, signedOut);
}

void rememberForRejoin(const Room& room, common::StorageWrapper& storage) {
    storage.setValueForKey(key::kStartedRoomId, room.id);
    storage.setIntegerForKey(key::kStartedRoomSize, room.size);
    storage.setIntegerForKey(key::kStartedRoomBoard, room.board);
}

int boardForRejoin(const std::string& roomId, const common::StorageWrapper& storage) {
    const bool remembered = storage.getValueForKey(key::kStartedRoomId) == roomId;
    return remembered ? storage.getIntegerForKey(key::kStartedRoomBoard)
                      : chosenRoom(storage).board;
}

Room rejoinedRoom(const Tarnwick::liveroom_struct& reply, const common::StorageWrapper& storage) {
    Room room = chosenRoom(storage);
    room.id = reply.room.roomId;
    room.players = reply.players;
    const bool remembered = storage.getValueForKey(key::kStartedRoomId) == room.id;
    // The remembered size wins over a head count: a game for 4 seats that has 3 players keeps size
    // 4. Only an unknown room takes the number of players in the reply.
    room.size = remembered ? storage.getIntegerForKey(key::kStartedRoomSize) : room.playerCount();
    room.board = boardForRejoin(room.id, storage);
    if (isBoard(reply.room.countrySelection)) room.board = reply.room.countrySelection;
    return room;
}

// A board counts as known when it has a currency symbol, so a new board needs one before a room
// will accept it.
bool isBoard(int board) {
    return !common::currencySymbol(board).empty();
}

}  // namespace online
