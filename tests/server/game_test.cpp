#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>

#include "rulebook/holdings.h"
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
/// A city that a roll of 3 reaches from the start.
constexpr int kCity = 3;
const int kPrice = Table::board()[kCity].price;

Move done(int seat, int diceSum = wire::kUnused) {
    return {.seat = seat, .type = DONE_REQUEST, .diceSum = diceSum};
}

/// A roll, or a card's walk, from wherever the token stands to `to`.
/// The dice add up to a roll; a card's walk has none.
Move walk(int seat, int steps, int to) {
    const bool byCard = steps > 12;
    const int die1 = byCard ? wire::kUnused : std::clamp(steps - 1, 1, 6);
    return {.die1 = die1,
            .die2 = byCard ? wire::kUnused : steps - die1,
            .seat = seat,
            .square = to,
            .type = SETPOSITION_REQUEST,
            .diceSum = steps,
            .spare = to};
}

/// A move about a square, by default the city that a roll of 3 reaches.
Move deal(int seat, wire::MoveRequestType type, int amount = 0, int bidIndex = wire::kUnused,
          int square = kCity) {
    return {.seat = seat,
            .square = square,
            .type = type,
            .amount = {.value = amount},
            .bidIndex = bidIndex};
}

Move drawCard(int seat, int square, int total) {
    return {.seat = seat, .square = square, .type = TAX_REQUEST, .diceSum = total};
}

Move prisonRoll(int die1, int die2) {
    return {.die1 = die1,
            .die2 = die2,
            .square = rulebook::kPrisonSquare,
            .type = PRISON_ROLL_REQUEST,
            .diceSum = die1 + die2};
}

const Move kPayPrisonFee{.square = rulebook::kPrisonSquare, .type = PRISON_PAY_REQUEST};

wire::CityRecord recordOf(const Table& table, int square) {
    for (const wire::CityRecord& city : table.game.state().cities) {
        if (city.city == square) return city;
    }
    return {};
}

int ownerOfTheCity(const Table& table) {
    return recordOf(table, kCity).owner;
}

/// Lets the turn's countdown run out, with everybody still there.
void letTimeRunOut(Table& table, Time span = Countdowns::kTurn) {
    for (int seat = 0; seat < table.game.roster().size(); ++seat) table.game.heardFrom(seat);
    table.wait(span);
}

/// Rolls onto a city that asks nothing of the seat, and ends the turn.
void playQuietTurn(Table& table, int seat) {
    const int from = table.game.state().tokenposition[seat];
    for (int steps = 2; steps <= 12; ++steps) {
        const int to = rulebook::checkIfPositionIsGreater35(from + steps);
        if (!rulebook::isProperty(to) || recordOf(table, to).owner != rulebook::kNobody) continue;
        ASSERT_EQ(table.send(seat, walk(seat, steps, to)), Relayed);
        ASSERT_EQ(table.send(seat, done(seat)), Relayed);
        return;
    }
    FAIL() << "no free city within a roll of " << from;
}

/// Echoes the computer's actions as a sound relay would, seat 0 answering its offers and leaving
/// its auctions, until the turn has passed.
void echoComputersTurn(Table& table) {
    const int seat = table.turn();
    for (int step = 0; step < 40 && table.turn() == seat && table.last().turnData; ++step) {
        const Action action = *table.last().turnData;
        if (action.kind == TRADE_REQUEST) {
            table.send(0, deal(action.seat, TRADE_DENY_REQUEST, action.amount, wire::kUnused,
                               action.square));
        } else if (action.kind == AUCTION_REQUEST) {
            table.send(0, deal(action.seat, BID_QUIT_REQUEST, 0, 1, action.square));
            table.send(0, deal(action.seat, FOLD_REQUEST, 0, wire::kUnused, action.square));
        } else if (table.send(0, table.echoOf(action)) != Relayed) {
            return;
        }
    }
}

Table::SetUp placed(std::vector<int> squares) {
    return [squares](rulebook::GameState& game) {
        for (int seat = 0; seat < std::ssize(squares); ++seat)
            game.players[seat].token.currentPosition = squares[seat];
    };
}

/// Seat 0 owns a city that it may mortgage, seats 1 and 2 cities that ask rent.
constexpr int kOwnCity = 10, kOthersCity = 4, kThirdsCity = 12, kFreeCity = 11;

/// A moment of seat 0's turn, with how it came about.
struct Moment {
    const char* name;
    int square = 0;
    int money = kStart;
    std::vector<Move> moves;
    /// The total of the turn's roll, by which a card is picked.
    int total = 0;
};

/// A move that may come at that moment, from seat `from`.
struct Probe {
    const char* name;
    int from;
    std::function<Move(int square, int total)> move;
};

/// The last notice relays a move of seat 0 with the server's figures, whatever its sender wrote:
/// every seat's money after it, and the sum that the rules moved or the money that the seat holds.
void expectTheServersFigures(const Table& table, const std::vector<int>& before) {
    const std::vector<int>& after = table.last().state.score;
    const Move& relayed = table.last().move.value();
    SCOPED_TRACE(wire::encodeMove(relayed));
    EXPECT_EQ(relayed.allMoney, after);
    const int change = std::abs(after[0] - before[0]);
    switch (relayed.type) {
        case TRADE_REQUEST:
        case FOLD_REQUEST: break;
        case BID_REQUEST:
            EXPECT_EQ(relayed.propertyCount, table.game.auction().value().bidder());
            EXPECT_EQ(relayed.nextBidIndex, table.game.auction()->bidTurnIndex());
            break;
        // None of the squares tried sends the token on.
        case RENT_REQUEST:
        case TAX_REQUEST:
        case PRISON_PAY_REQUEST: EXPECT_EQ(relayed.amount.value, change); break;
        default: EXPECT_EQ(relayed.amount.value, after[0]);
    }
}

