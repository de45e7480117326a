#pragma once

#include <string>
#include <vector>

#include "rulebook/city.h"

namespace rulebook {

constexpr int kMinSeats = 2;
constexpr int kMaxSeats = 4;
constexpr int kSeatColourCount = 4;
constexpr int kStartingMoney = 50000;
/// No balance goes beyond this either way, so no sum of two overflows.
constexpr int kMoneyLimit = 1'000'000'000;

enum class SeatStatus { Playing = 0, Out = 2 };

struct struct_token {
    /// The seat.
    int tag = 0;
    /// The colour, "-" and the seat.
    std::string name;
    int currentPosition = kStartSquare;

    bool operator==(const struct_token&) const = default;
};

/// Everything that the rules know of one seat.
struct struct_player {
    struct_token token;
    SeatStatus status = SeatStatus::Playing;
    /// The seat has chosen to roll for its freedom and has not rolled yet.
    bool prisonRollPending = false;
    /// The seat has paid the fee or rolled its way out.
    bool prisonSettled = false;
    int colour = 0;
    int money = kStartingMoney;
    /// In order of acquisition.
    std::vector<int> ownedCities;
    /// The squares of the seat's complete groups, in the order the groups were completed.
    std::vector<int> readyToBuild;

    bool isOut() const { return status == SeatStatus::Out; }
    bool inDebt() const { return money < 0; }
    int square() const { return token.currentPosition; }

    bool operator==(const struct_player&) const = default;
};

/// A game as the rules see it. Whose turn it is belongs to whoever conducts the game.
struct GameState {
    Cities cities;
    std::vector<struct_player> players;

    int seatCount() const { return static_cast<int>(players.size()); }
    bool isSeat(int seat) const { return seat >= 0 && seat < seatCount(); }
    bool isPlaying(int seat) const { return isSeat(seat) && !players[seat].isOut(); }

    bool operator==(const GameState&) const = default;
};

/// Seats one more player on the start square, with the starting money.
void addPlayer(GameState& game, int colour);
GameState newGame(Cities cities, const std::vector<int>& colours);

/// Adds to a seat's money; a negative amount takes from it, into debt if need be.
void credit(GameState& game, int seat, int amount);
/// Every seat's money, in seat order.
std::vector<int> scores(const GameState& game);

/// The seat itself, or the first seat for one past the last.
int checkForTurnIndex(const GameState& game, int seat);
/// The next seat after this one that is still playing; this one when there is no other.
int nextPlayingSeat(const GameState& game, int seat);
std::vector<int> playingSeats(const GameState& game);
/// Of equals, the lower seat. Seats that are out count too.
int poorestSeat(const GameState& game);
/// The playing seat with the most money once `seat` is left out; of equals, the lower.
int secondMaxScore(const GameState& game, int seat);

}  // namespace rulebook
