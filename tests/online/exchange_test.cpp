// What the app sends and how it takes what it is sent, whatever server it talks to.

#include <fmt/core.h>

#include "online/scripted_match.h"

namespace online {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Exchange = ScriptedMatch;

TEST_F(Exchange, ATurnGoesOutFieldByField) {
    play({"me", "bob"});
    state.tokenposition[0] = 11;
    passTurnTo(0);
    roll(4, 5);  // Chance sends the token past Start to the first city.
    press(Tag::Buy);
    press(Tag::DoneButton);
    const int left = 50'500 - city(1).price;
    EXPECT_THAT(moves(),
                ElementsAre("0|4|5|0|20|1|0|0#50000|9|-1|-1|20|50000#50000|-1",
                            "0|4|5|0|20|9|0|0#50000|9|-1|-1|-1|50000#50000|-1",
                            "0|-1|-1|0|1|1|0|0#50500|17|-1|-1|1|50500#50000|-1",
                            fmt::format("0|-1|-1|0|1|2|0|0#{0}|-1|-1|-1|-1|{0}#50000|-1", left),
                            fmt::format("0|-1|-1|0|-1|0|0|0#{0}|-1|-1|-1|-1|{0}#50000|-1", left)));
}

TEST_F(Exchange, ACardOffersAFreeCityForAuctionEvenWithoutMoney) {
    play({"me", "bob"});
    state.score = {0, 50'000};
    state.tokenposition[0] = 1;
    notice.lastmovestring = "0|-1|-1|0|1|1|0|0#0|17|-1|-1|1|0#50000|-1";
    resume(wire::Resume::Reconnected);
    app.advanceUntil([&] { return app.shows({Tag::BuyDialog}) || app.shows({Tag::OnlineNotice}); },
                     5s);
    EXPECT_TRUE(app.canTap({Tag::StartAuction}));
    EXPECT_FALSE(app.canTap({Tag::Buy}));
    EXPECT_FALSE(app.showsText("Don't have enough money"));
}

TEST_F(Exchange, APrisonerSeesTheRollThatFailed) {
    play({"me", "bob"});
    roll(4, 5);
    press(Tag::PrisonRoll);
    moves();
    roll(2, 3);
    const Texts sentMoves = moves();
    ASSERT_THAT(sentMoves, ElementsAre("0|2|3|0|9|16|0|0#50000|5|-1|-1|-1|50000#50000|-1"));
    state.nextturnindex = 1;
    state.tokenposition[0] = 9;
    relay(sentMoves[0]);
    app.advance(1s);
    EXPECT_TRUE(app.shows({.image = "dice2.png"}) && app.shows({.image = "dice3.png"}));
}

TEST_F(Exchange, APersonsDealsCostWhatTheyState) {
    play({"me", "bob"});
    state.cities = {{0, 1, 1, 0}, {1, 3, 1, 2}, {1, 10, 2, 0}};
    passTurnTo(1);
    const std::pair<const char*, int> deals[] = {
        {"1|-1|-1|1|1|3|1|1#700|-1|-1|-1|-1|1#1|-1", -700},   // rent
        {"1|-1|-1|1|3|7|1|1#901|-1|-1|4|-1|1#1|-1", -901},    // a hotel, though not the whole group
        {"1|-1|-1|1|3|8|1|0#55|-1|-1|1|-1|1#1|-1", 55},       // less one building
        {"1|-1|-1|1|10|6|1|0#333|-1|-1|-1|-1|1#1|-1", -333},  // redeemed
        {"1|-1|-1|1|1|3|1|1#-5|-1|-1|-1|-1|1#1|-1", 0},       // no rent is negative
        {"1|-1|-1|1|4|2|1|0#1|20|-1|-1|-1|1#1|-1", 0},        // a signal in place of a dice sum
    };
    for (const auto& [move, change] : deals) {
        const int before = money(1);
        relay(move);
        EXPECT_EQ(money(1) - before, change) << move;
    }
    EXPECT_EQ(money(0), 50'700);
    EXPECT_EQ(city(3).property_count, 3);
    EXPECT_FALSE(city(10).isMortgaged());
}

TEST_F(Exchange, TheServersStateIsTakenEvenWhereNoGameCouldLead) {
    play({"me", "bob"});
    state.cities = {{1, 5, 1, 2}, {0, 16, 2, 0}, {1, 3, 2, 1}, {0, 4, 0, 0}};
    state.score = {7, 8};
    passTurnTo(0);
    EXPECT_EQ(money(0), 7);
    EXPECT_EQ(city(5).owner, 1);
    EXPECT_EQ(city(4).owner, rulebook::kNobody);

    roll(1, 2);
    for (const Tag deal : {Tag::Trade, Tag::Redeem, Tag::Mortgage}) {
        press(deal);
        press(Tag::CityListClose);
    }
}

TEST_F(Exchange, TurnDataIsPlayedAfterItsDelayAndEchoed) {
    play({"me", "bot1", "bot2"});
    state.cities = {{1, 3, 1, 0}};
    passTurnTo(1);
    const int house = city(3).costOfEachHouse;
    const int built = 50'000 - 4 * house;
    const int sold = built + house / 2;
    const struct {
        const char* turnData;
        engine::Seconds delay;
        std::string echo;
    } steps[] = {
        {"3|1|1|1|0|1|1|0#0|7|-1|-1", 5s, "3|1|1|1|7|1|0|0#50000|7|-1|-1|7|50000#50000#50000|0"},
        {"1|4|6|1|7|9|1|0#0|10|-1|-1", 5s, "1|4|6|1|7|18|0|0#50000|10|9|-1|0|50000#50000#50000|0"},
        {"1|-1|-1|1|3|7|1|0#0|21|-1|4", 5s,
         fmt::format("1|-1|-1|1|3|7|0|0#{0}|-1|-1|4|0|50000#{0}#50000|0", built)},
        {"1|-1|-1|1|-1|8|1|0#0|-1|3|2", 5s,
         fmt::format("1|-1|-1|1|-1|8|0|0#{0}|-1|3|2|0|50000#{0}#50000|0", sold)},
        {"3|2|2|1|4|12|1|0#300|4|0|-1", 5s,
         fmt::format("3|2|2|1|4|13|0|0#0|4|0|2|7|50000#{}#50000|1", sold)},
    };
    for (const auto& step : steps) {
        relay("1|-1|-1|1|-1|19|0|0#1|-1|-1|-1|0|1#1|0", step.turnData);
        app.advance(step.delay - 0.1s);
        EXPECT_THAT(moves(), IsEmpty());
        app.advance(0.2s);
        EXPECT_THAT(moves(), ElementsAre(step.echo));
    }
}

/// A computer's walk by a card is steered like its roll, away from a city that is out of the game.
TEST_F(Exchange, AComputersCardWalkIsSteeredAwayFromACityOutOfTheGame) {
    play({"me", "bot1", "bot2"});
    state.cities = {{2, 1, 3, 0}};
    state.tokenposition = {0, 20, 0};
    passTurnTo(1);
    relay("1|-1|-1|1|-1|19|0|0#1|-1|-1|-1|0|1#1|0", "1|-1|-1|1|1|1|1|0#0|17|-1|-3");
    app.advance(5s);
    EXPECT_THAT(moves(), ElementsAre("1|-1|-1|1|22|1|0|0#50000|-1|-1|-3|22|50000#50000#50000|0"));
    app.advance(1s);
    EXPECT_EQ(app.table()->player(1).square(), 22);
}

TEST_F(Exchange, AnActionThatIsOvertakenIsStillEchoedUnlessItsTurnIsOver) {
    constexpr const char* kCarrier = "1|-1|-1|1|-1|19|0|0#1|-1|-1|-1|0|1#1|0";
    play({"me", "bot1"});
    passTurnTo(1);
    relay(kCarrier, "1|1|2|1|3|1|1|0#0|3|-1|-1");
    relay(kCarrier, "1|-1|-1|1|3|2|1|0#0|-1|-1|-1");
    passTurnTo(0);
    app.advance(6s);
    EXPECT_THAT(moves(), ElementsAre("1|1|2|1|3|1|0|0#50000|3|-1|-1|3|50000#50000|0"));
    EXPECT_EQ(city(3).owner, 1);
}

TEST_F(Exchange, AnotherSeatsCardOutlastsItsTurn) {
    play({"me", "bob"});
    passTurnTo(1);
    relay("1|3|4|1|7|9|1|0#2000|7|-1|-1|-1|1#1|-1");
    app.advance(2s);
    passTurnTo(0);
    app.advance(1.7s);
    EXPECT_TRUE(app.shows({Tag::TaxDialog}));
    app.advance(0.2s);
    EXPECT_FALSE(app.shows({Tag::TaxDialog}));
    EXPECT_TRUE(mayRoll());
}

TEST_F(Exchange, AComputersLateBidIsNotTaken) {
    play({"me", "bot1"});
    roll(1, 2);
    press(Tag::StartAuction);
    press(Tag::Bid);
    app.advance(14s);
    relay(moves().back(), "0|-1|-1|0|3|13|0|0#900|-1|1|-1");
    app.advance(1.1s);
    EXPECT_TRUE(app.showsText("Time Up"));
    app.advance(6s);
    EXPECT_EQ(city(3).owner, 0);
}

/// The relay, whose bid it is, falls silent in this seat's auction. The next person closes the
/// auction on the server, a little after the relay would have.
TEST_F(Exchange, TheRelaysSilentBidIsClosedByTheNextPerson) {
    play({"ada", "me"});
    passTurnTo(1);
    roll(1, 2);
    press(Tag::StartAuction);
    press(Tag::Bid);
    moves();
    app.advance(20.5s);
    EXPECT_THAT(moves(), IsEmpty());
    app.advance(1s);
    EXPECT_THAT(moves(), ElementsAre("1|351|-1|1|3|14|1|0#1|-1|0|-1|-1|50000#49649|-1"));
    EXPECT_EQ(city(3).owner, 1);
}

/// A bid above the bidder's money puts it out, among any number of bidders, as on the server.
TEST_F(Exchange, BidsOfOtherDevices) {
    play({"me", "bob", "cy"});
    passTurnTo(1);
    relay("1|-1|-1|1|3|12|1|0#1|-1|400|-1|-1|1#1|-1");
    relay("1|-1|-1|1|3|13|1|0#50001|-1|0|2|-1|1#1|1");  // More than the bidder has.
    relay("1|-1|-1|1|3|13|1|0#900|-1|0|2|-1|1#1|1");    // Bob is out, so this is no step.
    EXPECT_FALSE(app.showsText("bob : $900"));
    relay("1|-1|-1|1|3|13|2|0#500|-1|1|0|-1|1#1|2");
    EXPECT_TRUE(app.showsText("cy : $500"));
    EXPECT_TRUE(app.shows({.tag = Tag::BidAmount, .text = "600"}));
    press(Tag::Fold);
    EXPECT_THAT(moves(), ElementsAre("1|500|-1|1|3|14|0|0#2|-1|0|-1|-1|50000#50000#49500|-1"));
}

/// An auction outlives its opener, and the bids that the server makes in it are still replayed.
TEST_F(Exchange, AComputersBidAfterTheOpenerHasLeftIsReplayed) {
    play({"me", "bob", "bot2"});
    passTurnTo(1);
    relay("1|-1|-1|1|3|12|1|0#1|-1|400|-1|-1|1#1|-1");
    state.gameplaying_status[1] = 0;
    JsonObject json = room({"me", "bob", "bot2"});
    notify(UpdateType::signed_out, json.add("leftuserplayerid", "bob")
                                       .add("leftplayerindex", 1)
                                       .add("reqtype", static_cast<int>(SIGN_OUT))
                                       .add("leftplayerindexarray", std::vector{1}));
    // The server bids 500 for seat 2, in the second position.
    relay("1|-1|-1|1|-1|19|0|0#1|-1|-1|-1|0|1#1|0", "2|-1|-1|1|3|13|1|0#500|-1|1|-1");
    app.advance(1.1s);
    EXPECT_TRUE(app.showsText("bot2 : $500"));
    EXPECT_TRUE(app.shows({.tag = Tag::BidAmount, .text = "600"}));
    EXPECT_TRUE(app.canTap({Tag::Bid}));
}

TEST_F(Exchange, AFoldThatComesAfterTheTurnChangesNothing) {
    play({"me", "bob"});
    state.cities = {{1, 3, 1, 0}};
    passTurnTo(1);
    relay("0|300|-1|0|3|14|1|0#1|-1|0|-1|-1|1#1|-1");
    app.advance(3s);
    EXPECT_FALSE(app.shows({Tag::DoneButton}));
    EXPECT_EQ(money(1), 50'000);
}

TEST_F(Exchange, AnyMoveMayReportASkippedTurn) {
    play({"me", "bob"});
    state.emptyturn[0] = 1;
    relay("0|-1|-1|0|-1|24|1|0#1|-1|-1|-1|-1|1#1|-1");
    EXPECT_TRUE(app.showsText("YOU HAVE SKIPPED THE TURN!!"));
    EXPECT_FALSE(mayRoll());
    EXPECT_TRUE(sent(SIGN_OUT).empty());
}

TEST_F(Exchange, APlayerWhoSkipsTooManyTurnsIsSignedOutAndToldWhy) {
    // Among people the fifth skipped turn is too many; alone with computers, the twentieth.
    for (const auto& [ids, skipped] :
         {std::pair<Texts, int>{{"me", "bob"}, 5}, {{"me", "bot1"}, 20}}) {
        SCOPED_TRACE(skipped);
        play(ids);
        sent(SIGN_OUT);
        state.emptyturn[0] = skipped;
        relay("0|-1|-1|0|-1|24|1|0#1|-1|-1|-1|-1|1#1|-1");
        EXPECT_THAT(sent(SIGN_OUT), testing::Not(testing::IsEmpty()));
        expectSentHome("Sorry! You have skipped\nturns.You are disconnected.");
    }
}

TEST_F(Exchange, AReturnEndsWithTheNextTurnAndMovesCountAfterAMarker) {
    constexpr const char* kBuy = "1|-1|-1|1|3|2|1|0#1|-1|-1|-1|-1|1#1|-1";
    play({"me", "bob"});
    app.background();
    app.foreground();
    passTurnTo(1);
    EXPECT_FALSE(app.shows({.tag = kBusy}));
    EXPECT_FALSE(storage.getBoolForKey(key::kWorkingLayoutPresent));
    relay(kBuy);
    EXPECT_TRUE(city(3).isFree());

    relay("0|0|0|1|-1|-1|1|0#1|21|-1|-1|-1|1#1|-1");
    relay(kBuy);
    EXPECT_EQ(city(3).owner, 1);
}

/// The local seat fails a prison roll and goes to the background, where the server plays for it,
/// and comes back for its next turn. The server says who has `settled` a stay in prison, or does
/// not say.
class PrisonerReturns : public ScriptedMatch {
protected:
    void returnForNextTurn(std::optional<int> settled) {
        play({"me", "bob"});
        roll(4, 5);
        press(Tag::PrisonRoll);
        moves();
        roll(2, 3);
        state.nextturnindex = 1;
        state.tokenposition[0] = 9;
        relay(moves().at(0));
        app.background();
        state.appfgplayerindex[0] = 0;
        passTurnTo(1);
        app.foreground();
        state.appfgplayerindex[0] = wire::kInForeground;
        if (settled) state.prisonsettled = {*settled, 0};
        passTurnTo(0);
        app.advance(3s);
        moves();  // the markers of the stay in the background
    }
};

TEST_F(PrisonerReturns, AndIsHeldAsTheServerSays) {
    returnForNextTurn(0);
    roll(2, 2);
    // Asked again to pay or to roll for the freeing total, as the server waits for.
    app.advanceUntil([&] { return app.canTap({Tag::PrisonPay}); }, 10s);
    EXPECT_TRUE(app.canTap({Tag::PrisonRoll}));
    EXPECT_THAT(moves(), IsEmpty());
}

TEST_F(PrisonerReturns, AndIsTakenToHavePaidWhereTheServerDoesNotSay) {
    returnForNextTurn(std::nullopt);
    EXPECT_FALSE(app.canTap({Tag::PrisonRoll}));
    roll(2, 2);
    app.advance(3s);
    EXPECT_THAT(moves().at(0), testing::StartsWith("0|2|2|0|13|1|"));
}

TEST_F(Exchange, ATurnThatEndedBeforeTheServerKnewOfTheAbsenceGivesNoDice) {
    play({"me", "bob"});
    passTurnTo(1);
    app.background();
    app.foreground();
    passTurnTo(0);
    state.appfgplayerindex[0] = 0;
    relay(moves().at(0));
    app.advance(1s);
    EXPECT_FALSE(mayRoll());
}

TEST_F(Exchange, AResumeThatBringsNoNewsLeavesTheTurnAlone) {
    play({"me", "bob"});
    roll(1, 2);
    press(Tag::Pass);
    state.tokenposition[0] = 3;
    resume(wire::Resume::Reconnected);
    EXPECT_TRUE(app.canTap({Tag::DoneButton}));
    EXPECT_FALSE(mayRoll());
}

TEST_F(Exchange, AResumeEndsAnotherSeatsAuctionHere) {
    play({"me", "bob"});
    passTurnTo(1);
    relay("1|-1|-1|1|3|12|1|0#1|-1|400|-1|-1|1#1|-1");
    resume(wire::Resume::Reconnected);
    EXPECT_TRUE(app.showsText("You are reconnected successfully."));
    relay("1|400|-1|1|3|14|1|0#1|-1|0|-1|-1|1#1|-1");
    EXPECT_EQ(money(1), 49'600);
    passTurnTo(0);
    EXPECT_TRUE(mayRoll());
    EXPECT_FALSE(app.shows({.tag = kBusy}));
}

TEST_F(Exchange, AResumeAnswersWhatTheServerStillWaitsFor) {
    play({"me", "bot1"});
    resume(wire::Resume::LonePlayer);
    EXPECT_THAT(moves(), ElementsAre("0|-1|-1|0|-1|0|0|0#50000|-1|-1|-1|-1|50000#50000|-1"));

    state.nextturnindex = 1;
    notice.lastmovestring = kOwnDone;
    notice.lastvirtualmovestring = "1|1|2|1|3|1|1|0#0|3|-1|-1";
    resume(wire::Resume::Reconnected);
    EXPECT_THAT(moves(), ElementsAre("1|1|2|1|3|0|0|0#50000|3|-1|-1|3|50000#50000|0"));
}

TEST_F(Exchange, TheLastPersonPassesTheTurnOnComingBack) {
    play({"me", "bob", "bot1"});
    app.background();
    app.foreground();
    app.advance(3.1s);
    state.appfgplayerindex[0] = 0;
    state.gameplaying_status[1] = 0;
    notice.realplayercount = 1;
    relay(moves().at(1));
    app.advance(0.3s);
    EXPECT_THAT(moves(), ElementsAre("0|-1|-1|0|-1|0|0|0#50000|-1|-1|-1|-1|50000#50000#50000|30"));
}

/// Until when the server answers presence pings, counted from the start of the opponent's turn,
/// and whether the local player then wins by forfeit.
struct Hearing {
    const char* name;
    engine::Seconds answersUntil;
    bool wins;
};

class Pings : public Exchange {
protected:
    /// Answers each presence ping at once, while the server does.
    void advanceAnswering(engine::Seconds duration, engine::Seconds answersUntil = 1000s) {
        constexpr engine::Seconds kStep{0.1};
        for (engine::Seconds passed{0}; passed < duration; passed += kStep) {
            app.advance(kStep);
            clock_ += kStep;
            for (std::size_t ping = sent(HEALTH).size(); ping > 0; --ping) {
                if (clock_ < answersUntil) answer(HEALTH, JsonObject());
            }
        }
    }

private:
    engine::Seconds clock_{0};
};

class Forfeit : public Pings, public testing::WithParamInterface<Hearing> {};

TEST_P(Forfeit, ASilentOpponentIsTimedOutAndBeatenOnlyWhileTheServerStillAnswers) {
    const engine::Seconds answersUntil = GetParam().answersUntil;
    play({"me", "bob"});
    passTurnTo(1);
    advanceAnswering(63.3s, answersUntil);
    EXPECT_THAT(moves(), IsEmpty());
    advanceAnswering(0.4s, answersUntil);
    EXPECT_THAT(moves(), ElementsAre("1|100|100|1|0|0|0|0#50000|100|100|100|100|50000#50000|100"));
    advanceAnswering(3.6s, answersUntil);
    EXPECT_EQ(app.showsText("Opponent Player has left the game"), GetParam().wins);
    // The title bar no longer shows a turn once the game is over.
    EXPECT_NE(app.showsText("bob" + app.table()->stage().text("turn_lbl")), GetParam().wins);
    EXPECT_EQ(wallet(), GetParam().wins ? 110'000 : 10'000);
}

INSTANTIATE_TEST_SUITE_P(
    Exchange, Forfeit,
    testing::Values(Hearing{"Answered", 1000s, true},
                    // A server that stops within the first seconds, before any ping is answered.
                    Hearing{"NeverAnswered", 0s, false},
                    // The last regular ping is answered, but not the one sent when the turn ran
                    // out: the silence may be this device's own.
                    Hearing{"FallsSilentAsTheTurnRunsOut", 62s, false}),
    [](const testing::TestParamInfo<Hearing>& hearing) { return hearing.param.name; });

/// The server plays this seat from its marker on, while the device, told by a rejoin that it
/// never asked for that it is running, thinks the seat its own. It watches, and so does not know
/// how long the opponent's turn has really lasted, nor claim it as a forfeit.
TEST_F(Pings, ASeatThatTheServerPlaysClaimsNoForfeit) {
    play({"me", "bob"});
    app.background();
    app.foreground();
    state.appfgplayerindex[0] = 0;
    resume(wire::Resume::Rejoined);
    state.appfgplayerindex[0] = wire::kInForeground;
    passTurnTo(1);
    state.appfgplayerindex[0] = 0;
    relay("0|0|0|1|-1|-1|0|0#1|21|-1|-1|-1|1#1|-1");
    advanceAnswering(70s);
    EXPECT_FALSE(app.showsText("Opponent Player has left the game"));
    EXPECT_EQ(wallet(), 10'000);
}

/// The question of a dialog that the countdown has closed is no longer asked.
TEST_F(Exchange, ATurnThatRunsOutTakesItsQuestionOutOfTheTitle) {
    play({"me", "bob"});
    passTurnTo(0);
    roll(1, 2);
    const std::string question = app.table()->stage().text("banker_msg_lbl");
    app.advanceUntil([&] { return app.showsText(question); }, 10s);
    ASSERT_TRUE(app.showsText(question));
    app.advance(62s);
    EXPECT_FALSE(app.showsText(question));
    const table::Stage& stage = app.table()->stage();
    EXPECT_TRUE(app.showsText(stage.seat(0).name + stage.text("turn_lbl")));
}

TEST_F(Exchange, TheTitleOfTheSquareThatRuinedASeatGoesWithTheGame) {
    play({"me", "bob"});
    state.score = {100, 50'000};
    state.tokenposition[0] = 5;
    passTurnTo(0);
    roll(1, 1);  // Chance takes 4000.
    app.advanceUntil([&] { return app.shows({.text = "Chance"}); }, 5s);
    press(Tag::DoneButton);
    EXPECT_TRUE(app.shows({.image = "bankrupt.png"}));
    EXPECT_FALSE(app.shows({.text = "Chance"}));
}

TEST_F(Exchange, APlayerWhomTheServerDropsIsToldAndSignedOut) {
    play({"me", "bob", "cy"});
    JsonObject json = room();
    notify(UpdateType::signed_out,
           json.add("leftuserplayerid", "me").add("leftplayerindex", 0).add("reqtype", 11));
    EXPECT_TRUE(storage.getBoolForKey(key::kSignedOut));
    expectSentHome("for better experience!!");
}

}  // namespace
}  // namespace online