/// At each moment of a turn, each kind of move is either what the rules allow, with the money that
/// they move, or refused with nothing changed.
TEST(Referee, AllowsAtEachMomentOfATurnExactlyWhatTheRulesDo) {
    const rulebook::Cities board = Table::board();
    const int mortgage = board[kOwnCity].mortgage_value;
    const int rent = rulebook::rentOf(board, kOthersCity);
    const Move roll3 = walk(0, 3, 3);
    const Move bid0 = deal(0, BID_REQUEST, 200, 0);

    const Moment moments[] = {
        {"before the roll"},
        {"on a free city", 0, kStart, {roll3}, 3},
        {"owing rent", 1, kStart, {walk(0, 3, kOthersCity)}, 3},
        {"on a tax square", 2, kStart, {walk(0, 3, 5)}, 3},
        {"having paid the tax", 2, kStart, {walk(0, 3, 5), drawCard(0, 5, 3)}, 3},
        {"having paid the rent",
         1,
         kStart,
         {walk(0, 3, kOthersCity), deal(0, RENT_REQUEST, 0, -1, kOthersCity)},
         3},
        {"on a card square", 0, kStart, {walk(0, 7, 7)}, 7},
        {"settled", 0, kStart, {roll3, deal(0, BUY_REQUEST)}, 3},
        {"in its auction", 0, kStart, {roll3, deal(0, AUCTION_REQUEST, 0, 200), bid0}, 3},
        {"in debt",
         rulebook::kClubSquare - 3,
         500,
         {walk(0, 3, rulebook::kClubSquare),
          {.square = rulebook::kClubSquare, .type = TAX_REQUEST}},
         3},
        {"just sent to prison", 0, kStart, {walk(0, 9, 9)}, 9},
        {"held in prison", rulebook::kPrisonSquare},
    };
    const Probe probes[] = {
        {"a roll", 0,
         [](int at, int) { return walk(0, 3, rulebook::checkIfPositionIsGreater35(at + 3)); }},
        {"a roll no dice give", 0,
         [](int at, int) { return walk(0, 14, rulebook::checkIfPositionIsGreater35(at + 14)); }},
        {"a roll whose dice miss its total", 0,
         [](int at, int) {
             Move roll = walk(0, 3, rulebook::checkIfPositionIsGreater35(at + 3));
             roll.die2 = 2;
             return roll;
         }},
        {"a purchase here", 0, [](int at, int) { return deal(0, BUY_REQUEST, 0, -1, at); }},
        {"a purchase elsewhere", 0,
         [](int, int) { return deal(0, BUY_REQUEST, 0, -1, kFreeCity); }},
        {"an auction here", 0, [](int at, int) { return deal(0, AUCTION_REQUEST, 0, 200, at); }},
        {"an auction elsewhere", 0,
         [](int, int) { return deal(0, AUCTION_REQUEST, 0, 200, kFreeCity); }},
        {"the rent here", 0, [](int at, int) { return deal(0, RENT_REQUEST, 0, -1, at); }},
        {"a rent elsewhere", 0, [](int, int) { return deal(0, RENT_REQUEST, 0, -1, kThirdsCity); }},
        {"the square here", 0, [](int at, int total) { return drawCard(0, at, total); }},
        {"the square here by another total", 0,
         [](int at, int total) { return drawCard(0, at, total + 1); }},
        {"a card elsewhere", 0, [](int, int) { return drawCard(0, 20, 11); }},
        {"a tax elsewhere", 0, [](int, int) { return drawCard(0, 24, 0); }},
        {"the prison's fee", 0, [](int, int) { return kPayPrisonFee; }},
        {"a prison roll", 0, [](int, int) { return prisonRoll(3, 3); }},
        {"Done", 0, [](int, int) { return done(0); }},
        {"a mortgage", 0, [](int, int) { return deal(0, MORTGAGE_REQUEST, 0, -1, kOwnCity); }},
        {"an offer", 0, [](int, int) { return deal(0, TRADE_REQUEST, 700, -1, kOthersCity); }},
        {"an offer for a free city", 0,
         [](int, int) { return deal(0, TRADE_REQUEST, 700, -1, kFreeCity); }},
        {"an acceptance of no offer", 1,
         [](int, int) { return deal(0, TRADE_ACCEPT_REQUEST, 700, -1, kOthersCity); }},
        {"a trade between computers", 0,
         [](int, int) { return deal(0, VIRTUAL_TRADE_REQUEST, 0, -1, kOthersCity); }},
        {"the bidder's bid", 1, [](int, int) { return deal(0, BID_REQUEST, 300, 1); }},
        {"a bid out of turn", 2, [](int, int) { return deal(0, BID_REQUEST, 300, 2); }},
        {"a fold of another bidder", 2, [](int, int) { return deal(0, FOLD_REQUEST, 0, 0); }},
        {"a fold of the relay", 0, [](int, int) { return deal(0, FOLD_REQUEST, 0, 0); }},
        {"a move of another seat", 1, [](int, int) { return walk(1, 3, 3); }},
    };
    using Money = std::array<int, 3>;
    // What each moment allows, with the change of every seat's money; all else is refused.
    const std::map<std::pair<std::string_view, std::string_view>, Money> allowed = {
        {{"before the roll", "a roll"}, {}},
        {{"on a free city", "a purchase here"}, {-kPrice, 0, 0}},
        {{"on a free city", "an auction here"}, {}},
        {{"on a free city", "Done"}, {}},
        {{"owing rent", "the rent here"}, {-rent, rent, 0}},
        {{"on a tax square", "the square here"}, {-500, 0, 0}},
        {{"on a tax square", "the square here by another total"}, {-500, 0, 0}},
        {{"on a card square", "the square here"}, {2000, 0, 0}},
        {{"settled", "Done"}, {}},
        {{"having paid the tax", "Done"}, {}},
        {{"having paid the rent", "Done"}, {}},
        {{"in its auction", "the bidder's bid"}, {}},
        {{"just sent to prison", "the prison's fee"}, {-rulebook::kPrisonFee, 0, 0}},
        {{"just sent to prison", "a prison roll"}, {}},
        // The computer pays the fee as the prison square's effect.
        {{"just sent to prison", "the square here"}, {-rulebook::kPrisonFee, 0, 0}},
        {{"just sent to prison", "the square here by another total"},
         {-rulebook::kPrisonFee, 0, 0}},
        {{"held in prison", "the square here"}, {-rulebook::kPrisonFee, 0, 0}},
        {{"held in prison", "the square here by another total"}, {-rulebook::kPrisonFee, 0, 0}},
        {{"held in prison", "the prison's fee"}, {-rulebook::kPrisonFee, 0, 0}},
        {{"held in prison", "a prison roll"}, {}},
        {{"held in prison", "Done"}, {}},
    };
    const auto isAllowed = [&](const Moment& moment, const Probe& probe) -> std::optional<Money> {
        if (const auto found = allowed.find({moment.name, probe.name}); found != allowed.end())
            return found->second;
        // A mortgage raises money whenever no auction is open, and an offer asks for a city
        // with money that the seat has.
        const std::string_view at = moment.name;
        if (at == "in its auction") return std::nullopt;
        if (std::string_view(probe.name) == "a mortgage") return Money{mortgage, 0, 0};
        if (std::string_view(probe.name) == "an offer" && at != "in debt") return Money{};
        return std::nullopt;
    };

    for (const Moment& moment : moments) {
        for (const Probe& probe : probes) {
            SCOPED_TRACE(std::string(probe.name) + " " + moment.name);
            Table table("PPP", 1, [&](rulebook::GameState& game) {
                game.players[0].token.currentPosition = moment.square;
                ASSERT_TRUE(rulebook::buy(game, 0, kOwnCity));
                ASSERT_TRUE(rulebook::buy(game, 1, kOthersCity));
                ASSERT_TRUE(rulebook::buy(game, 2, kThirdsCity));
                game.players[0].money = moment.money;
                game.players[1].money = game.players[2].money = kStart;
            });
            for (const Move& move : moment.moves) ASSERT_EQ(table.send(0, move), Relayed);
            const int at = table.game.state().tokenposition[0];
            const std::vector<int> before = table.game.state().score;

            const auto expected = isAllowed(moment, probe);
            const Verdict verdict = table.send(probe.from, probe.move(at, moment.total));
            EXPECT_EQ(verdict == Relayed, expected.has_value());
            const Money change = expected.value_or(Money{});
            const std::vector<int> after = table.game.state().score;
            for (int seat = 0; seat < 3; ++seat)
                EXPECT_EQ(after[seat] - before[seat], change[seat]);
            if (verdict == Relayed) expectTheServersFigures(table, before);
        }
    }
}

TEST(Moves, ACardMoveOfTwentySquaresCountsAndAMarkerDoesNot) {
    // The chance card for a total of 12 sends the token 20 squares on, to the rest house.
    Table table("PP", 1, placed({31}));
    EXPECT_EQ(table.send(0, walk(0, 12, 7)), Relayed);
    EXPECT_EQ(table.send(0, drawCard(0, 7, 12)), Relayed);
    EXPECT_EQ(table.send(0, walk(0, 20, 27)), Relayed);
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
    EXPECT_EQ(table.send(0, prisonRoll(2, 3)), Relayed);
    EXPECT_EQ(table.turn(), 1);
    table.send(1, walk(1, 3, 3));
    table.send(1, done(1));

    table.marker(0, BACKGROUND_MARKER);
    EXPECT_EQ(table.last().turnData->kind, TAX_REQUEST);
    EXPECT_EQ(table.game.state().score[0], kStart - rulebook::kPrisonFee);

    // The fee settles the stay, so the seat rolls on its next turn.
    table.send(1, table.echoOf(table.last().turnData.value()));
    table.send(1, table.echoOf(table.last().turnData.value()));
    table.send(1, walk(1, 3, 6));
    table.send(1, done(1));
    EXPECT_EQ(table.last().turnData->kind, SETPOSITION_REQUEST);
    EXPECT_EQ(table.game.state().score[0], kStart - rulebook::kPrisonFee);
}

