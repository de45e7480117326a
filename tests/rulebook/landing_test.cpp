/*
 * Checks what a landing leads to: a roll steered off a city that is out of the game, the token's
 * walk, the card picked by a total, and the rent. The tests call the rulebook directly on plain
 * game data and compare squares and money. No state passes between tests, but the steps inside one
 * build on each other.
 */
#include "rulebook/fixture.h"
#include "rulebook/movement.h"
#include "rulebook/rent.h"
#include "rulebook/special_squares.h"

namespace rulebook {
namespace {

TEST(Steering, MovesARollOffACityThatIsOutOfTheGame) {
    // From 30 a total of 3 reaches 33, so the first roll stands with only 32 out, and the second
    // drops to a total of 2. In the last case totals 2 to 11 all reach a city that is out, the
    // start or square 1, and 12 is expected.
    const struct {
        int from;
        Roll roll;
        std::vector<int> out;
        int firstFace;
        Roll steered;
    } cases[] = {
        {30, {1, 2}, {32}, 0, {1, 2}},
        {30, {1, 2}, {33}, 1, {1, 1}},
        {34, {2, 3}, {3}, 3, {3, 1}},  // Never onto the start or the square after it.
        {3, {1, 1}, {5}, 0, {1, 1}},   // Never off a special square.
        {8, {1, 1}, {10, 11, 12, 13, 14, 15, 16, 17}, 9, {9, 1}},
        {30, {1, 1}, {32, 33, 34, 35, 2, 3, 4, 5, 6, 7}, 5, {5, 7}},
    };
    for (const auto& [from, roll, out, firstFace, steered] : cases) {
        Cities cities;
        for (const int square : out) {
            cities[square].availability_status = CityAvailability::NotAvailable;
        }
        // The scripted number becomes the first die of a steered roll and the second die makes up
        // the total, so a die may exceed six: 9 and 1 lead from 8 to 18.
        ScriptedRandom random{firstFace};
        EXPECT_EQ(steer(cities, from, roll, random), steered) << "from " << from;
    }
}

TEST(Movement, PaysForPassingTheStartButNotForStoppingOnOrLeavingIt) {
    const struct {
        int from, steps, to, bonus;
    } cases[] = {{34, 4, 2, 500}, {34, 2, 0, 0}, {0, 5, 5, 0}, {7, 30, 1, 500}};
    for (const auto& [from, steps, to, bonus] : cases) {
        GameState game = plainGame();
        game.players[1].token.currentPosition = from;
        EXPECT_EQ(moveToken(game, 1, steps).bonus, bonus);
        EXPECT_EQ(game.players[1].square(), to);
        EXPECT_EQ(game.players[1].money, kStartingMoney + bonus);
    }
}

TEST(Cards, TheTotalPicksTheCard) {
    // By total from 2 to 13; a value from 1 to 35 is the square that the token is sent to.
    const std::vector chance{-4000, 1500, -3500, 1000, -3800, 2000, -3300, 1, 9, 6000, 27, 0};
    const std::vector chest{0, 9, 2500, -4000, 2000, -3500, 27, -4500, 1500, -2500, 3000, 0};
    for (const auto& [square, expected] :
         {std::pair{7, chance}, {20, chance}, {16, chest}, {29, chest}}) {
        for (int total = 2; total <= 13; ++total) {
            const SquareEffect card = effectOf(square, total);
            // A card that moves the token is compared by its square, any other by its money. A
            // total of 13 picks no card.
            EXPECT_EQ(card.moveTo.value_or(card.money), expected[total - 2]) << total;
            EXPECT_EQ(card.textKey.empty(), total == 13);
        }
    }
}

/// Seats that have left the game give too: only the money decides.
TEST(Cards, EverySeatWithMoreThanTheGiftGivesItEvenOneThatHasLeft) {
    GameState game = plainGame(4);
    game.players[0].money = 500;
    game.players[1].money = 1000;
    game.players[2].money = 501;
    // Seats 2 and 3 give 500 each; seat 0 holds exactly 500, which is not more than the gift.
    EXPECT_EQ(applyEffect(game, 1, effectOf(16, 2)), 1000);
    EXPECT_EQ(scores(game), (std::vector{500, 2000, 1, 49500}));
    retire(game, 3);
    EXPECT_EQ(applyEffect(game, 0, effectOf(16, 2)), 1000);
    EXPECT_EQ(scores(game), (std::vector{1500, 1500, 1, 49000}));
}

TEST(Rent, ClimbsWithBuildingsAndStopsWithAMortgage) {
    GameState game = plainGame();
    give(game, 1, {1, 3, 4});
    // The rent is read before each build, so 600 is the rent without buildings and 6000 the one
    // after four.
    for (const int rent : {600, 990, 1500, 2100, 6000}) {
        EXPECT_EQ(rentOf(game.cities, 1), rent);
        build(game, 1, 1, 1);
    }
    mortgage(game, 1, 3);
    EXPECT_TRUE(owesRent(game, 0, 1));
    EXPECT_FALSE(owesRent(game, 1, 1));
    EXPECT_FALSE(owesRent(game, 0, 3));
    retire(game, 1);
    EXPECT_FALSE(owesRent(game, 0, 1));
}

TEST(Rent, LeavesThePayerAndReachesTheOwnerWholeEvenIntoDebt) {
    // At a rent of 600 the payer ends with 8400, 0 and -500, while the owner gains 600 each time.
    for (const int money : {9000, 600, 100}) {
        GameState game = plainGame();
        give(game, 1, {1});
        game.players[0].money = money;
        deductRent(game, 0, 1, rentOf(game.cities, 1));
        EXPECT_EQ(scores(game), (std::vector{money - 600, kStartingMoney + 600, kStartingMoney}));
    }
}

TEST(Rent, AUtilityEarnsMoreWithItsPartnerEvenAMortgagedOne) {
    GameState game = plainGame();
    give(game, 1, {2, 8, 6, 34});
    give(game, 2, {13});
    // Mortgaged before the rents are read, square 8 still counts towards its owner's holdings.
    mortgage(game, 1, 8);
    EXPECT_EQ(rentOf(game.cities, 2), 3500);
    EXPECT_EQ(rentOf(game.cities, 34), 4000);
    EXPECT_EQ(rentOf(game.cities, 6), 600);
    EXPECT_EQ(rentOf(game.cities, 13), 600);
}

}  // namespace
}  // namespace rulebook
