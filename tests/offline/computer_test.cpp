/*
 * Plays the computer's turns with loaded dice and checks the money, the owners and the time a turn
 * takes. A test seats the players in game, starts the table from that position through play or
 * playFrom, and reads the outcome from the running app.
 */
#include "offline/fixture.h"

namespace offline {
namespace {

/// Seat 1 is about to roll.
class Computer : public OfflineTest {
protected:
    // The dice are loaded once the table has been started, in time for the computer's first roll.
    void play(int die1, int die2) {
        game.turn = 1;
        app.playFrom(Mode::VsComputer, game);
        app.context().loadedDice.push_back({die1, die2});
    }
    // Measured on the app's own clock. A turn that does not pass fails the test here.
    double secondsUntilTurnPasses() {
        const auto before = app.elapsed();
        EXPECT_TRUE(app.advanceUntil([&] { return app.turn() != 1; }));
        return (app.elapsed() - before).count();
    }
};

TEST_F(Computer, EachLandingPassesTheTurnInItsOwnTime) {
    // The roll is two ones, so 34 leads to the start, 36 steps round the board, and 9 to city 11,
    // which seat 2 owns. The pause comes on top of 3.8 seconds that the cases share.
    const struct {
        int from, money;
        double pause;
        int change;
    } cases[] = {
        {34, 9000, 5.0, 500},                         // The start.
        {7, 9000, 2.0, -500},                         // Prison, without a choice.
        {1, 9000, 1.5, -game.state.cities[3].price},  // A free city.
        {1, 0, 2.0, 0},                               // The same, penniless.
        {8, 9000, 0.8, 0},                            // Its own city.
        {9, 9000, 0.8, -game.state.cities[11].rent},  // Rent, which lands later.
    };
    seat(1, 0, 0, {10});
    seat(2, 0, 9000, {11});
    for (const auto& [from, money, pause, change] : cases) {
        // Names no cities, yet city 10 stays with the player, or landing there would not be free.
        seat(1, from, money);
        play(1, 1);
        EXPECT_NEAR(secondsUntilTurnPasses(), 1.0 + 2.8 + pause, kSlack) << "from " << from;
        // Rent is booked after the turn has passed, so the money is read a little later.
        wait(1.5);
        EXPECT_EQ(app.money(1), money + change) << "from " << from;
        EXPECT_EQ(app.turn(), 2);
    }
}

TEST_F(Computer, RedeemsAndBuildsBeforeItRolls) {
    seat(1, 34, 0, {1, 3, 4});
    rulebook::mortgage(game.state, 1, 1);
    rulebook::mortgage(game.state, 1, 3);
    // Seated again so that the money is exactly 20000, whatever the mortgages paid.
    seat(1, 34, 20000);
    play(1, 1);
    wait(1.2);
    EXPECT_TRUE(app.isUp(Tag::RedeemNotice) && app.isUp(Tag::BuildNotice));
    EXPECT_EQ(city(1).property_count, 1);
    EXPECT_TRUE(city(3).isMortgaged());
}

TEST_F(Computer, RaisesARentByMortgageOrGoesOutAndPassesOnce) {
    seat(1, 0, 0, {1});
    seat(2, 0, 0, {11});
    const int loan = game.state.cities[1].mortgage_value;
    // Tries both sides of the limit: a rent equal to the loan leaves 0 and the player stays in,
    // while one more leaves -1 and puts it out.
    for (const int rent : {loan, loan + 1}) {
        game.state.cities[11].rent = rent;
        seat(1, 9, 0);
        play(1, 1);
        app.secondsUntil(rent > loan ? Tag::RedeemNotice : Tag::MortgageNotice);
        secondsUntilTurnPasses();
        EXPECT_EQ(rulebook::scores(app.state()), (std::vector{50000, loan - rent, rent}));
        EXPECT_EQ(app.state().players[1].isOut(), rent > loan);
        EXPECT_FALSE(app.isUp(Tag::MortgageNotice));
        // Gives a second pass of the turn time to show.
        wait(4);
        EXPECT_EQ(app.turn(), 2);
    }
}

TEST_F(Computer, AnAuctionWithoutABidSellsNothing) {
    seat(0, 0, 0);
    seat(1, 11, 100);
    play(4, 5);
    app.press(Tag::Bid);
    secondsUntilTurnPasses();
    EXPECT_EQ(app.state().players[1].square(), 1);
    EXPECT_TRUE(city(1).isFree());
}

TEST_F(Computer, BidsUntilItsMoneyRunsOut) {
    seat(1, 0, 700);
    seat(2, 0, 0);
    auctionCityAfterThree(Mode::VsComputer);
    app.press(Tag::Bid);
    app.press(Tag::BidSlider);
    app.press(Tag::Bid);
    app.secondsUntil(Tag::CardAfterDeal);
    EXPECT_EQ(city(3).owner, 0);
    EXPECT_NEAR(app.money(0), 25000, 500);
}

TEST_F(Computer, OffersForTheCitiesItLacksOneAtATime) {
    // Cities that belong together are split between seats: seat 1 has 3 and 4 but not 1, and seat
    // 2 lacks 10 beside 11 and 12, and 14 beside 15 and 17.
    seat(0, 0, 9000, {1, 10});
    seat(1, 0, 20000, {3, 4, 14});
    seat(2, 34, 20000, {11, 12, 15, 17});
    game.turn = 2;
    app.playFrom(Mode::VsComputer, game);
    app.context().loadedDice = {{1, 1}};
    app.press(Tag::Deny);
    app.press(Tag::Accept);
    EXPECT_EQ(city(1).owner, 0);
    EXPECT_EQ(city(10).owner, 2);
    // The accepted offer has to be higher than the city's own price.
    EXPECT_GT(app.money(0), 9000 + city(10).price);

    app.roll(2, 3);
    app.press(Tag::DoneButton);
    app.secondsUntil(Tag::ComputerTradeNotice);
    EXPECT_EQ(city(14).owner, 2);
}

TEST_F(Computer, ThePotIsPaidOnceEvenToAWinnerWhoLeavesBeforeThePanel) {
    game = app.position(2);
    seat(1, 3, 100);
    // Leaves once before the table is finished, after 3 seconds, and once when it is, after 5. The
    // wallet must grow by 100000 both times, neither missing the pot nor getting it twice.
    for (const double stay : {3.0, 5.0}) {
        const int before = wallet();
        play(1, 1);
        secondsUntilTurnPasses();
        wait(stay);
        EXPECT_EQ(app.table()->isFinished(), stay > 4);
        app.quit();
        EXPECT_EQ(wallet(), before + 100000);
        EXPECT_FALSE(common::checkIfTableExist(data.path(), Mode::VsComputer));
    }
}

TEST_F(Computer, APersonWhoGivesUpLosesTheStakeAndTheSave) {
    seat(0, 0, 100, {1});
    app.playFrom(Mode::VsComputer, game);
    app.roll(2, 3);
    app.press(Tag::DoneButton);
    EXPECT_TRUE(app.shows({.image = "bankrupt.png"}));
    EXPECT_EQ(wallet(), 0);
    // The save is checked after the way back from the final panel has been taken.
    app.press(Tag::OfflineGameOverBack);
    EXPECT_FALSE(common::checkIfTableExist(data.path(), Mode::VsComputer));
}

}  // namespace
}  // namespace offline