TEST(Moves, APrisonerRollsInPrisonOnceAndWalksByTheFreeingTotal) {
    Table table("PP");
    table.send(0, walk(0, 9, 9));
    ASSERT_EQ(table.send(0, prisonRoll(3, 3)), Relayed);
    EXPECT_EQ(table.send(0, prisonRoll(2, 3)), Refused);
    EXPECT_EQ(table.send(0, prisonRoll(3, 3)), Refused);
    EXPECT_EQ(table.send(0, walk(0, 5, 14)), Refused);
    EXPECT_EQ(table.send(0, walk(0, 6, 15)), Relayed);
}

TEST(Moves, APrisonerWhoFailedTheRollMovesOnlyByTheFreeingTotal) {
    Table table("PP");
    table.send(0, walk(0, 9, 9));
    EXPECT_EQ(table.send(0, prisonRoll(2, 3)), Relayed);
    table.send(1, walk(1, 3, 3));
    table.send(1, done(1));
    EXPECT_EQ(table.send(0, walk(0, 5, 14)), Refused);
    EXPECT_EQ(table.send(0, walk(0, 6, 15)), Relayed);
    EXPECT_EQ(table.send(1, prisonRoll(3, 3)), Refused);
    EXPECT_EQ(table.send(0, prisonRoll(3, 3)), Refused);
}

/// The apps keep a seat in prison until it pays or rolls the freeing total, whether its last turn
/// there ended with a failed roll or ran out.
TEST(Moves, APrisonerStaysOneWhenItsTurnInPrisonRunsOut) {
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
            EXPECT_EQ(table.send(0, kPayPrisonFee), Relayed);
            EXPECT_EQ(table.game.state().score[0], kStart - rulebook::kPrisonFee);
            EXPECT_EQ(table.send(0, walk(0, 6, 15)), Refused);
            EXPECT_EQ(table.send(0, done(0)), Relayed);
        } else {
            EXPECT_EQ(table.send(0, prisonRoll(5, 3)), Relayed);
            EXPECT_EQ(table.turn(), 1);
        }
    }
}

/// A fee pays for one stay. A seat that paid, walked out and is sent back is held again, also
/// when it lets that turn run out.
/// A roll that the dice would end on a city out of the game is steered past it: the unsteered
/// landing, which asks nothing, is no roll of the rules. Only a city that left during the turn
/// may be reached, by an app that rolled before it heard.
TEST(Moves, ARollOntoACityOutOfTheGameIsSteered) {
    constexpr int kGone = 4;
    Table table("PP", 1, [](rulebook::GameState& game) {
        game.cities[kGone].availability_status = rulebook::CityAvailability::NotAvailable;
    });
    rulebook::Cities cities = Table::board();
    cities[kGone].availability_status = rulebook::CityAvailability::NotAvailable;
    const int steered = rulebook::getNextUnavailableCityIndex(cities, 0);
    ASSERT_NE(steered, kGone);
    EXPECT_EQ(table.send(0, walk(0, kGone, kGone)), Refused);
    EXPECT_EQ(table.send(0, walk(0, steered, steered)), Relayed);
    EXPECT_EQ(table.last().state.tokenposition[0], steered);

    Table late("PPP", 1, [](rulebook::GameState& game) { rulebook::buy(game, 2, kGone); });
    late.game.signOut(2, 2);
    EXPECT_EQ(late.send(0, walk(0, kGone, kGone)), Relayed);
}

TEST(Moves, AFeePaidForOneStayDoesNotSettleTheNext) {
    Table table("PP", 1, placed({rulebook::kPrisonSquare, 2}));
    ASSERT_EQ(table.send(0, kPayPrisonFee), Relayed);
    ASSERT_EQ(table.send(0, done(0)), Relayed);
    playQuietTurn(table, 1);
    ASSERT_EQ(table.send(0, walk(0, 4, 13)), Relayed);
    ASSERT_EQ(table.send(0, done(0)), Relayed);
    playQuietTurn(table, 1);

    // The community chest's card for a 3 sends the token to prison.
    ASSERT_EQ(table.send(0, walk(0, 3, 16)), Relayed);
    ASSERT_EQ(table.send(0, drawCard(0, 16, 3)), Relayed);
    ASSERT_EQ(table.send(0, walk(0, 29, rulebook::kPrisonSquare)), Relayed);
    letTimeRunOut(table);
    ASSERT_EQ(table.send(1, done(0, wire::kTimeOutMarker)), Relayed);
    playQuietTurn(table, 1);
    ASSERT_EQ(table.turn(), 0);
    EXPECT_EQ(table.last().state.prisonsettled[0], 0);
    EXPECT_EQ(table.send(0, walk(0, 5, 14)), Refused);
    EXPECT_EQ(table.send(0, prisonRoll(2, 3)), Relayed);
    EXPECT_EQ(table.turn(), 1);
}

/// The apps take the sum of a rent, a redemption, a building or a sale from the move that they are
/// relayed, so they hear what the rules charged, whatever the sender's app wrote.
TEST(Moves, TheRelayedSumOfADealIsWhatTheRulesCharged) {
    Table table("PP");
    table.send(0, walk(0, 3, kCity));
    table.send(0, deal(0, BUY_REQUEST));
    ASSERT_EQ(table.send(0, deal(0, MORTGAGE_REQUEST)), Relayed);
    const auto paid = [&](int seat, const Move& move) {
        const int before = table.game.state().score[seat];
        EXPECT_EQ(table.send(seat, move), Relayed);
        return before - table.game.state().score[seat];
    };
    const int price = paid(0, deal(0, REDEEM_REQUEST, 1));
    EXPECT_GT(price, 1);
    EXPECT_EQ(table.last().move->amount.value, price);
    table.send(0, done(0));
    table.send(1, walk(1, 3, kCity));
    const int rent = paid(1, deal(1, RENT_REQUEST, 5));
    EXPECT_GT(rent, 5);
    EXPECT_EQ(table.last().move->amount.value, rent);
}

TEST(Turns, RentIsOwedBeforeDoneAndARunOutTurnPaysItToo) {
    const int rent = rulebook::rentOf(Table::board(), kCity);
    for (const bool waits : {false, true}) {
        Table table("PP");
        table.send(0, walk(0, 3, kCity));
        table.send(0, deal(0, BUY_REQUEST));
        table.send(0, done(0));
        table.send(1, walk(1, 3, kCity));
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
        EXPECT_EQ(table.last().state.score, (List{kStart - kPrice + rent, kStart - rent}));
    }
}

