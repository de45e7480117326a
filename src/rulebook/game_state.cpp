/*
 * Seats the players, changes their money and answers questions about turn order and wealth. A
 * seat's number is its index in the player list, fixed when addPlayer appends it, and a city's
 * owner is the same number. Money is changed through credit, which holds each balance within
 * kMoneyLimit.
 */
#include "rulebook/game_state.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace rulebook {

void addPlayer(GameState& game, int colour) {
    const int seat = game.seatCount();
    struct_player player;
    player.token.tag = seat;
    player.token.name = std::to_string(colour) + "-" + std::to_string(seat);
    player.colour = colour;
    game.players.push_back(std::move(player));
}

GameState newGame(Cities cities, const std::vector<int>& colours) {
    GameState game{.cities = std::move(cities)};
    for (const int colour : colours) addPlayer(game, colour);
    return game;
}

void credit(GameState& game, int seat, int amount) {
    int& money = game.players.at(seat).money;
    // Widened because a large amount could overflow int before the clamp: 900,000,000 plus
    // 200,000,000 ends at 1,000,000,000.
    const std::int64_t sum = std::int64_t{money} + amount;
    money = static_cast<int>(std::clamp<std::int64_t>(sum, -kMoneyLimit, kMoneyLimit));
}

std::vector<int> scores(const GameState& game) {
    std::vector<int> money;
    money.reserve(game.players.size());
    for (const struct_player& player : game.players) money.push_back(player.money);
    return money;
}

int checkForTurnIndex(const GameState& game, int seat) {
    return seat < game.seatCount() ? seat : 0;
}

int nextPlayingSeat(const GameState& game, int seat) {
    int next = seat;
    // One step fewer than there are seats, so the search never returns to its start: from seat 2
    // of four it tries 3, 0 and 1.
    for (int step = 1; step < game.seatCount(); ++step) {
        next = checkForTurnIndex(game, next + 1);
        if (game.isPlaying(next)) return next;
    }
    return seat;
}

std::vector<int> playingSeats(const GameState& game) {
    std::vector<int> seats;
    for (int seat = 0; seat < game.seatCount(); ++seat) {
        if (game.isPlaying(seat)) seats.push_back(seat);
    }
    return seats;
}

int poorestSeat(const GameState& game) {
    const std::vector<int> money = scores(game);
    // Without seats both iterators are equal and the result is 0, which is then not a valid seat.
    return static_cast<int>(std::min_element(money.begin(), money.end()) - money.begin());
}

int secondMaxScore(const GameState& game, int seat) {
    int richest = kNobody;
    for (const int rival : playingSeats(game)) {
        if (rival == seat) continue;
        // The strict comparison keeps the lower seat on a tie. Without a rival the result stays
        // kNobody.
        if (richest == kNobody || game.players[rival].money > game.players[richest].money) {
            richest = rival;
        }
    }
    return richest;
}

}  // namespace rulebook
