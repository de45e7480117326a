/*
 * Checks the deals of the rulebook and the lists that follow from them. A request changes a
 * GameState and answers with a Receipt, which tells the amount or the refusal; keeping requests as
 * functions lets one table run many of them, each on a fresh mid-game position. The game holds
 * lists beside its city records, and both have to agree after single deals as well as after
 * thousands of random ones.
 */
#include <functional>

#include "rulebook/fixture.h"
#include "rulebook/invariants.h"
#include "rulebook/portfolio.h"

namespace rulebook {
namespace {

using Request = std::function<Receipt(GameState&)>;

/// Seat 0 has the orange group, with two houses on 1, a hotel on 3 and 4 mortgaged; seat 1 has 10.
GameState midGame(int money) {
    GameState game = plainGame();
    give(game, 0, {1, 3, 4, 11});
    give(game, 1, {10});
    build(game, 0, 1, 2);
    build(game, 0, 3, kHotel);
    mortgage(game, 0, 4);
    retire(game, 2);
    // Set last, because the building and mortgaging above move money.
    game.players[0].money = money;
    return game;
}

TEST(Holdings, ADealMovesItsPriceAndNotACoinLessWillDo) {
    // Buying, redeeming and trading may take the last coin, but building has to leave one: a house
    // for 600 takes 601. kHotel adds what the two houses on 1 still lack, which is 2 x 600 = 1200.
    const struct {
        Request request;
        int price;
        int leastMoney;
    } cases[] = {
        {[](GameState& game) { return buy(game, 0, 12); }, 3000, 3000},
        {[](GameState& game) { return buyFor(game, 0, 12, 7); }, 7, 7},
        {[](GameState& game) { return redeem(game, 0, 4); }, 1650, 1650},
        {[](GameState& game) { return trade(game, 0, 10, 90); }, 90, 90},
        {[](GameState& game) { return build(game, 0, 1, 1); }, 600, 601},
        {[](GameState& game) { return build(game, 0, 1, kHotel); }, 1200, 1201},
    };
    for (const auto& [request, price, leastMoney] : cases) {
        GameState game = midGame(leastMoney - 1);
        EXPECT_EQ(request(game).refusal, Refusal::NotEnoughMoney) << price;
        game = midGame(leastMoney);
        EXPECT_EQ(request(game).amount, price);
        EXPECT_EQ(game.players[0].money, leastMoney - price);
    }
}

TEST(Holdings, ARefusalSaysWhyAndChangesNothing) {
    // The reasons rest on midGame(): seat 2 is out, 10 of the green group is with seat 1, and
    // square 1 has two houses, so three more do not fit and three cannot be sold.
    const std::pair<Request, Refusal> cases[] = {
        {[](GameState& game) { return buy(game, 2, 12); }, Refusal::NotPlaying},
        {[](GameState& game) { return buy(game, 0, 5); }, Refusal::NotAProperty},
        {[](GameState& game) { return buy(game, 0, 10); }, Refusal::NotForSale},
        {[](GameState& game) { return buyFor(game, 0, 12, -1); }, Refusal::BadAmount},
        {[](GameState& game) { return build(game, 0, 11, 1); }, Refusal::GroupIncomplete},
        {[](GameState& game) { return build(game, 0, 4, 1); }, Refusal::Mortgaged},
        {[](GameState& game) { return build(game, 0, 3, kHotel); }, Refusal::BadCount},
        {[](GameState& game) { return build(game, 0, 1, 3); }, Refusal::BadCount},
        {[](GameState& game) { return sell(game, 0, 1, 3); }, Refusal::BadCount},
        {[](GameState& game) { return mortgage(game, 0, 1); }, Refusal::HasBuildings},
        {[](GameState& game) { return mortgage(game, 0, 4); }, Refusal::Mortgaged},
        {[](GameState& game) { return mortgage(game, 0, 10); }, Refusal::NotOwner},
        {[](GameState& game) { return redeem(game, 0, 11); }, Refusal::NotMortgaged},
        {[](GameState& game) { return trade(game, 0, 11, 1); }, Refusal::NotForSale},
        {[](GameState& game) { return trade(game, 0, 12, 1); }, Refusal::NotForSale},
    };
    for (const auto& [request, refusal] : cases) {
        GameState game = midGame(9000);
        EXPECT_EQ(request(game).refusal, refusal);
        EXPECT_EQ(game, midGame(9000));
    }
}

TEST(Holdings, BuildingsSellForHalfAndAHotelFallsBackToHouses) {
    GameState game = midGame(0);
    // An odd price shows the rounding: 3 x 1501 = 4503, and half of that is 2251, where halving
    // each house first would give 3 x 750 = 2250. The whole hotel goes by its own price, 2400 / 2
    // = 1200.
    game.cities[3].costOfEachHouse = 1501;
    GameState other = game;
    EXPECT_EQ(sell(game, 0, 3, 3).amount, 2251);
    EXPECT_EQ(game.cities[3].property_count, 1);
    EXPECT_EQ(sell(other, 0, 3, kHotel).amount, 1200);
    EXPECT_EQ(other.cities[3].build_status, BuildStatus::None);
}

TEST(Holdings, ATradeBreaksOneGroupAndCompletesAnother) {
    GameState game = plainGame();
    give(game, 0, {12, 10, 11, 1, 2});
    give(game, 1, {3, 4});
    ASSERT_TRUE(trade(game, 0, 3, 10));
    ASSERT_TRUE(trade(game, 0, 4, 10));
    // The group completed first comes first, with its squares in rising order whatever the order
    // they were bought in.
    EXPECT_EQ(game.players[0].readyToBuild, (std::vector{10, 11, 12, 1, 3, 4}));

    build(game, 0, 11, 2);
    ASSERT_TRUE(trade(game, 1, 11, 0));
    ASSERT_TRUE(trade(game, 1, 2, 0));
    EXPECT_EQ(game.players[0].readyToBuild, (std::vector{1, 3, 4}));
    // A complete group counts as -1, here orange; the 2 is what is left of green.
    EXPECT_EQ(colorCounts(game, 0), (std::array{0, -1, 0, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(game.cities[11].property_count, 2);
    // The two houses came along with 11, yet seat 1, which lacks the rest of the group, has
    // nothing open to sell.
    EXPECT_FALSE(isOpenTo(game, 1, Deal::Sell));
}

TEST(Portfolio, ListsTheCitiesThatEachDealAppliesTo) {
    GameState game = midGame(-1);
    // Square 3 has its hotel, 4 is mortgaged and 11 lacks a full group. The money of -1 does not
    // matter to the list.
    EXPECT_EQ(citiesFor(game, 0, Deal::Build), std::vector{1});
    EXPECT_EQ(citiesFor(game, 0, Deal::Sell), (std::vector{1, 3}));
    EXPECT_EQ(citiesFor(game, 0, Deal::Mortgage), std::vector{11});
    EXPECT_EQ(citiesFor(game, 0, Deal::Redeem), std::vector{4});
    EXPECT_EQ(citiesFor(game, 1, Deal::Trade), (std::vector{1, 3, 4, 11}));

    const struct {
        int seat, held, mortgaged, undeveloped, tradable;
        bool sells;
    } counts[] = {{0, 4, 1, 2, 1, true}, {1, 1, 0, 1, 4, false}, {2, 0, 0, 0, 5, false}};
    // Undeveloped counts the mortgaged 4 along with 11. Tradable counts what other seats hold, so
    // seat 2, which is out, still gets 5.
    for (const auto& [seat, held, mortgaged, undeveloped, tradable, sells] : counts) {
        EXPECT_EQ(getCountOfPropertyOfCurrentplayer(game, seat), held) << seat;
        EXPECT_EQ(getCountOfMortgagedPropertyByPlayer(game, seat), mortgaged) << seat;
        EXPECT_EQ(getcountOfNonMorgageProperty(game, seat), held - mortgaged) << seat;
        EXPECT_EQ(getCountOfUndevelopedPropertyByPlayer(game, seat), undeveloped) << seat;
        EXPECT_EQ(getCountOfTradeOfProperty(game, seat), tradable) << seat;
        EXPECT_EQ(ifCityAvailableForSell(game, seat), sells) << seat;
    }

    game.players[1].money = -1501;
    // A mortgage on 10 brings 1500, one short of the debt, but the seat is not bankrupt while it
    // still has something to mortgage.
    EXPECT_FALSE(isBankrupt(game, 1));
    mortgage(game, 1, 10);
    EXPECT_TRUE(isBankrupt(game, 1));
}

TEST(Portfolio, TheNextSeatSkipsThoseWhoAreOutAndComesRoundToTheFirst) {
    GameState game = plainGame(4);
    retire(game, 1);
    retire(game, 2);
    const std::pair<int, int> cases[] = {{0, 3}, {3, 0}, {1, 3}, {2, 3}};
    for (const auto& [seat, next] : cases) EXPECT_EQ(nextPlayingSeat(game, seat), next) << seat;
    retire(game, 3);
    // The last one playing is its own successor.
    EXPECT_EQ(nextPlayingSeat(game, 0), 0);
}

TEST(Holdings, NoRequestHoweverWildBreaksAnInvariant) {
    base::SeededRandom random(7);
    GameState game = plainGame(4);
    int granted = 0;
    for (int step = 0; step < 20000; ++step) {
        // Seats -1 and 4 and square -1 do not exist, and the amounts run from below zero to twice
        // the limit.
        const int seat = random.between(-1, 4);
        const int square = random.between(-1, 13);
        const int count = random.between(-1, 5);
        const int amount = random.between(-1, 2) * kMoneyLimit;
        const auto funds = static_cast<Funds>(random.between(0, 1));
        // Retires seat 0 at step 8999 and seat 1 at step 17999, so the requests also meet games
        // with seats that are out.
        if (step % 9000 == 8999) retire(game, step / 9000);
        for (const Receipt receipt :
             {buy(game, seat, square, funds), build(game, seat, square, count),
              buildFor(game, seat, square, count, amount),
              sellFor(game, seat, square, count, amount), sell(game, seat, square + 2, count),
              mortgage(game, seat, square + 1), redeem(game, seat, square),
              redeemFor(game, seat, square, amount),
              trade(game, seat, square + 9, amount, funds)}) {
            granted += receipt ? 1 : 0;
        }
        ASSERT_EQ(brokenInvariant(game), std::nullopt) << "step " << step;
    }
    // Guards against a run in which nearly everything is refused and the check above proves
    // little.
    EXPECT_GT(granted, 1000);
}

TEST(Invariants, NoticeListsThatDisagreeWithTheBoard) {
    GameState game = midGame(0);
    game.cities[11].owner = 1;
    // The new owner is sound as far as the city record goes; the lists still give 11 to seat 0
    // until they are built anew.
    EXPECT_EQ(brokenRecord(game), std::nullopt);
    EXPECT_NE(brokenInvariant(game), std::nullopt);
    rebuildLists(game);
    EXPECT_EQ(brokenInvariant(game), std::nullopt);
}

}  // namespace
}  // namespace rulebook