/// A turn that runs out pays what its landing owes, and a seat that cannot pay leaves.
TEST(Turns, ARunOutTurnSettlesItsLandingAndNoSeatPlaysOnInDebt) {
    const struct {
        const char* name;
        int square, money;
        Move roll;
        int change, endsOn;
        bool leaves;
    } cases[] = {
        {"a tax", 2, kStart, walk(0, 3, 5), -500, 5, false},
        // The chance card for a total of 9 sends the token to the first city, and both walks
        // pass the start.
        {"a card and its walk", 34, kStart, walk(0, 9, 7), 2 * rulebook::kStartBonus, 1, false},
        {"a debt", 15, 500, walk(0, 3, rulebook::kClubSquare), -1000, 18, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Table table("PPP", 1, [&](rulebook::GameState& game) {
            game.players[0].token.currentPosition = test.square;
            game.players[0].money = test.money;
        });
        ASSERT_EQ(table.send(0, test.roll), Relayed);
        letTimeRunOut(table);
        EXPECT_EQ(table.send(1, done(0, wire::kTimeOutMarker)), Relayed);
        EXPECT_EQ(table.turn(), 1);
        EXPECT_EQ(table.game.roster().hasLeft(0), test.leaves);
        EXPECT_EQ(table.game.state().tokenposition[0], test.endsOn);
        if (!test.leaves) {
            EXPECT_EQ(table.game.state().score[0], test.money + test.change);
        }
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
    table.send(0, walk(0, 3, kCity));
    table.send(0, deal(0, AUCTION_REQUEST, 0, 200));
    letTimeRunOut(table, Countdowns::kBid - Countdowns::kMargin - 1s);
    EXPECT_EQ(table.send(1, done(0, wire::kTimeOutMarker)), Stale);
    table.send(0, deal(0, BID_REQUEST, 200, 0));
    letTimeRunOut(table, Countdowns::kBid - Countdowns::kMargin - 1s);
    EXPECT_EQ(table.send(1, {.type = TURN_TIMEOUT_REQUEST}), Stale);
    table.send(1, deal(0, BID_QUIT_REQUEST, 300, 1));
    table.send(2, deal(0, BID_QUIT_REQUEST, 300, 2));
    table.send(0, deal(0, FOLD_REQUEST, 0));
    EXPECT_EQ(ownerOfTheCity(table), 0);

    letTimeRunOut(table, Countdowns::kTurn - Countdowns::kMargin - 31s);
    EXPECT_EQ(table.send(1, done(0, wire::kTimeOutMarker)), Stale);
    letTimeRunOut(table, 1s);
    EXPECT_EQ(table.send(1, done(0, wire::kTimeOutMarker)), Relayed);

    // A bidder whose countdown has run out drops out, and the turn goes on.
    table.send(1, walk(1, 4, 4));
    table.send(1, deal(1, AUCTION_REQUEST, 0, 200, 4));
    table.send(1, deal(1, BID_REQUEST, 250, 0, 4));
    for (const int quitter : {2, 0}) {
        letTimeRunOut(table, Countdowns::kBid);
        EXPECT_EQ(table.send(quitter, done(1, wire::kTimeOutMarker)), Relayed);
        EXPECT_EQ(table.last().move->type, quitter == 2 ? BID_QUIT_REQUEST : FOLD_REQUEST);
    }
    EXPECT_EQ(table.turn(), 1);
    EXPECT_EQ(table.game.state().score[1], kStart - 250);
    EXPECT_EQ(table.game.state().emptyturn, (List{1, 0, 0}));
}

TEST(Turns, FiveSkipsInARowCostTheSeatAndTwentyWhenNobodyIsKeptWaiting) {
    for (const auto& [seats, limit] : {std::pair{"PP", 5}, {"PC", 20}}) {
        Table table(seats);
        const auto skip = [&] {
            letTimeRunOut(table);
            table.send(0, done(0, wire::kTimeOutMarker));
            seats[1] == 'P' ? playQuietTurn(table, 1) : echoComputersTurn(table);
        };
        for (int skips = 1; skips < limit; ++skips) skip();
        EXPECT_EQ(table.last().state.emptyturn[0], limit - 1) << seats;

        // A turn that the seat ends by itself starts the count again.
        playQuietTurn(table, 0);
        EXPECT_EQ(table.last().state.emptyturn[0], 0) << seats;
        seats[1] == 'P' ? playQuietTurn(table, 1) : echoComputersTurn(table);
        for (int skips = 1; skips < limit; ++skips) skip();
        ASSERT_FALSE(table.game.isOver()) << seats;
        letTimeRunOut(table);
        table.send(0, done(0, wire::kTimeOutMarker));
        EXPECT_EQ(table.last().leaver, 0) << seats;
    }
}

/// However many steps its turn has taken, a computer raises what it owes before the turn ends.
TEST(Computers, PayOffADebtBeforeTheirTurnCanEnd) {
    const std::vector<Profile> players{{.id = "0"}, {.id = "1", .colour = 1, .isComputer = true}};
    rulebook::GameState game = newGame(Table::board(), players);
    ASSERT_TRUE(rulebook::buy(game, 1, kOwnCity));
    game.players[1].money = -100;
    Referee referee(game);
    referee.beginTurn(1);
    ManualClock clock;
    const Roster roster(players, clock);
    ComputerPlayer computer(referee, roster, 1);
    for (int step = 1; step <= 12; ++step) {
        EXPECT_EQ(computer.nextStep().kind, MORTGAGE_REQUEST) << "step " << step;
    }
}

TEST(Auctions, TheRecordedBidWinsWhateverTheFoldSaysAndIsPaidOnce) {
    Table table("PPP");
    table.send(0, walk(0, 3, kCity));
    table.send(0, deal(0, AUCTION_REQUEST, 0, 200));
    EXPECT_EQ(table.send(0, deal(0, BID_REQUEST, 199, 0)), Refused);
    table.send(0, deal(0, BID_REQUEST, 200, 0));
    EXPECT_NE(table.send(2, deal(0, BID_REQUEST, 900, 1)), Relayed);
    EXPECT_NE(table.send(2, deal(0, FOLD_REQUEST, 2)), Relayed);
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
        table.send(0, walk(0, 3, kCity));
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
        const wire::CityRecord city = recordOf(table, kCity);
        EXPECT_EQ(std::pair(city.owner, city.availability), std::pair(winner, availability));
        List scores(3, kStart);
        scores[winner] -= price;
        EXPECT_EQ(table.last().state.score, scores);
    }
}

/// Seat 0 leaves during its own auction. The others bid on, and its bid buys only if they fold; the
/// turn passes once the auction is over.
TEST(Auctions, AnAuctionOutlivesItsOpener) {
    const struct {
        const char* name;
        int secondBid;
        int winner, price, availability;
    } cases[] = {
        {"another bids on", 300, 1, 300, 1},
        {"the others fold", 0, 0, 200, 3},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Table table("PPP");
        table.send(0, walk(0, 3, kCity));
        table.send(0, deal(0, AUCTION_REQUEST, 0, 200));
        table.send(0, deal(0, BID_REQUEST, 200, 0));
        table.game.signOut(0, 0);
        EXPECT_EQ(table.turn(), 0);
        if (test.secondBid > 0) {
            EXPECT_EQ(table.send(1, deal(0, BID_REQUEST, test.secondBid, 1)), Relayed);
        } else {
            EXPECT_EQ(table.send(1, deal(0, BID_QUIT_REQUEST, 300, 1)), Relayed);
        }
        EXPECT_EQ(table.send(2, deal(0, BID_QUIT_REQUEST, 400, 2)), Relayed);
        EXPECT_EQ(table.send(1, deal(0, FOLD_REQUEST, 0)), Relayed);
        EXPECT_EQ(table.turn(), 1);
        const wire::CityRecord city = recordOf(table, kCity);
        EXPECT_EQ(std::pair(city.owner, city.availability),
                  std::pair(test.winner, test.availability));
        EXPECT_EQ(table.game.state().score[test.winner], kStart - test.price);
    }
}

TEST(Auctions, ComputersDoNotBidEachOtherIntoRuin) {
    Table table("PCC");
    table.send(0, walk(0, 3, kCity));
    table.send(0, deal(0, AUCTION_REQUEST, 0, 200));
    table.send(0, deal(0, BID_QUIT_REQUEST, 200, 0));
    while (table.last().turnData && table.last().turnData->kind == BID_REQUEST) {
        ASSERT_EQ(table.send(0, table.echoOf(*table.last().turnData)), Relayed);
    }
    table.send(0, deal(0, FOLD_REQUEST));
    EXPECT_GT(table.last().move->die1, kPrice);
    EXPECT_LT(table.last().move->die1, 2 * kPrice);
}

TEST(Auctions, WithoutABidNothingIsSold) {
    Table table("PP");
    table.send(0, walk(0, 3, kCity));
    table.send(0, deal(0, AUCTION_REQUEST, 0, 200));
    table.send(0, deal(0, FOLD_REQUEST, 0));
    EXPECT_EQ(table.last().move->amount.value, rulebook::kNobody);
    EXPECT_EQ(ownerOfTheCity(table), rulebook::kNobody);
}

/// An app names the least first bid, which it draws from 100 to 500, or from 1 to 5 when that draw
/// is above the opener's money.
TEST(Auctions, TheLeastFirstBidIsOneThatTheDrawCanGive) {
    const struct {
        int money, minimum;
        bool allowed;
    } cases[] = {{kStart, 100, true},  {kStart, 500, true}, {kStart, 99, false},
                 {kStart, 501, false}, {kStart, 5, false},  {kStart, -1, false},
                 {300, 300, true},     {300, 301, false},   {300, 5, true},
                 {300, 1, true},       {300, 6, false},     {499, 3, true},
                 {3, 4, true},         {3, 0, false},       {500, 3, false}};
    for (const auto& [money, minimum, allowed] : cases) {
        Table table("PP", 1, [money](rulebook::GameState& game) { game.players[0].money = money; });
        table.send(0, walk(0, 3, kCity));
        EXPECT_EQ(table.send(0, deal(0, AUCTION_REQUEST, 0, minimum)), allowed ? Relayed : Refused)
            << money << " " << minimum;
    }
}

/// When a bidder's time runs out before the opener has bid, the auction ends unsold along with
/// the turn, whoever else has bid; after the opener's bid the bidder is only out.
TEST(Auctions, ATimeOutEndsTheAuctionUnsoldOnlyBeforeTheOpenersBid) {
    for (const bool openerBids : {false, true}) {
        SCOPED_TRACE(openerBids ? "the opener bid" : "the opener could not pay");
        Table table("PPP");
        table.send(0, walk(0, 3, kCity));
        table.send(0, deal(0, AUCTION_REQUEST, 0, 200));
        ASSERT_EQ(table.send(0, deal(0, BID_REQUEST, openerBids ? 200 : kStart + 1, 0)), Relayed);
        ASSERT_EQ(table.send(1, deal(0, BID_REQUEST, 300, 1)), Relayed);
        letTimeRunOut(table, Countdowns::kBid);
        ASSERT_EQ(table.send(2, done(0, wire::kTimeOutMarker)), Relayed);
        if (openerBids) {
            EXPECT_EQ(table.turn(), 0);
            EXPECT_EQ(table.send(0, deal(0, BID_QUIT_REQUEST, 400, 0)), Relayed);
            EXPECT_EQ(table.send(0, deal(0, FOLD_REQUEST, 0)), Relayed);
            EXPECT_EQ(ownerOfTheCity(table), 1);
        } else {
            EXPECT_EQ(table.turn(), 1);
            EXPECT_EQ(ownerOfTheCity(table), rulebook::kNobody);
            EXPECT_EQ(table.last().state.score, (List{kStart, kStart, kStart}));
        }
    }
}

/// Seat 1, whose bid it is, goes away, and the server plays its bid; unless its time has run out
/// by then, as every app has counted it, which would take a bid as too late. A seat that leaves
/// passes the bid on, and the next bidder's time has only begun.
TEST(Auctions, ABidderTakenOverAfterItsTimeRanOutIsOut) {
    const struct {
        const char* name;
        const char* seats;
        Time silence;
        bool leaves;
        int bidder;
        wire::MoveRequestType kind;
    } cases[] = {
        {"in time", "PP", Countdowns::kBid - Countdowns::kMargin - 1s, false, 1, BID_REQUEST},
        {"too late", "PP", Countdowns::kBid + 8s, false, 1, BID_QUIT_REQUEST},
        {"after a departure", "PPC", Countdowns::kBid + 8s, true, 2, BID_REQUEST},
    };
    for (const auto& [name, seats, silence, leaves, bidder, kind] : cases) {
        SCOPED_TRACE(name);
        Table table(seats);
        table.send(0, walk(0, 3, kCity));
        table.send(0, deal(0, AUCTION_REQUEST, 0, 200));
        table.send(0, deal(0, BID_REQUEST, 200, 0));
        letTimeRunOut(table, silence);
        if (leaves) {
            table.game.signOut(1, 1);
        } else {
            ASSERT_EQ(table.marker(1, FOREGROUND_MARKER), Relayed);
        }
        ASSERT_TRUE(table.last().turnData);
        EXPECT_EQ(table.last().turnData->kind, kind);
        EXPECT_EQ(table.last().turnData->index, bidder);
        if (kind != BID_QUIT_REQUEST) continue;
        EXPECT_EQ(table.send(0, deal(0, FOLD_REQUEST, 0)), Relayed);
        EXPECT_EQ(ownerOfTheCity(table), 0);
        EXPECT_EQ(table.last().state.score, (List{kStart - 200, kStart}));
    }
}

/// A computer raises at once, so the bid comes back to the same seat within one notice; it has a
/// whole countdown again, which nobody may cut short.
TEST(Auctions, EachRaiseGivesTheNextBidderAWholeCountdown) {
    Table table("PC");
    table.send(0, walk(0, 3, kCity));
    table.send(0, deal(0, AUCTION_REQUEST, 0, 200));
    letTimeRunOut(table, Countdowns::kBid - Countdowns::kMargin - 1s);
    ASSERT_EQ(table.send(0, deal(0, BID_REQUEST, 200, 0)), Relayed);
    ASSERT_EQ(table.game.auction()->bidder(), 0);
    ASSERT_GT(table.game.auction()->bidOf(1), 200);
    letTimeRunOut(table, 2s);
    EXPECT_EQ(table.send(0, done(0, wire::kTimeOutMarker)), Stale);
    letTimeRunOut(table, Countdowns::kBid - Countdowns::kMargin - 2s);
    EXPECT_EQ(table.send(0, done(0, wire::kTimeOutMarker)), Relayed);
}

/// A computer opens with a bid of its own, which the next bidder may beat by a coin; one that it
/// cannot pay is 1.
TEST(Auctions, AComputersOpeningBidItCannotPayIsOne) {
    for (const int opening : {300, kStart + 1}) {
        Referee referee(newGame(Table::board(), {{.id = "0"}, {.id = "1"}}));
        referee.beginTurn(0);
        ASSERT_TRUE(referee.apply(actionOf(walk(0, 3, kCity))));
        ASSERT_TRUE(referee.apply(
            {.seat = 0, .square = kCity, .kind = AUCTION_REQUEST, .amount = opening, .index = 0}));
        const int bid = opening > kStart ? 1 : opening;
        EXPECT_EQ(referee.turn().auction->bidOf(0), bid);
        EXPECT_EQ(referee.turn().auction->offer(), bid + 1);
        EXPECT_EQ(referee.turn().auction->bidder(), 1);
    }
}

TEST(Trades, OnlyTheOwnerAcceptsOnlyWhatWasOfferedAndOnlyOnce) {
    Table table("PPP");
    table.send(0, walk(0, 3, kCity));
    table.send(0, deal(0, BUY_REQUEST));
    table.send(0, done(0));
    EXPECT_NE(table.send(0, deal(1, TRADE_ACCEPT_REQUEST, 700)), Relayed);
    table.send(1, deal(1, TRADE_REQUEST, 700));
    EXPECT_NE(table.send(1, deal(1, TRADE_ACCEPT_REQUEST, 700)), Relayed);
    EXPECT_NE(table.send(0, deal(1, TRADE_ACCEPT_REQUEST, 9000)), Relayed);
    EXPECT_NE(table.send(1, deal(1, VIRTUAL_TRADE_REQUEST, 0)), Relayed);
    EXPECT_EQ(table.send(0, deal(1, TRADE_ACCEPT_REQUEST, 700)), Relayed);
    EXPECT_NE(table.send(0, deal(1, TRADE_ACCEPT_REQUEST, 700)), Relayed);
    EXPECT_EQ(table.last().state.score, (List{kStart - kPrice + 700, kStart - 700, kStart}));
}

TEST(Trades, TheCityOfSomeoneWhoIsAwayIsNotSold) {
    Table table("PP");
    table.send(0, walk(0, 3, kCity));
    table.send(0, deal(0, BUY_REQUEST));
    table.send(0, done(0));
    table.send(1, deal(1, TRADE_REQUEST, 3 * kPrice));
    table.marker(0, BACKGROUND_MARKER);
    EXPECT_EQ(table.last().turnData->kind, TRADE_DENY_REQUEST);
    EXPECT_EQ(ownerOfTheCity(table), 0);
}

/// A buyer may offer only what it has, but may spend it before the answer comes. One that went
/// away after its offer is the server's to play, and still has to pay.
TEST(Trades, AnOfferThatItsAbsentBuyerCannotPayIsNotTaken) {
    const int house = Table::board()[kOwnCity].costOfEachHouse;
    const int offer = house + 400;
    for (const bool builds : {false, true}) {
        Table table("PPP", 1, [&](rulebook::GameState& game) {
            for (const int city : {kOwnCity, kFreeCity, kThirdsCity}) {
                ASSERT_TRUE(rulebook::buy(game, 1, city));
            }
            game.players[1].money = house + 500;
        });
        table.send(0, walk(0, 3, kCity));
        table.send(0, deal(0, BUY_REQUEST));
        table.send(0, done(0));
        table.send(1, walk(1, 2, 2));
        EXPECT_EQ(table.send(1, deal(1, TRADE_REQUEST, house + 501)), Refused);
        ASSERT_EQ(table.send(1, deal(1, TRADE_REQUEST, offer)), Relayed);
        if (builds) {
            Move build = deal(1, BUILD_REQUEST, 0, wire::kUnused, kOwnCity);
            build.propertyCount = 1;
            ASSERT_EQ(table.send(1, build), Relayed);
        }
        table.marker(1, BACKGROUND_MARKER);
        // The buyer spent the money since: the acceptance comes too late.
        EXPECT_EQ(table.send(0, deal(1, TRADE_ACCEPT_REQUEST, offer)), builds ? Stale : Relayed);
        EXPECT_EQ(ownerOfTheCity(table), builds ? 0 : 1);
    }
}

TEST(Trades, AnOfferDoesNotWaitForSomeoneWhoHasMissedIt) {
    Table table("PP");
    table.send(0, walk(0, 3, kCity));
    table.send(0, deal(0, BUY_REQUEST));
    table.send(0, done(0));
    table.send(1, walk(1, 3, kCity));
    table.send(1, deal(1, RENT_REQUEST));
    table.send(1, deal(1, TRADE_REQUEST, 700));
    table.marker(1, BACKGROUND_MARKER);
    table.game.disconnect(0);
    table.game.reconnect(0);
    EXPECT_EQ(table.last().turnData.value().kind, DONE_REQUEST);
}

/// A seat has left, so the roll that the server made for the computer would end on one of its
/// cities: the relay's app steers it anew, to where the server would have.
TEST(Echoes, OnlyTheRelaysFirstCountsAndOnlyTheRulesSteerTheRoll) {
    for (const bool seatLeaves : {false, true}) {
        Table table("PCPP");
        playQuietTurn(table, 0);
        const Action roll = table.last().turnData.value();
        ASSERT_EQ(roll.kind, SETPOSITION_REQUEST);
        int destination = roll.square;
        if (seatLeaves) {
            // Seat 3 held the city that the roll reaches, and leaves with it.
            table.game.signOut(3, 3);
        }
        Move echo = table.echoOf(roll);
        echo.square = echo.square == 3 ? 4 : 3;
        EXPECT_NE(table.send(0, echo), Relayed);
        echo.square = destination;
        EXPECT_EQ(table.send(2, echo), Stale);
        EXPECT_EQ(table.send(0, echo), Relayed);
        EXPECT_EQ(table.send(0, echo), Stale);
        EXPECT_EQ(table.last().state.tokenposition[1], destination);
    }
}

/// An echo repeats the announced action: of another square, it is no echo and changes nothing.
TEST(Echoes, AnEchoOfAnotherSquareIsNone) {
    std::set<wire::MoveRequestType> tried;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Table table("PC", seed);
        for (int turn = 0; turn < 6 && !table.game.isOver(); ++turn) {
            playQuietTurn(table, 0);
            while (table.turn() == 1 && table.last().turnData) {
                const Action action = *table.last().turnData;
                Move echo = table.echoOf(action);
                if (action.kind == BUY_REQUEST || action.kind == RENT_REQUEST ||
                    action.kind == TAX_REQUEST || action.kind == BUILD_REQUEST ||
                    action.kind == REDEEM_REQUEST) {
                    tried.insert(action.kind);
                    Move elsewhere = echo;
                    elsewhere.square = rulebook::checkIfPositionIsGreater35(echo.square + 1);
                    const std::size_t heard = table.news.size();
                    EXPECT_EQ(table.send(0, elsewhere), Stale) << wire::encodeMove(elsewhere);
                    EXPECT_EQ(table.news.size(), heard);
                }
                if (action.kind == DONE_REQUEST) echo = done(1);
                if (action.kind == AUCTION_REQUEST) {
                    table.send(0, deal(1, BID_QUIT_REQUEST, 0, 1));
                    table.send(0, deal(1, FOLD_REQUEST));
                    continue;
                }
                if (action.kind == TRADE_REQUEST) {
                    table.send(0, deal(1, TRADE_DENY_REQUEST, action.amount, wire::kUnused,
                                       action.square));
                    continue;
                }
                if (table.send(0, echo) != Relayed) break;
            }
            if (table.turn() != 0) break;
        }
    }
    EXPECT_TRUE(tried.contains(BUY_REQUEST) && tried.contains(TAX_REQUEST)) << tried.size();
}

