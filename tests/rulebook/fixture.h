/*
 * Sets up small games for the rulebook tests: equal prices that make sums easy to follow, random
 * draws fixed in advance, and properties handed out through the real purchase but at no cost.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>

#include "base/random.h"
#include "rulebook/board.h"
#include "rulebook/holdings.h"

namespace rulebook {

/// Hands out the given draws, which must lie within the bounds that are asked for.
class ScriptedRandom : public base::Random {
public:
    ScriptedRandom(std::initializer_list<int> draws) : draws_(draws) {}

    int between(int low, int high) override {
        if (draws_.empty()) {
            // Running out of draws fails the test but does not stop it; the low bound keeps the
            // caller going.
            ADD_FAILURE() << "one draw too many";
            return low;
        }
        const int draw = draws_.front();
        draws_.pop_front();
        EXPECT_TRUE(draw >= low && draw <= high) << draw << " not in " << low << ".." << high;
        return draw;
    }

private:
    std::deque<int> draws_;
};

/// Every property costs 3000. Squares 1, 3 and 4 are orange, 10, 11 and 12 green.
inline GameState plainGame(int seats = 3) {
    Cities cities;
    for (int square = 0; square < kSquareCount; ++square) {
        cities[square] = setCityValue({.price = isProperty(square) ? 3000 : 0}, square);
    }
    for (const int square : {1, 3, 4}) cities[square].cityColor = Orange;
    for (const int square : {10, 11, 12}) cities[square].cityColor = Green;
    GameState game{.cities = cities};
    for (int seat = 0; seat < seats; ++seat) addPlayer(game, seat);
    return game;
}

inline void give(GameState& game, int seat, std::initializer_list<int> squares) {
    // A price of 0 leaves the seat's money as it was. A failed ASSERT leaves this function but not
    // the test that called it.
    for (const int square : squares) ASSERT_TRUE(buyFor(game, seat, square, 0));
}

}  // namespace rulebook
