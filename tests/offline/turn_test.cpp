/*
 * Plays single turns with chosen dice and checks the money, the board and the controls that
 * follow. A test arranges `game`, hands it to the app through `playFrom` or an auction helper, and
 * then taps its way on as the players would. The arranged position belongs to the test and is
 * separate from the state being played, so a loop can change it and play it again.
 */
#include "offline/fixture.h"

namespace offline {
namespace {

class Turn : public OfflineTest {};

TEST_F(Turn, ALandingComesAfterTheWalkAndLeadsToDone) {
    // The walk wraps after 36 squares: 34 and 2 end on the start, while 34 and 7 end on square 5,
    // where the bonus of 500 and the tax of 500 cancel out.
    const struct {
        int from, die1, die2, change;
        double secondsToDone;
    } cases[] = {
        {34, 1, 1, 500, 2.3},            // The start, without a dialog.
        {34, 3, 4, 500 - 500, 3.8 + 4},  // Past the start to the income tax.
        {10, 1, 1, -1200, 2.3 + 1.7},    // Rent.
        {8, 6, 6, 1000, 3.8 + 2 + 4},    // A card sends the token to the rest house.
    };
    // Seat 1 owns square 12 throughout, but only the third case, 10 and 2, lands there.
    seat(1, 0, 0, {12});
    // A rent set by hand keeps the expected change independent of the board's prices.
    game.state.cities[12].rent = 1200;
    for (const auto& [from, die1, die2, change, secondsToDone] : cases) {
        seat(0, from, 9000);
        app.playFrom(Mode::Local, game);
        app.roll(die1, die2);
        EXPECT_NEAR(app.secondsUntil(Tag::DoneBar), secondsToDone, kSlack) << "from " << from;
        EXPECT_EQ(app.money(0), 9000 + change) << "from " << from;
    }
}

TEST_F(Turn, ACardMoveToTheFirstCityPaysTheBonusAndOffersTheCity) {
    seat(0, 11, 9000);
    app.playFrom(Mode::Local, game);
    // 11 and 9 lead to square 20, where the total of 9 draws the card that moves the token on to
    // square 1.
    app.roll(4, 5);
    app.press(Tag::Buy);
    wait(1.5);
    EXPECT_EQ(app.state().players[0].ownedCities, std::vector{1});
    // 9500 is the 9000 at the start and the bonus of 500 for passing the start on the way to
    // square 1.
    EXPECT_TRUE(app.shows({Tag::SeatMoney, std::to_string(9500 - city(1).price)}));
}

TEST_F(Turn, ASteeredThirteenDrawsNoCard) {
    seat(0, 7, 9000);
    // A roll of 3 from square 7 would end on 10. With 9 to 19 closed the token goes on to 20,
    // which is 13 squares away. Two dice cannot total 13, so no card answers to it and the money
    // stays at 9000.
    for (int square = 9; square < 20; ++square) {
        game.state.cities[square].availability_status = rulebook::CityAvailability::NotAvailable;
    }
    app.playFrom(Mode::Local, game);
    app.roll(1, 2);
    EXPECT_NEAR(app.secondsUntil(Tag::DoneBar), 3.8, kSlack);
    EXPECT_EQ(app.state().players[0].square(), 20);
    EXPECT_EQ(app.money(0), 9000);
}

TEST_F(Turn, APrisonerStaysUntilASixOrTheFee) {
    // With two seats the turn comes straight back to seat 0 after seat 1, and 5 and 4 take both of
    // them to the prison on square 9.
    game = app.position(2);
    seat(0, 5, 9000);
    seat(1, 5, 9000);
    app.playFrom(Mode::Local, game);
    app.roll(2, 2);
    app.press(Tag::PrisonRoll);
    app.roll(3, 4);
    wait(0.6);
    // The failed roll passes the turn by itself; nobody taps Done.
    EXPECT_EQ(app.turn(), 1);

    app.roll(2, 2);
    app.press(Tag::PrisonPay);
    app.press(Tag::DoneButton);
    // The fee is 500 and only the seat that chose to pay has lost it.
    EXPECT_EQ(rulebook::scores(app.state()), (std::vector{9000, 8500}));

    app.roll(1, 1);
    app.press(Tag::PrisonRoll);
    EXPECT_EQ(app.state().players[0].square(), 9);
    // The six is the sum of the dice: 1 and 5 free the prisoner and also carry the token six
    // squares, from 9 to 15. The 3 and 4 above did not.
    app.roll(1, 5);
    app.secondsUntil(Tag::BuyDialog);
    EXPECT_EQ(app.state().players[0].square(), 15);
}

TEST_F(Turn, TheMoneyDecidesWhatAFreeCityOffers) {
    const int price = game.state.cities[3].price;
    // The exact price is enough to buy, one less leaves only the auction, and with nothing neither
    // is offered.
    for (const int money : {price, price - 1, 0}) {
        seat(0, 0, money);
        app.playFrom(Mode::Local, game);
        app.roll(1, 2);
        // A fixed wait, because some of the controls looked at below are expected to be missing
        // and cannot be waited for.
        wait(2.5);
        EXPECT_EQ(app.canTap({Tag::Buy}), money == price);
        EXPECT_EQ(app.canTap({Tag::StartAuction}), money > 0);
        EXPECT_EQ(app.showsText("Don't have enough money"), money == 0);
    }
}

TEST_F(Turn, BuildingAndSellingFollowTheChosenOption) {
    seat(0, 0, 9000, {1, 3, 4});
    app.playFrom(Mode::Local, game);
    const int house = city(4).costOfEachHouse;
    app.roll(1, 2);

    app.press(Tag::Build);
    app.press(rowOf(4));
    // Options count from one building, so the fourth, at an offset of 3, builds up to the hotel
    // and costs four houses.
    app.press({number(Tag::FirstBuildOption) + 3});
    app.press(Tag::BuildingsDone);
    EXPECT_EQ(city(4).build_status, rulebook::BuildStatus::Hotel);
    EXPECT_FALSE(app.canTap({Tag::Sell}));
    EXPECT_NEAR(app.secondsUntil(Tag::DoneBar), 3.0, kSlack);

    // No option is tapped this time, so the one already chosen applies: a single building goes,
    // for half its cost, and the count falls from 4 to 3.
    app.press(Tag::Sell);
    app.press(rowOf(4));
    app.press(Tag::BuildingsDone);
    EXPECT_EQ(city(4).property_count, 3);
    EXPECT_EQ(app.money(0), 9000 - 4 * house + house / 2);
}

TEST_F(Turn, ADebtIsPaidOnlyByWhatRaisesMoneyAndNoDialogLeadsPastIt) {
    const struct {
        std::vector<int> built;
        Tag raiser;
        const char* picture;
        int square;
    } cases[] = {
        {{1}, Tag::Mortgage, "Mortgage.png", 3},
        {{1, 3, 4}, Tag::Sell, "SELL.png", 1},  // Only buildings are left to sell.
    };
    for (const auto& [built, raiser, picture, square] : cases) {
        SCOPED_TRACE(number(raiser));
        // A new position for each case, since the buildings put up below change it and would carry
        // over into the next.
        game = app.position(3);
        seat(0, 0, 400, {1, 3, 4});
        for (const int site : built) rulebook::buildFor(game.state, 0, site, 1, 0);
        app.playFrom(Mode::Local, game);
        // The tax on square 5 turns 400 into -100, a debt that one deal can cover.
        app.roll(2, 3);
        EXPECT_EQ(app.turnButton(), "GIVE UP");
        EXPECT_TRUE(app.shows({.text = text("incometax_msg_lbl")}));
        for (const Tag deal : {Tag::Build, Tag::Sell, Tag::Mortgage, Tag::Redeem, Tag::Trade}) {
            // Selling works in both cases because something is built. A mortgage needs a city
            // without buildings, so it is offered only when fewer than the three are built on.
            const bool raises = deal == Tag::Sell || (deal == Tag::Mortgage && built.size() < 3);
            EXPECT_EQ(app.canTap({deal}), raises) << number(deal);
        }
        const auto across = [&](const support::Query& query) {
            return app.findAll(query).front().rect.center().x;
        };
        app.press(raiser);
        // Looking at the list and closing it raises nothing, so the debt and the arrow above its
        // way out must still be there.
        app.press(Tag::CityListClose);
        EXPECT_EQ(app.turnButton(), "GIVE UP");
        ASSERT_EQ(app.findAll({Tag::DebtArrow}).size(), 1);
        EXPECT_EQ(across({Tag::DebtArrow}), across({raiser, {}, picture}));

        app.press(raiser);
        app.press(rowOf(square));
        // A mortgage takes effect when the row is tapped, while a sale has to be confirmed.
        if (raiser == Tag::Sell) app.press(Tag::BuildingsDone);
        EXPECT_EQ(app.turnButton(), "Done");
        EXPECT_GE(app.money(0), 0);
        EXPECT_FALSE(app.isUp(Tag::DebtArrow));
        // The title no longer explains a debt that is paid.
        EXPECT_FALSE(app.shows({.text = text("incometax_msg_lbl")}));
        EXPECT_TRUE(app.shows({.text = "A" + text("turn_lbl")}));
    }
}

TEST_F(Turn, OfThreePeopleOneGoesBankruptAndOneGivesUp) {
    seat(0, 0, 100, {10});
    rulebook::mortgage(game.state, 0, 10);
    // Sets the money back to 100 after the mortgage has paid out. A is then left with nothing to
    // raise money on, so the tax makes A bankrupt at once.
    seat(0, 0, 100);
    seat(1, 0, 200, {11});
    app.playFrom(Mode::Local, game);
    app.roll(2, 3);
    EXPECT_EQ(app.turnButton(), "GIVE UP");
    EXPECT_TRUE(city(10).isOutOfGame());
    app.press(Tag::DoneButton);
    EXPECT_EQ(app.turn(), 1);

    // B falls to -300 but could still mortgage square 11, so B is not bankrupt and leaves by the
    // give-up button. That leaves one player and ends the game.
    app.roll(2, 3);
    app.press(Tag::DoneButton);
    EXPECT_TRUE(app.table()->isFinished());
    EXPECT_TRUE(app.shows({.text = "WINNER"}));
    EXPECT_TRUE(app.showsText("A declared bankrupt."));
}

TEST_F(Turn, AnAuctionGoesRoundThoseWhoStillBid) {
    game = app.position(4);
    game.turn = 2;
    // With seat 3 retired, the bidding must go from C straight to A.
    rulebook::retire(game.state, 3);
    auctionCityAfterThree(Mode::Local);
    EXPECT_FALSE(app.canTap({Tag::Fold}));

    app.press(Tag::Bid);
    // C has opened. A folds, B raises to 101 and C folds, which leaves B as the buyer. The turn
    // stays with C.
    for (const auto& [name, choice] :
         {std::pair{"A", Tag::Fold}, {"B", Tag::Bid}, {"C", Tag::Fold}}) {
        app.secondsUntil(Tag::PassToBidder);
        EXPECT_TRUE(app.showsText(text("passchance_lbl") + name));
        app.press(Tag::PassToBidderButton);
        app.press(choice);
    }
    EXPECT_EQ(city(3).owner, 1);
    EXPECT_EQ(app.money(1), rulebook::kStartingMoney - 101);
    EXPECT_NEAR(app.secondsUntil(Tag::DoneBar), 2.0, kSlack);
    EXPECT_EQ(app.turn(), 2);
}

TEST_F(Turn, ABidThatCannotBePaidLeavesTheLeastNextBidAsItWas) {
    seat(0, 0, 9000);
    seat(1, 0, 50);
    auctionCityAfterThree(Mode::Local);
    app.press(Tag::Bid);
    // B has 50 and cannot pay 101, so the bid is refused and C must be offered 101 again, not 102.
    for (const char* name : {"B", "C"}) {
        app.secondsUntil(Tag::PassToBidder);
        EXPECT_TRUE(app.showsText(text("passchance_lbl") + name));
        app.press(Tag::PassToBidderButton);
        EXPECT_TRUE(app.shows({Tag::BidAmount, "101"})) << name;
        app.press(Tag::Bid);
    }
    EXPECT_TRUE(app.showsText(text("bidnotallowed_lbl")));
    EXPECT_TRUE(app.showsText("C : $101"));
}

TEST_F(Turn, AnOwnerMayDenyAnOfferAndThenAcceptIt) {
    seat(0, 0, 9000, {3});
    seat(1, 0, 9000, {10});
    app.playFrom(Mode::Local, game);
    // A lands on square 3, which A owns, so neither a purchase nor rent gets in the way of the
    // trade.
    app.roll(1, 2);
    app.press(Tag::Trade);
    app.press(rowOf(10));
    // A tap on the slider takes its middle, about half of A's 9000, hence the 4500 give or take
    // 100 below.
    app.press(Tag::TradeSlider);
    // After the denial the same offer is sent again without choosing the city or the sum anew.
    for (const Tag answer : {Tag::Deny, Tag::Accept}) {
        EXPECT_EQ(city(10).owner, 1);
        for (const Tag step : {Tag::Offer, Tag::PassToOwnerButton, answer}) app.press(step);
    }
    EXPECT_EQ(app.turnButton(), "Done");
    EXPECT_EQ(city(10).owner, 0);
    EXPECT_NEAR(app.money(0), 4500, 100);
    EXPECT_EQ(app.money(0) + app.money(1), 18000);
}

}  // namespace
}  // namespace offline