/// The chance card for a 9 sends the token to square 1. While that city is out of the game, a
/// computer's walk by the card is steered like a roll, on the server as in the apps.
TEST(Echoes, AComputersCardWalkIsSteeredLikeItsRoll) {
    bool tried = false;
    for (std::uint64_t seed = 1; seed <= 100 && !tried; ++seed) {
        Table table("PC", seed, [](rulebook::GameState& game) {
            game.players[1].token.currentPosition = 11;
            game.cities[1].availability_status = rulebook::CityAvailability::NotAvailable;
        });
        playQuietTurn(table, 0);
        const Action roll = table.last().turnData.value();
        if (roll.kind != SETPOSITION_REQUEST || roll.diceSum != 9) continue;
        tried = true;
        ASSERT_EQ(table.send(0, table.echoOf(roll)), Relayed);
        const Action card = table.last().turnData.value();
        ASSERT_EQ(card.kind, TAX_REQUEST);
        ASSERT_EQ(table.send(0, table.echoOf(card)), Relayed);
        const Action walk = table.last().turnData.value();
        EXPECT_EQ(walk.kind, SETPOSITION_REQUEST);
        EXPECT_EQ(walk.count, wire::kMoveWithoutDice);
        EXPECT_EQ(walk.square, 22);
        EXPECT_EQ(walk.diceSum, 2);
        Move unsteered = table.echoOf(walk);
        unsteered.square = unsteered.spare = 1;
        EXPECT_EQ(table.send(0, unsteered), Stale);
        EXPECT_EQ(table.send(0, table.echoOf(walk)), Relayed);
        EXPECT_EQ(table.last().state.tokenposition[1], 22);
    }
    EXPECT_TRUE(tried);
}

