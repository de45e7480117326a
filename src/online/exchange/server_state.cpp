/*
 * Lays the server's cities, money and token squares over a copy of the local game, and rebuilds
 * the lists of holdings if a city has changed. The caller's own game stays as it was, so it can be
 * compared with the result to see whether anything was corrected.
 */
#include "online/exchange/server_state.h"

#include "rulebook/holdings.h"

namespace online {
namespace {

void populateCityAfterAppEntersInForeground(rulebook::GameState& game,
                                            const wire::CityRecord& record) {
    rulebook::struct_city& city = game.cities.at(record.city);
    // The status goes in before isFree() is asked, so that a city the server calls free loses its
    // owner and buildings whatever the record says of them.
    city.availability_status = static_cast<rulebook::CityAvailability>(record.availability);
    city.owner = city.isFree() ? rulebook::kNobody : record.owner;
    city.setBuildings(city.isFree() ? 0 : record.count);
    // A computer player is out here from its giving up, and on the server from its sign-out.
    if (city.isHeld() && !game.isPlaying(city.owner)) {
        city.availability_status = rulebook::CityAvailability::NotAvailable;
    }
}

void updateCityOnDone(rulebook::GameState& game, const std::vector<wire::CityRecord>& records) {
    for (const wire::CityRecord& record : records) {
        populateCityAfterAppEntersInForeground(game, record);
    }
}

void updateScoreOnDone(rulebook::GameState& game, const std::vector<int>& scores) {
    for (int seat = 0; seat < game.seatCount(); ++seat) game.players[seat].money = scores.at(seat);
}

void updatePositionOnDone(rulebook::GameState& game, const std::vector<int>& squares) {
    for (int seat = 0; seat < game.seatCount(); ++seat) {
        const int square = squares.at(seat);
        // An unused square leaves the token where it stands: a list of 5 and kUnused moves seat 0
        // to square 5 and leaves seat 1 alone.
        if (square != wire::kUnused) game.players[seat].token.currentPosition = square;
    }
}

}  // namespace

rulebook::GameState withServerState(rulebook::GameState game, const wire::RoomState& state) {
    const rulebook::Cities before = game.cities;
    updateCityOnDone(game, state.cities);
    updateScoreOnDone(game, state.score);
    updatePositionOnDone(game, state.tokenposition);
    // The lists keep the order of acquisition for as long as they are right.
    if (game.cities != before) rulebook::rebuildLists(game);
    return game;
}

}  // namespace online
