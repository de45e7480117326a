#include <functional>

#include "rulebook/movement.h"
#include "rulebook/rent.h"
#include "server/table.h"

namespace server {
namespace {

using enum wire::MoveRequestType;
using enum Verdict;
using wire::BACKGROUND_MARKER;
using wire::FOREGROUND_MARKER;
using wire::Move;
using wire::WireRequestCode;
using List = std::vector<int>;

constexpr int kStart = rulebook::kStartingMoney;
const int kFirstPrice = Table::board()[1].price;

Move done(int seat, int diceSum = wire::kUnused) {
    return {.seat = seat, .type = DONE_REQUEST, .diceSum = diceSum};
}

Move walk(int seat, int steps, int to) {
    return {.seat = seat, .square = to, .type = SETPOSITION_REQUEST, .diceSum = steps, .spare = to};
}

/// A move about the first city.
Move deal(int seat, wire::MoveRequestType type, int amount = 0, int bidIndex = wire::kUnused) {
    return {
        .seat = seat, .square = 1, .type = type, .amount = {.value = amount}, .bidIndex = bidIndex};
}

/// The chance square's card for a total of 12 sends the token 20 squares on, to the rest house.
Move drawCard(int seat, int total) {
    return {.seat = seat, .square = 7, .type = TAX_REQUEST, .diceSum = total};
}

int ownerOfFirstCity(const Table& table) {
    return table.game.state().cities.front().owner;
}

/// Lets the turn's countdown run out, with everybody still there.
void letTimeRunOut(Table& table, Time span = Countdowns::kTurn) {
    for (int seat = 0; seat < table.game.roster().size(); ++seat) table.game.heardFrom(seat);
    table.wait(span);
}

TEST(Moves, ACardMoveOfTwentySquaresCountsAndAMarkerDoesNot) {
    Table table("PP");
    table.send(0, walk(0, 7, 7));
    table.send(0, drawCard(0, 12));
    table.send(0, walk(0, 20, 27));
    Move marker = walk(0, BACKGROUND_MARKER, 27);
    marker.die1 = marker.die2 = 0;
    marker.spare = wire::kUnused;
    EXPECT_EQ(table.send(1, marker), Relayed);
    EXPECT_EQ(table.last().state.tokenposition, (List{27, 0}));
    EXPECT_EQ(table.last().state.appfgplayerindex, (List{-1, 1}));
}

TEST(Moves, OnlyAFailedPrisonRollEndsTheTurnAndAStandInPaysTheFee) {
    Table table("PP");
    table.send(0, walk(0, 9, 9));
    table.send(0, {.die1 = 2, .die2 = 4, .square = 9, .type = PRISON_ROLL_REQUEST, .diceSum = 6});
    EXPECT_EQ(table.turn(), 0);
    table.send(0, {.die1 = 2, .die2 = 3, .square = 9, .type = PRISON_ROLL_REQUEST, .diceSum = 5});
    EXPECT_EQ(table.turn(), 1);

    table.marker(0, BACKGROUND_MARKER);
    table.send(1, done(1));
    EXPECT_EQ(table.last().turnData->kind, TAX_REQUEST);
    EXPECT_EQ(table.game.state().score[0], kStart - 500);
}

TEST(Moves, OneRollATurnAndOnlyACardOrAFreeingPrisonRollMovesTheTokenAgain) {
    struct Case {
        const char* name;
        std::vector<Move> before;
        Move again;
        Verdict verdict;
    };
    const Case cases[] = {
        {"a second roll, round the start", {walk(0, 7, 7)}, walk(0, 30, 1), Refused},
        {"the card's walk", {walk(0, 7, 7), drawCard(0, 12)}, walk(0, 20, 27), Relayed},
        {"another walk than the card's",
         {walk(0, 7, 7), drawCard(0, 12)},
         walk(0, 21, 28),
         Refused},
        {"a card that moves nobody", {walk(0, 7, 7), drawCard(0, 2)}, walk(0, 3, 10), Refused},
        {"a roll after the card's walk",
         {walk(0, 7, 7), drawCard(0, 12), walk(0, 20, 27)},
         walk(0, 3, 30),
         Refused},
        {"the freeing roll in prison", {walk(0, 9, 9)}, walk(0, 6, 15), Relayed},
        {"another roll in prison", {walk(0, 9, 9)}, walk(0, 5, 14), Refused},
        {"a roll after the fee",
         {walk(0, 9, 9), {.square = 9, .type = PRISON_PAY_REQUEST}},
         walk(0, 6, 15),
         Refused},
    };
    for (const Case& test : cases) {
        Table table("PP");
        for (const Move& move : test.before) ASSERT_EQ(table.send(0, move), Relayed) << test.name;
        const wire::RoomState before = table.game.state();
        EXPECT_EQ(table.send(0, test.again), test.verdict) << test.name;
        if (test.verdict == Refused) {
            EXPECT_EQ(table.game.state().score, before.score) << test.name;
            EXPECT_EQ(table.game.state().tokenposition, before.tokenposition) << test.name;
        }
    }
}

TEST(Moves, APrisonerWhoFailedTheRollMovesOnlyByTheFreeingTotal) {
    Table table("PP");
    table.send(0, walk(0, 9, 9));
    EXPECT_EQ(
        table.send(0,
                   {.die1 = 2, .die2 = 3, .square = 9, .type = PRISON_ROLL_REQUEST, .diceSum = 5}),
        Relayed);
    table.send(1, done(1));
    EXPECT_EQ(table.send(0, walk(0, 5, 14)), Refused);
    EXPECT_EQ(table.send(0, walk(0, 6, 15)), Relayed);
    const Move freeing{
        .die1 = 3, .die2 = 3, .square = 9, .type = PRISON_ROLL_REQUEST, .diceSum = 6};
    EXPECT_EQ(table.send(1, freeing), Refused);
    EXPECT_EQ(table.send(0, freeing), Refused);
}

/// The apps keep a seat in prison until it pays or rolls the freeing total, whether its last turn
/// there ended with a failed roll or ran out.
TEST(Moves, APrisonerStaysOneWhenItsTurnInPrisonRunsOut) {
    const Move failedRoll{
        .die1 = 5, .die2 = 3, .square = 9, .type = PRISON_ROLL_REQUEST, .diceSum = 8};
    for (const bool paysNext : {false, true}) {
        Table table("PP");
        table.send(0, walk(0, 9, 9));
        letTimeRunOut(table);
        EXPECT_EQ(table.send(1, done(0, wire::kTimeOutMarker)), Relayed);
        EXPECT_EQ(table.send(1, walk(1, 2, 2)), Relayed);
        EXPECT_EQ(table.send(1, done(1)), Relayed);
        ASSERT_EQ(table.turn(), 0);
        EXPECT_EQ(table.send(0, walk(0, 5, 14)), Refused);
        if (paysNext) {
            EXPECT_EQ(table.send(0, deal(0, PRISON_PAY_REQUEST)), Relayed);
            EXPECT_EQ(table.game.state().score[0], kStart - rulebook::kPrisonFee);
        } else {
            EXPECT_EQ(table.send(0, failedRoll), Relayed);
            EXPECT_EQ(table.turn(), 1);
        }
    }
}

TEST(Turns, RentIsOwedBeforeDoneAndARunOutTurnPaysItToo) {
    const int rent = rulebook::rentOf(Table::board(), rulebook::kFirstCitySquare);
    for (const bool waits : {false, true}) {
        Table table("PP");
        table.send(0, deal(0, BUY_REQUEST));
        table.send(0, done(0));
        table.send(1, walk(1, 1, 1));
        EXPECT_EQ(table.send(1, done(1)), Refused);
        EXPECT_EQ(table.turn(), 1);
        if (waits) {
            letTimeRunOut(table);
            EXPECT_EQ(table.send(0, done(1, wire::kTimeOutMarker)), Relayed);
        } else {
            EXPECT_EQ(table.send(1, deal(1, RENT_REQUEST)), Relayed);
            EXPECT_EQ(table.send(1, done(1)), Relayed);
        }
        EXPECT_EQ(table.turn(), 0);
        EXPECT_EQ(table.last().state.score, (List{kStart - kFirstPrice + rent, kStart - rent}));
    }
}

TEST(Turns, OfSeveralTimeOutsTheFirstCounts) {
    for (const Move& timeOut :
         {done(0, wire::kTimeOutMarker), Move{.type = TURN_TIMEOUT_REQUEST}}) {
        Table table("PPP");
        letTimeRunOut(table);
        EXPECT_EQ(table.send(2, timeOut), Relayed);
        EXPECT_EQ(table.send(1, timeOut), Stale);
        EXPECT_TRUE(table.last().endsTurn());
        EXPECT_EQ(table.turn(), 1);
        EXPECT_EQ(table.news.front().state.emptyturn, (List{1, 0, 0}));
    }
}

TEST(Turns, AReportThatTheTimeIsUpCountsOnlyOnceItIs) {
    Table table("PPP");
    for (int report = 0; report < 5; ++report) {
        table.wait(1s);
        EXPECT_EQ(table.send(1 + report % 2, done(0, wire::kTimeOutMarker)), Stale);
        EXPECT_EQ(table.send(1, {.type = TURN_TIMEOUT_REQUEST}), Stale);
    }
    EXPECT_EQ(table.turn(), 0);
    EXPECT_TRUE(table.news.empty());

    letTimeRunOut(table, Countdowns::kTurn - Countdowns::kMargin - 6s);
    EXPECT_EQ(table.send(1, done(0, wire::kTimeOutMarker)), Stale);
    table.wait(1s);
    EXPECT_EQ(table.send(1, done(0, wire::kTimeOutMarker)), Relayed);
    EXPECT_EQ(table.turn(), 1);
}

TEST(Turns, TheTurnsCountdownStandsStillInAnAuctionWhereEachBidHasItsOwn) {
    Table table("PPP");
    letTimeRunOut(table, 30s);
    table.send(0, deal(0, AUCTION_REQUEST, 0, 200));
    letTimeRunOut(table, Countdowns::kBid - Countdowns::kMargin - 1s);
    EXPECT_EQ(table.send(1, done(0, wire::kTimeOutMarker)), Stale);
    table.send(0, deal(0, BID_REQUEST, 200, 0));
    letTimeRunOut(table, Countdowns::kBid - Countdowns::kMargin - 1s);
    EXPECT_EQ(table.send(1, {.type = TURN_TIMEOUT_REQUEST}), Stale);
    table.send(1, deal(0, BID_QUIT_REQUEST, 300, 1));
    table.send(2, deal(0, BID_QUIT_REQUEST, 300, 2));
    table.send(0, deal(0, FOLD_REQUEST, 0));
    EXPECT_EQ(ownerOfFirstCity(table), 0);

    letTimeRunOut(table, Countdowns::kTurn - Countdowns::kMargin - 31s);
    EXPECT_EQ(table.send(1, done(0, wire::kTimeOutMarker)), Stale);
    letTimeRunOut(table, 1s);
    EXPECT_EQ(table.send(1, done(0, wire::kTimeOutMarker)), Relayed);

    // A bidder whose countdown has run out ends the turn, and the best bid still buys the city.
    table.send(1, {.seat = 1, .square = 3, .type = AUCTION_REQUEST, .bidIndex = 200});
    table.send(
        1, {.seat = 1, .square = 3, .type = BID_REQUEST, .amount = {.value = 250}, .bidIndex = 0});
    letTimeRunOut(table, Countdowns::kBid);
    EXPECT_EQ(table.send(2, done(1, wire::kTimeOutMarker)), Relayed);
    EXPECT_EQ(table.turn(), 2);
    EXPECT_EQ(table.game.state().score[1], kStart - 250);
}

TEST(Turns, FiveSkipsInARowCostTheSeatAndTwentyWhenNobodyIsKeptWaiting) {
    for (const auto& [seats, limit] : {std::pair{"PP", 5}, {"PC", 20}}) {
        Table table(seats);
        const auto skip = [&] {
            letTimeRunOut(table);
            table.send(0, done(0, wire::kTimeOutMarker));
            table.send(seats[1] == 'P' ? 1 : 0, done(1));
        };
        for (int skips = 1; skips < limit; ++skips) skip();
        EXPECT_EQ(table.last().state.emptyturn[0], limit - 1) << seats;

        // A turn that the seat ends by itself starts the count again.
        table.send(0, done(0));
        EXPECT_EQ(table.last().state.emptyturn[0], 0) << seats;
        table.send(seats[1] == 'P' ? 1 : 0, done(1));
        for (int skips = 1; skips < limit; ++skips) skip();
        ASSERT_FALSE(table.game.isOver()) << seats;
        letTimeRunOut(table);
        table.send(0, done(0, wire::kTimeOutMarker));
        EXPECT_EQ(table.last().leaver, 0) << seats;
    }
}

TEST(Auctions, TheRecordedBidWinsWhateverTheFoldSaysAndIsPaidOnce) {
    Table table("PPP");
    table.send(0, deal(0, AUCTION_REQUEST, 0, 200));
    EXPECT_EQ(table.send(0, deal(0, BID_REQUEST, 199, 0)), Refused);
    table.send(0, deal(0, BID_REQUEST, 200, 0));
    EXPECT_NE(table.send(2, deal(0, BID_REQUEST, 900, 1)), Relayed);
    EXPECT_EQ(table.send(2, deal(0, FOLD_REQUEST, 2)), Refused);
    table.send(1, deal(0, BID_REQUEST, 300, 1));
    table.send(2, deal(0, BID_QUIT_REQUEST, 400, 2));

    EXPECT_EQ(table.send(0, deal(0, FOLD_REQUEST, 0)), Relayed);
    EXPECT_EQ(table.send(1, deal(0, FOLD_REQUEST, 1)), Stale);
    EXPECT_EQ(table.last().move->amount.value, 1);
    EXPECT_EQ(table.last().move->die1, 300);
    EXPECT_EQ(table.last().state.score, (List{kStart, kStart - 300, kStart}));
}

/// Seat 1 leaves with the highest bid. The last seat left to bid may still answer it.
TEST(Auctions, ABidStandsAfterItsBidderHasLeft) {
    const struct {
        Move last;
        int winner, price, availability;
    } cases[] = {
        {deal(0, FOLD_REQUEST, 0), 1, 300, 3},
        {deal(0, BID_REQUEST, 400, 0), 0, 400, 1},
    };
    for (const auto& [last, winner, price, availability] : cases) {
        Table table("PPP");
        table.send(0, deal(0, AUCTION_REQUEST, 0, 200));
        table.send(0, deal(0, BID_REQUEST, 200, 0));
        table.send(1, deal(0, BID_REQUEST, 300, 1));
        table.send(2, deal(0, BID_QUIT_REQUEST, 400, 2));
        table.game.signOut(1, 1);
        EXPECT_EQ(table.last().leaver, 1);
        EXPECT_EQ(table.send(0, deal(0, BID_REQUEST, 399, 0)), Refused);

        table.send(0, last);
        if (last.type == BID_REQUEST) table.send(0, deal(0, FOLD_REQUEST, 0));
        EXPECT_EQ(table.last().move->type, FOLD_REQUEST);
        EXPECT_EQ(table.last().move->amount.value, winner);
        EXPECT_EQ(table.last().move->die1, price);
        const wire::CityRecord city = table.game.state().cities.front();
        EXPECT_EQ(std::pair(city.owner, city.availability), std::pair(winner, availability));
        List scores(3, kStart);
        scores[winner] -= price;
        EXPECT_EQ(table.last().state.score, scores);
    }
}

TEST(Auctions, ComputersDoNotBidEachOtherIntoRuin) {
    Table table("PCC");
    table.send(0, deal(0, AUCTION_REQUEST, 0, 200));
    table.send(0, deal(0, BID_QUIT_REQUEST, 200, 0));
    while (table.last().turnData && table.last().turnData->kind == BID_REQUEST) {
        ASSERT_EQ(table.send(0, Table::moveOf(*table.last().turnData)), Relayed);
    }
    table.send(0, deal(0, FOLD_REQUEST));
    EXPECT_GT(table.last().move->die1, kFirstPrice);
    EXPECT_LT(table.last().move->die1, 2 * kFirstPrice);
}

TEST(Auctions, WithoutABidNothingIsSold) {
    Table table("PP");
    table.send(0, deal(0, AUCTION_REQUEST, 0, 200));
    table.send(0, deal(0, FOLD_REQUEST, 0));
    EXPECT_EQ(table.last().move->amount.value, rulebook::kNobody);
    EXPECT_EQ(ownerOfFirstCity(table), rulebook::kNobody);
}

TEST(Trades, OnlyTheOwnerAcceptsOnlyWhatWasOfferedAndOnlyOnce) {
    Table table("PPP");
    table.send(0, deal(0, BUY_REQUEST));
    table.send(0, done(0));
    EXPECT_NE(table.send(0, deal(1, TRADE_ACCEPT_REQUEST, 700)), Relayed);
    table.send(1, deal(1, TRADE_REQUEST, 700));
    EXPECT_NE(table.send(1, deal(1, TRADE_ACCEPT_REQUEST, 700)), Relayed);
    EXPECT_NE(table.send(0, deal(1, TRADE_ACCEPT_REQUEST, 9000)), Relayed);
    EXPECT_NE(table.send(1, deal(1, VIRTUAL_TRADE_REQUEST, 0)), Relayed);
    EXPECT_EQ(table.send(0, deal(1, TRADE_ACCEPT_REQUEST, 700)), Relayed);
    EXPECT_NE(table.send(0, deal(1, TRADE_ACCEPT_REQUEST, 700)), Relayed);
    EXPECT_EQ(table.last().state.score, (List{kStart - kFirstPrice + 700, kStart - 700, kStart}));
}

TEST(Trades, TheCityOfSomeoneWhoIsAwayIsNotSold) {
    Table table("PP");
    table.send(0, deal(0, BUY_REQUEST));
    table.send(0, done(0));
    table.send(1, deal(1, TRADE_REQUEST, 3 * kFirstPrice));
    table.marker(0, BACKGROUND_MARKER);
    EXPECT_EQ(table.last().turnData->kind, TRADE_DENY_REQUEST);
    EXPECT_EQ(ownerOfFirstCity(table), 0);
}

TEST(Trades, AnOfferDoesNotWaitForSomeoneWhoHasMissedIt) {
    Table table("PP");
    table.send(0, deal(0, BUY_REQUEST));
    table.send(0, done(0));
    table.send(1, walk(1, 1, 1));
    table.send(1, deal(1, RENT_REQUEST));
    table.send(1, deal(1, TRADE_REQUEST, 700));
    table.marker(1, BACKGROUND_MARKER);
    table.game.disconnect(0);
    table.game.reconnect(0);
    EXPECT_EQ(table.last().turnData.value().kind, DONE_REQUEST);
}

TEST(Echoes, OnlyTheRelaysFirstCountsAndItMaySteerTheRoll) {
    Table table("PCP");
    table.send(0, done(0));
    Move echo = Table::moveOf(table.last().turnData.value());
    echo.square = echo.square == 3 ? 4 : 3;
    EXPECT_EQ(table.send(2, echo), Stale);
    EXPECT_EQ(table.send(0, echo), Relayed);
    EXPECT_EQ(table.send(0, echo), Stale);
    EXPECT_EQ(table.last().state.tokenposition[1], echo.square);
    EXPECT_EQ(table.last().turnData->kind, BUY_REQUEST);
}

TEST(Echoes, ALostOneIsNotWaitedFor) {
    const std::function<void(Table&)> losses[] = {
        [](Table& table) { table.marker(0, BACKGROUND_MARKER); },
        [](Table& table) { table.game.disconnect(0); },
        [](Table& table) { table.game.signOut(0, 0); },
        [](Table& table) { table.game.reportStall(); },
    };
    for (const auto& lose : losses) {
        Table table("PCP");
        table.send(0, done(0));
        const int destination = table.last().turnData->square;
        lose(table);
        EXPECT_EQ(table.last().state.tokenposition[1], destination);
        EXPECT_TRUE(table.last().turnData);
    }
}

TEST(Absence, TheComputerFinishesTheTurnAndThePlayerHasTheNext) {
    Table table("PP");
    table.send(0, walk(0, 3, 3));
    table.marker(0, BACKGROUND_MARKER);
    const Action purchase = table.last().turnData.value();
    EXPECT_EQ(purchase.kind, BUY_REQUEST);
    table.marker(0, FOREGROUND_MARKER);
    EXPECT_EQ(table.send(0, done(0)), Stale);

    table.send(1, Table::moveOf(purchase));
    table.send(1, Table::moveOf(table.last().turnData.value()));
    EXPECT_EQ(table.last().state.appfgplayerindex, (List{-1, -1}));
    table.send(1, done(1));
    EXPECT_FALSE(table.last().turnData);
    EXPECT_EQ(table.send(0, done(0)), Relayed);
}

TEST(Absence, WithEverybodyAwayTheGameRestsUntilSomeoneReturns) {
    Table table("PP");
    table.marker(1, BACKGROUND_MARKER);
    table.marker(0, BACKGROUND_MARKER);
    table.wait(timeout::kBackground - 1s);
    EXPECT_EQ(table.news.size(), 2U);
    table.marker(0, FOREGROUND_MARKER);
    EXPECT_TRUE(table.last().endsTurn());
    EXPECT_EQ(table.send(0, walk(0, 3, 3)), Relayed);
    table.wait(1s);
    EXPECT_EQ(table.game.winner(), 0);
}

TEST(TimeOuts, ABrokenConnectionLosesItsTurnAndLaterItsSeat) {
    Table table("PP");
    table.game.disconnect(0);
    table.wait(timeout::kTakeOver - 1s);
    EXPECT_FALSE(table.last().turnData);
    table.wait(1s);
    EXPECT_TRUE(table.last().turnData);

    table.game.heardFrom(1);
    table.wait(timeout::kRecovery - timeout::kTakeOver - 1s);
    EXPECT_FALSE(table.game.isOver());
    table.wait(1s);
    EXPECT_EQ(table.last().leaver, 0);
    EXPECT_EQ(table.last().reason, WireRequestCode::HEALTH);
}

TEST(TimeOuts, AStalledTurnIsSkippedAndOnlyPingsKeepASeat) {
    Table table("PPP");
    table.wait(timeout::kTurn - 1s);
    EXPECT_TRUE(table.news.empty());
    table.wait(1s);
    EXPECT_EQ(table.last().state.emptyturn, (List{1, 0, 0}));
    EXPECT_EQ(table.turn(), 1);

    table.game.heardFrom(0);
    table.game.heardFrom(2);
    table.wait(timeout::kRecovery - timeout::kTurn);
    EXPECT_EQ(table.last().state.gameplaying_status, (List{1, 0, 1}));
    EXPECT_EQ(table.turn(), 2);
}

TEST(TimeOuts, TheTimeThatAGameRestedIsNotHeldAgainstWhoeverReturns) {
    Table table("PP");
    table.game.disconnect(1);
    table.game.disconnect(0);
    table.wait(timeout::kTurn);
    table.game.reconnect(0);
    table.wait(1s);
    EXPECT_EQ(table.send(0, walk(0, 3, 3)), Relayed);
}

TEST(TimeOuts, SomeoneAloneWithComputersMayPause) {
    Table table("PC");
    table.wait(timeout::kBackground - 1s);
    EXPECT_TRUE(table.news.empty());
    table.wait(1s);
    EXPECT_TRUE(table.game.isOver());
}

TEST(SignOuts, OnlyTheLastPersonDismissesComputersAndWinsNothingByIt) {
    Table table("PPC");
    EXPECT_FALSE(table.game.signOut(0, 2));
    EXPECT_FALSE(table.game.signOut(0, 1));
    EXPECT_TRUE(table.game.signOut(1, 1));
    EXPECT_TRUE(table.game.signOut(0, 2));
    EXPECT_TRUE(table.game.isOver());
    EXPECT_FALSE(table.game.winner());
}

TEST(SignOuts, ABankruptStandInLeavesBeforeTheRelayThatHasBeatenIt) {
    Table table("PP");
    const Move club{.square = rulebook::kClubSquare, .type = TAX_REQUEST};
    while (table.game.state().score[0] >= 0) table.send(0, club);
    table.marker(0, BACKGROUND_MARKER);
    EXPECT_EQ(table.last().turnData->kind, GIVE_UP_REQUEST);
    table.game.signOut(1, 1);
    EXPECT_EQ(table.news[table.news.size() - 2].leaver, 0);
}

}  // namespace
}  // namespace server