/// Plays the computers' turns of a few games by the relay's echoes, and calls `probe` before each
/// echo with the action that it is for. Returns the kinds of action met.
std::set<wire::MoveRequestType> echoComputerTurns(
    const std::function<bool(Table&, const Action&)>& probe) {
    std::set<wire::MoveRequestType> met;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        // Two people, so that no DONE is the pass of the only person left.
        // Seat 3 is short of money, and so bids, mortgages and sells.
        Table table("PCPC", seed, [](rulebook::GameState& game) {
            for (const int square : {1, 2, 3, 4}) game.cities[square].owner = 3;
            game.players[3].money = 1'000;
        });
        for (int turn = 0; turn < 60 && !table.game.isOver(); ++turn) {
            const int person = table.turn();
            if (person % 2 != 0) break;
            playQuietTurn(table, person);
            while (table.turn() % 2 != 0 && !table.game.isOver() && table.last().turnData) {
                const Action action = *table.last().turnData;
                if (action.kind == TRADE_REQUEST || action.kind == GIVE_UP_REQUEST) break;
                if (action.kind == AUCTION_REQUEST) {
                    table.send(0, deal(action.seat, BID_QUIT_REQUEST, 0, 1, action.square));
                    break;
                }
                met.insert(action.kind);
                if (!probe(table, action) && table.send(0, table.echoOf(action)) != Relayed) break;
            }
        }
    }
    // Computers bid against each other once the person who opened the auction has quit.
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        Table table("PCC", seed);
        table.send(0, walk(0, 3, kCity));
        table.send(0, deal(0, AUCTION_REQUEST, 0, 200));
        table.send(0, deal(0, BID_QUIT_REQUEST, 200, 0));
        while (table.last().turnData && table.last().turnData->kind == BID_REQUEST) {
            const Action action = *table.last().turnData;
            met.insert(action.kind);
            if (!probe(table, action) && table.send(0, table.echoOf(action)) != Relayed) break;
        }
    }
    return met;
}

