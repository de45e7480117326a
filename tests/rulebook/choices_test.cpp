/*
 * Checks the choices made around the table: how an auction goes on as seats drop out or leave, and
 * what the computer player buys, bids, trades and sells. The auction keeps the turn and the bids
 * but sells nothing, so the winning bid is carried out afterwards by buyFor() on the game. Many
 * checks set the money one coin to either side of a limit, to pin that limit down.
 */
#include "rulebook/bidding.h"
#include "rulebook/computer.h"
#include "rulebook/fixture.h"
#include "rulebook/invariants.h"

namespace rulebook {
namespace {

TEST(Auction, SkipsSeatsThatAreOutAndLetsADroppedBidWin) {
    GameState game = plainGame(4);
    retire(game, 3);
    Auction auction(game, 1, 2, 1);
    EXPECT_EQ(auction.highestBid(), std::nullopt);

    auction.bid(auction.bidder(), 300);
    EXPECT_EQ(auction.offer(), 400);
    // Seat 2 drops out although its 300 leads. The turn skips seat 3, which is retired, and comes
    // to 0; seat 0 drops out too, and seat 1 is the one left.
    for (const int next : {0, 1}) {
        auction.dropOut(auction.bidder());
        auction.passTurn();
        EXPECT_EQ(auction.bidder(), next);
    }
    EXPECT_EQ(auction.getPlayerBiddingCount(), 1);
    EXPECT_EQ(auction.playerIndexCanBid(auction.bidTurnIndex()), std::nullopt);
    EXPECT_EQ(auction.highestBid(), (Bid{2, 300}));
}

/// Seat 0 bids 300 and seat 1 bids 500 for square 12, and seat 1 leaves the game with `money`.
/// Then the others act, each bid the least that it may be, and the highest bid buys as it would
/// at the table.
TEST(Auction, ABidOutlivesItsBidderWithoutMakingOrLosingACoin) {
    const struct {
        const char* story;
        int money;
        std::vector<bool> bids;
        Bid sale;
        CityAvailability city;
    } cases[] = {
        {"the rest fold", 9000, {false, false}, {1, 500}, CityAvailability::NotAvailable},
        {"the last one left outbids it", 9000, {false, true}, {0, 600}, CityAvailability::Owned},
        {"it no longer has what it bid", 499, {false, false}, {}, CityAvailability::Free},
    };
    // The bids are in turn order, seat 2 and then seat 0. In the second case seat 2 folds and seat
    // 0 raises 500 to 600; in the third seat 1 has 499 left, so its 500 cannot be paid and the
    // city stays free.
    for (const auto& [story, money, bids, sale, city] : cases) {
        SCOPED_TRACE(story);
        GameState game = plainGame();
        Auction auction(game, 12, 0, 1);
        for (const int amount : {300, 500}) {
            auction.bid(auction.bidder(), amount);
            auction.passTurn();
        }
        game.players[1].money = money;
        retire(game, 1);
        // The turn has already gone to seat 2, and the withdrawal of seat 1 must leave it there.
        auction.withdraw(1);
        EXPECT_EQ(auction.bidder(), 2);
        for (const bool raises : bids) {
            ASSERT_FALSE(auction.isDecided());
            EXPECT_EQ(auction.offer(), 600);
            raises ? auction.bid(auction.bidder(), auction.offer())
                   : auction.dropOut(auction.bidder());
            auction.passTurn();
        }
        ASSERT_TRUE(auction.isDecided());

        const Bid best = *auction.highestBid();
        const std::vector<int> before = scores(game);
        EXPECT_EQ(bool(buyFor(game, best.seat, 12, best.amount, Funds::Trusted)),
                  sale.seat != kNobody);
        std::vector<int> after = before;
        if (sale.seat != kNobody) after[sale.seat] -= sale.amount;
        EXPECT_EQ(scores(game), after);
        EXPECT_EQ(game.cities[12].availability_status, city);
        EXPECT_EQ(game.cities[12].owner, sale.seat);
        EXPECT_EQ(brokenInvariant(game), std::nullopt);
    }
}

TEST(Computer, AlwaysKeepsACoin) {
    GameState game = plainGame();
    give(game, 1, {4, 3, 1});
    mortgage(game, 1, 3);
    mortgage(game, 1, 4);
    const auto with = [&](int money) -> const GameState& {
        game.players[1].money = money;
        return game;
    };
    EXPECT_FALSE(computer::wouldBuy(with(3000), 1, 10));
    EXPECT_TRUE(computer::wouldBuy(with(3001), 1, 10));
    // Redeeming costs the mortgage of 1500 and a tenth more, 1650, and one coin has to be left
    // over.
    EXPECT_EQ(computer::cityToRedeem(with(1650), 1), std::nullopt);
    EXPECT_EQ(computer::cityToRedeem(with(1651), 1), 4);
    EXPECT_EQ(computer::cityToBuildOn(with(600), 1), std::nullopt);
    EXPECT_EQ(computer::cityToBuildOn(with(601), 1), 1);
}

TEST(Computer, NeverOpensAnAuctionWithMoreThanItHas) {
    ScriptedRandom random{400, 400, 400, 5, 10, 5};
    EXPECT_EQ(computer::openingBid(400, random), 400);
    EXPECT_EQ(computer::openingBid(300, random), 5);
    // The bid stays within the money, although the script holds no draw below 5.
    EXPECT_EQ(computer::openingBid(2, random), 2);
}

TEST(Computer, OffersForTheCityItLacksAndSellsOnlyAtAProfit) {
    GameState game = plainGame();
    give(game, 1, {1, 3, 10, 11});
    give(game, 0, {12, 4});
    ScriptedRandom random{250, 250};
    game.players[1].money = 3251;
    // The offer is the price of 3000 plus the draw of 250; with 3250 nothing would be left after
    // paying it.
    EXPECT_EQ(computer::offerFor(game, 1, 0, random), (computer::TradeOffer{1, 4, 3250}));
    game.players[1].money = 3250;
    EXPECT_EQ(computer::offerFor(game, 1, 0, random), std::nullopt);

    EXPECT_FALSE(computer::acceptsOffer(game, 1, 3149));
    // The limit is 5% over the price, 3000 + 150. Once square 4 completes the orange group, even
    // 40000 will not do.
    EXPECT_TRUE(computer::acceptsOffer(game, 1, 3150));
    trade(game, 1, 4, 0);
    EXPECT_FALSE(computer::acceptsOffer(game, 1, 40000));
}

TEST(Computer, SellsAHotelPieceByPieceBeforeItMortgagesTheCity) {
    GameState game = plainGame();
    give(game, 1, {4, 3, 1});
    build(game, 1, 1, kHotel);
    game.players[1].money = -2701;

    std::vector<int> squares;
    while (const auto step = computer::nextDebtStep(game, 1)) {
        squares.push_back(step->square);
        ASSERT_TRUE(step->deal == Deal::Sell ? sell(game, 1, step->square, 1)
                                             : mortgage(game, 1, step->square));
    }
    // Four pieces of the hotel sell at 300 each, and the fifth 1 is the mortgage of the city for
    // 1500. That leaves -2701 + 2700 = -1, so 3 is mortgaged too.
    EXPECT_EQ(squares, (std::vector{1, 1, 1, 1, 1, 3}));
    EXPECT_EQ(game.players[1].money, 1499);
}

}  // namespace
}  // namespace rulebook
