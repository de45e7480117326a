/*
 * Turns the lobby's room into the setup for a match. seatPlayers refuses a room with a wrong
 * number of players or without the local one before it loads the board, and converts the players
 * last, so a caller gets a complete setup or an empty optional.
 */
#include "online/lobby/seating.h"

#include <algorithm>

#include "base/log.h"
#include "table/table.h"

namespace online {
namespace {

Member convertPlayerStructToClass(const Tarnwick::player_struct& player) {
    // Numbers from the server are forced into range here: a box type of -1 becomes colour 0, one
    // past the end becomes the last colour, and negative scores or counts become 0.
    return {.id = player.playerid,
            .name = player.playername,
            .picture = player.playerimageurl,
            .flag = player.playercountry,
            .colour = std::clamp(player.playerboxtype, 0, rulebook::kSeatColourCount - 1),
            .computer = player.playervirtual == 1,
            .playing = player.playergameplayingstatus,
            .coins = std::max(player.playerscore, 0),
            .gamesPlayed = std::max(player.playergameplayed, 0),
            .gamesWon = std::max(player.playergamewin, 0)};
}

/// A seat for the player, who has the next one.
void addNewSubscribedPlayerOnBoard(MatchSetup& setup, const Tarnwick::player_struct& player) {
    setup.members.push_back(convertPlayerStructToClass(player));
}

}  // namespace

std::optional<MatchSetup> seatPlayers(common::Context& context, const Room& room,
                                      const std::string& localId) {
    const auto localSeat = room.seatOf(localId);
    const int count = room.playerCount();
    if (!localSeat || count < rulebook::kMinSeats || count > rulebook::kMaxSeats) return {};

    const rulebook::ParsedBoard board = table::loadBoard(context, room.board);
    if (!board.cities) {
        logging::error("The board text is malformed: {}", board.error);
        return {};
    }
    MatchSetup setup{.localSeat = *localSeat, .board = room.board, .cities = *board.cities};
    // Keeps the room's order, because localSeat is an index into that same order.
    for (const auto& player : room.players) addNewSubscribedPlayerOnBoard(setup, player);
    return setup;
}

}  // namespace online