/// The server plays the seats that it drives: an echo that differs from what a sound app writes
/// of the announced action in any field that the action decides makes nothing happen, and what
/// is relayed is the server's own text of the action, whatever else the echo said.
TEST(Echoes, OnlyTheActionAsAnnouncedIsTakenAndTheServersOwnTextIsRelayed) {
    std::map<std::string, int> caught;
    const auto met = echoComputerTurns([&caught](Table& table, const Action& action) {
        const Move honest = table.echoOf(action);
        const std::size_t heard = table.news.size();
        const std::pair<const char*, std::function<void(Move&)>> alterations[] = {
            {"colour", [](Move& m) { m.colour += 1; }},
            {"die 1", [](Move& m) { m.die1 = m.die1 == 6 ? 5 : 6; }},
            {"die 2", [](Move& m) { m.die2 = m.die2 == 6 ? 5 : 6; }},
            {"seat", [](Move& m) { m.seat = m.seat == 1 ? 3 : 1; }},
            {"square", [](Move& m) { m.square = (m.square + 1) % 36; }},
            {"type", [](Move& m) { m.type = m.type == BUY_REQUEST ? RENT_REQUEST : BUY_REQUEST; }},
            {"dice sum", [](Move& m) { m.diceSum += 1; }},
            {"index", [](Move& m) { m.bidIndex += 1; }},
            {"count", [](Move& m) { m.propertyCount += 1; }},
            {"spare", [](Move& m) { m.spare = 30; }},
            {"next bidder", [](Move& m) { m.nextBidIndex += 2; }},
            {"bid", [](Move& m) { m.amount.value = m.type == BID_REQUEST ? 3 : m.amount.value; }},
            // In place of the echo, as if it had come too late.
            {"done",
             [&action](Move& m) {
                 m = done(action.seat);
                 m.square = m.spare = action.square;
             }},
        };
        for (const auto& [field, alter] : alterations) {
            Move echo = honest;
            alter(echo);
            if (echo == honest || (action.kind == DONE_REQUEST && std::string(field) == "done"))
                continue;
            EXPECT_NE(table.send(0, echo), Relayed) << field << ": " << wire::encodeMove(echo);
            ++caught[field];
        }
        EXPECT_EQ(table.news.size(), heard);

        // What the echo says of money is no action's: the server tells its own.
        Move rich = honest;
        rich.allMoney = {1, 2, 3};
        if (rich.type != BID_REQUEST) rich.amount.value = 99'999;
        if (table.send(0, rich) != Relayed) return false;
        const Move& relayed = table.last().move.value();
        EXPECT_EQ(relayed.allMoney, table.last().state.score) << wire::encodeMove(relayed);
        if (rich.type != BID_REQUEST && action.kind != RENT_REQUEST) {
            EXPECT_EQ(relayed.amount.value, table.last().state.score[rich.seat]);
        }
        EXPECT_EQ(std::tie(relayed.seat, relayed.square, relayed.senderSeat),
                  std::tie(rich.seat, rich.square, rich.senderSeat));
        return true;
    });
    for (const auto kind : {SETPOSITION_REQUEST, BUY_REQUEST, DONE_REQUEST, BID_REQUEST})
        EXPECT_TRUE(met.contains(kind)) << static_cast<int>(kind);
    for (const char* field : {"colour", "die 1", "seat", "square", "type", "dice sum", "index",
                              "count", "spare", "next bidder", "bid", "done"})
        EXPECT_GT(caught[field], 0) << field;
}

/// A DONE in place of an echo ends no turn that the server plays: the relay's app sends one only
/// when it comes back and finds an action unanswered, and the server has then made that action
/// itself. Nor does the only person left end a computer's turn.
TEST(Echoes, TheRelayEndsAComputersTurnOnlyAsTheRulesDo) {
    Table table("PCP");
    playQuietTurn(table, 0);
    const Action roll = table.last().turnData.value();
    Move early = done(1);
    early.square = 0;
    EXPECT_EQ(table.send(0, early), Stale);
    Move inPlace = done(1);
    inPlace.square = inPlace.spare = roll.square;
    EXPECT_EQ(table.send(0, inPlace), Stale);
    EXPECT_EQ(table.turn(), 1);
    EXPECT_EQ(table.send(0, table.echoOf(roll)), Relayed);
    EXPECT_EQ(table.last().state.tokenposition[1], roll.square);

    Table alone("PC");
    playQuietTurn(alone, 0);
    EXPECT_EQ(alone.send(0, done(1)), Stale);
    EXPECT_EQ(alone.turn(), 1);
    echoComputersTurn(alone);
    EXPECT_EQ(alone.turn(), 0);
}

/// Every app makes the roll that the server announced for a seat before that seat left.
TEST(Echoes, ARollAnnouncedBeforeItsSeatLeavesIsMade) {
    Table table("PPP");
    playQuietTurn(table, 0);
    table.marker(1, BACKGROUND_MARKER);
    const Action roll = table.last().turnData.value();
    ASSERT_EQ(roll.kind, SETPOSITION_REQUEST);
    table.game.signOut(1, 1);
    EXPECT_EQ(table.turn(), 2);
    EXPECT_EQ(table.last().state.tokenposition[1], roll.square);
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
        playQuietTurn(table, 0);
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

    table.send(1, table.echoOf(purchase));
    table.send(1, table.echoOf(table.last().turnData.value()));
    EXPECT_EQ(table.last().state.appfgplayerindex, (List{-1, -1}));
    playQuietTurn(table, 1);
    EXPECT_FALSE(table.last().turnData);
    EXPECT_EQ(table.send(0, walk(0, 2, 5)), Relayed);
}

/// The only person left comes back during a computer's turn and watches it out, so nobody echoes
/// it: the server plays it on by itself, from the roll that it announced, and the person has the
/// next turn.
TEST(Absence, AComputersTurnGoesOnUnechoedWhileTheOnlyPersonWatches) {
    Table table("PC");
    playQuietTurn(table, 0);
    const Action roll = table.last().turnData.value();
    ASSERT_EQ(roll.kind, SETPOSITION_REQUEST);
    table.marker(0, BACKGROUND_MARKER);
    table.marker(0, FOREGROUND_MARKER);
    EXPECT_FALSE(table.last().endsTurn());
    std::set<wire::MoveRequestType> played;
    for (int step = 0; step < 30 && table.turn() == 1; ++step) {
        table.wait(1s);
        if (table.last().turnData) played.insert(table.last().turnData->kind);
    }
    EXPECT_EQ(table.turn(), 0);
    EXPECT_EQ(table.last().state.tokenposition[1], roll.square);
    EXPECT_TRUE(played.contains(DONE_REQUEST));
    EXPECT_EQ(table.last().state.appfgplayerindex, (List{-1, -1}));
    EXPECT_EQ(
        table.send(
            0, walk(0, 2,
                    rulebook::checkIfPositionIsGreater35(table.last().state.tokenposition[0] + 2))),
        Relayed);
}

/// Also a computer that gives up meanwhile leaves, rather than be asked to give up again and again.
TEST(Absence, AComputerGivesUpWhileTheOnlyPersonWatches) {
    // Seat 0 owns every city, so that wherever the computer's roll takes it, it cannot pay.
    Table table("PCC", 1, [](rulebook::GameState& game) {
        game.players[0].money = 10'000'000;
        for (int square = 0; square < rulebook::kSquareCount; ++square) {
            if (rulebook::isProperty(square) && square != kCity) rulebook::buy(game, 0, square);
        }
        game.players[0].money = kStart;
        game.players[1].money = 1;
    });
    ASSERT_EQ(table.send(0, walk(0, 3, kCity)), Relayed);
    ASSERT_EQ(table.send(0, done(0)), Relayed);
    table.marker(0, BACKGROUND_MARKER);
    table.marker(0, FOREGROUND_MARKER);
    std::set<wire::MoveRequestType> played;
    for (int step = 0; step < 60 && table.game.state().gameplaying_status[1] == 1; ++step) {
        table.wait(1s);
        if (table.last().turnData) played.insert(table.last().turnData->kind);
    }
    EXPECT_TRUE(played.contains(GIVE_UP_REQUEST));
    EXPECT_EQ(table.game.state().gameplaying_status, (List{1, 0, 1}));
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

/// Neither the player on turn nor anyone else holds off the skip of a turn with words that are no
/// move of the rules: rejoins, markers of going away and coming back.
TEST(TimeOuts, OnlyAMoveOfTheRulesHoldsOffTheSkipOfATurn) {
    const std::function<void(Table&)> idlers[] = {
        [](Table& table) { table.send(0, {.seat = 0, .type = REJOIN_DONE_REQUEST}); },
        [](Table& table) { table.send(1, {.seat = 1, .type = REJOIN_DONE_REQUEST}); },
        [](Table& table) {
            table.marker(1, BACKGROUND_MARKER);
            table.marker(1, FOREGROUND_MARKER);
        },
    };
    for (const auto& idle : idlers) {
        Table table("PPP");
        for (int minute = 0; minute < 10 && table.turn() == 0; ++minute) {
            for (int seat = 0; seat < 3; ++seat) table.game.heardFrom(seat);
            idle(table);
            table.wait(timeout::kTurn - 30s);
        }
        EXPECT_EQ(table.turn(), 1);
        EXPECT_EQ(table.game.state().emptyturn[0], 1);
    }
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

/// Only a person wins: a game that a computer outlasts has no winner.
TEST(SignOuts, AComputerThatOutlastsEveryPersonWinsNothing) {
    const struct {
        const char* seats;
        std::vector<int> leavers;
        std::optional<int> winner;
    } cases[] = {
        {"PC", {0}, std::nullopt},
        {"PPC", {0, 1}, std::nullopt},
        {"PCC", {0}, std::nullopt},
        {"PPC", {0}, std::nullopt},
        {"PP", {0}, 1},
    };
    for (const auto& test : cases) {
        Table table(test.seats);
        for (const int seat : test.leavers) ASSERT_TRUE(table.game.signOut(seat, seat));
        EXPECT_EQ(table.game.winner(), test.winner) << test.seats << " " << test.leavers.size();
    }
}

/// The relay may not sign out a computer player that can pay its way, and a relay that the server
/// drops leaves it playing, as the apps do: they hear that the relay has gone quiet first, so that
/// it is no longer their relay when it leaves.
TEST(SignOuts, AComputerLeavesOnlyAsTheRulesTakeItOut) {
    Table table("PPCP");
    playQuietTurn(table, 0);
    // Seat 0, the relay, falls silent. Seat 1's turn runs out, and the computer's begins.
    const auto waitUntil = [&](Time when) {
        for (Time waited = 0s; waited < when; waited += 1s) {
            table.game.heardFrom(1);
            table.game.heardFrom(3);
            table.wait(1s);
        }
    };
    waitUntil(timeout::kTurn + 5s);
    ASSERT_EQ(table.turn(), 2);
    EXPECT_FALSE(table.game.signOut(0, 2));
    EXPECT_TRUE(table.game.state().gameplaying_status[2]);

    waitUntil(timeout::kRecovery - timeout::kTurn);
    ASSERT_TRUE(table.game.roster().hasLeft(0));
    EXPECT_TRUE(table.game.state().gameplaying_status[2]);
    EXPECT_FALSE(table.game.signOut(1, 2));
}

/// A computer player that cannot pay its way leaves even when the only person, whose app was to
/// carry out its giving up, goes away: the server does not pass its turn in debt, and the person,
/// back or not, wins when its app's word comes late.
TEST(SignOuts, ABankruptComputerLeavesWhenItsOnlyRelayGoesAway) {
    for (const bool relayComesBack : {false, true}) {
        Table table("PC", 1, [](rulebook::GameState& game) { game.players[1].money = -100; });
        playQuietTurn(table, 0);
        ASSERT_EQ(table.turn(), 1);
        ASSERT_EQ(table.last().turnData->kind, GIVE_UP_REQUEST);
        table.marker(0, BACKGROUND_MARKER);
        EXPECT_TRUE(table.game.roster().hasLeft(1)) << relayComesBack;
        if (relayComesBack) table.marker(0, FOREGROUND_MARKER);
        table.game.signOut(0, 1);
        EXPECT_TRUE(table.game.isOver()) << relayComesBack;
        EXPECT_EQ(table.game.winner(), 0) << relayComesBack;
    }
}

/// The only person may pass a computer's turn in its own words, but not one that owes its giving
/// up: a bankrupt computer that played on would leave the person's app counting a win that the
/// server never saw.
TEST(SignOuts, NobodyPassesTheTurnOfAComputerThatMustGiveUp) {
    Table table("PC", 1, [](rulebook::GameState& game) { game.players[1].money = -100; });
    playQuietTurn(table, 0);
    ASSERT_EQ(table.last().turnData->kind, GIVE_UP_REQUEST);
    EXPECT_EQ(table.send(0, done(1)), Stale);
    EXPECT_EQ(table.turn(), 1);
    EXPECT_TRUE(table.game.signOut(0, 1));
    EXPECT_TRUE(table.game.isOver());
    EXPECT_EQ(table.game.winner(), 0);
}

TEST(SignOuts, ABankruptStandInLeavesBeforeTheRelayThatHasBeatenIt) {
    Table table("PP", 1, [](rulebook::GameState& game) {
        game.players[0].money = 500;
        game.players[0].token.currentPosition = rulebook::kClubSquare - 3;
    });
    table.send(0, walk(0, 3, rulebook::kClubSquare));
    table.send(0, {.square = rulebook::kClubSquare, .type = TAX_REQUEST});
    ASSERT_LT(table.game.state().score[0], 0);
    table.marker(0, BACKGROUND_MARKER);
    EXPECT_EQ(table.last().turnData->kind, GIVE_UP_REQUEST);
    table.game.signOut(1, 1);
    EXPECT_EQ(table.news[table.news.size() - 2].leaver, 0);
}

}  // namespace
}  // namespace server
