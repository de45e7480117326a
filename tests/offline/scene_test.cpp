#include <array>
#include <fstream>
#include <functional>
#include <optional>

#include "base/database.h"
#include "offline/fixture.h"
#include "rulebook/rent.h"

namespace offline {
namespace {

namespace key = common::key;

class Scene : public OfflineTest {
protected:
    bool hasSave(Mode mode) { return common::checkIfTableExist(data.path(), mode); }
    void expectMessageAndWayBack(const char* message) {
        EXPECT_TRUE(app.showsText(message)) << app.describeScreen();
        app.tapOn({.text = app.context().text("editprofile_back_btn")});
        EXPECT_NE(app.sceneName(), "gamePlayScene");
    }
};

TEST_F(Scene, ANewGameNamesItsSeatsAndChargesOnlyAWalletThatCanPay) {
    app.storage().setIntegerForKey(key::kWallet, 49999);
    app.start(Mode::VsComputer, 3);
    EXPECT_EQ(wallet(), 49999);
    for (const char* name : {"Anne-Marie", "Computer1", "Computer2"}) {
        EXPECT_TRUE(app.shows({Tag::SeatName, name})) << name;
    }
    app.start(Mode::Local, 4);
    EXPECT_TRUE(app.shows({Tag::SeatName, "User3"}));
    EXPECT_FALSE(app.canTap({Tag::Build}));
}

TEST_F(Scene, AGameThatCannotStartSaysWhyAndCostsNothing) {
    app.storage().setIntegerForKey(key::kWallet, 50000);
    app.start(Mode::VsComputer, 2, rulebook::kCountryCount);
    expectMessageAndWayBack("board cannot be loaded");
    app.start(Mode::VsComputer, 1);
    expectMessageAndWayBack("not set up");
    EXPECT_EQ(wallet(), 50000);

    std::ofstream(common::savedGamesFile(data.path())) << std::string(5000, 'x');
    app.resume(Mode::Local);
    expectMessageAndWayBack("saved game is damaged");
}

TEST_F(Scene, AResumedGameKeepsItsBoardAndTakesTheCurrentLanguage) {
    app.start(Mode::VsComputer, 2, 2);
    const std::string english = city(1).name;
    app.quit();
    app.start(Mode::Local, 2, 1);
    app.storage().setIntegerForKey(key::kSelectedLanguage, 5);
    app.resume(Mode::VsComputer);
    EXPECT_TRUE(app.showsText("€"));
    EXPECT_NE(city(1).name, english);
    EXPECT_EQ(city(1).name, table::loadBoard(app.context(), 2).cities.value()[1].name);
}

TEST_F(Scene, ASeatInDebtResumesInDebtAndASeatThatIsOutStaysOut) {
    seat(0, 0, -10, {1});
    rulebook::retire(game.state, 0);
    seat(1, 5, -10, {3});
    game.turn = 1;
    app.playFrom(Mode::Local, game);
    app.quit();
    app.resume(Mode::Local);

    EXPECT_EQ(rulebook::playingSeats(app.state()), (std::vector{1, 2}));
    EXPECT_EQ(app.turnButton(), "GIVE UP");
    EXPECT_EQ(app.findAll({.image = "declare_bankrupt.png"}).size(), 1);
    EXPECT_FALSE(app.shows({.image = "playtoken_Game_User1.png"}));
}

TEST_F(Scene, AResumedTurnGoesOnWithARollOrADealButNeverBoth) {
    seat(0, 0, 9000, {1});
    app.playFrom(Mode::VsComputer, game);
    app.roll(1, 2);
    EXPECT_FALSE(app.canTap({Tag::Mortgage}));

    app.resume(Mode::VsComputer);
    app.tapOn({Tag::Mortgage});
    app.press(rowOf(1));
    EXPECT_FALSE(app.canTap({Tag::Die}));
    EXPECT_EQ(app.turnButton(), "Done");

    game.turn = 1;
    app.playFrom(Mode::VsComputer, game);
    EXPECT_FALSE(app.canTap({Tag::Trade}));
}

/// Its seat may still deal before it ends the turn, but not roll again.
TEST_F(Scene, ATurnSavedAtItsDoneBarResumesThereForItsSeat) {
    seat(0, 0, 20000, {1});
    for (const Mode mode : {Mode::VsComputer, Mode::Local}) {
        SCOPED_TRACE(static_cast<int>(mode));
        app.playFrom(mode, game);
        app.roll(2, 3);
        app.secondsUntil(Tag::DoneBar);
        app.quit();
        app.resume(mode);
        EXPECT_EQ(app.turn(), 0);
        EXPECT_EQ(app.turnButton(), "Done");
        EXPECT_FALSE(app.canTap({Tag::Die}));
        app.tapOn({Tag::Mortgage});
        app.press(rowOf(1));
        EXPECT_EQ(city(1).availability_status, rulebook::CityAvailability::Mortgaged);

        // Left again at its Done bar, it is still the same turn.
        app.secondsUntil(Tag::DoneBar);
        app.quit();
        app.resume(mode);
        EXPECT_EQ(app.state().players[0].square(), 5);
        app.press(Tag::DoneButton);
        EXPECT_TRUE(app.advanceUntil([&] { return app.turn() == 1; }));
        EXPECT_FALSE(app.canTap({Tag::Die}) && mode == Mode::VsComputer);
    }
}

/// Leaving at any moment of a roll saves what the roll does, and offers the choice that it leads
/// to, or the Done bar once nothing is left to choose.
TEST_F(Scene, LeavingRightAfterARollKeepsWhatTheRollDid) {
    struct Case {
        const char* landing;
        int from;
        std::array<int, 2> dice;
        int to;
        /// Besides the rent.
        int moneyChange;
        Tag choice;
    };
    const Case cases[] = {
        {"income tax", 0, {2, 3}, 5, -500, Tag::DoneBar},
        {"rent", 0, {1, 2}, 3, 0, Tag::DoneBar},
        {"past the start, a card to a city past the start, rent",
         34,
         {4, 5},
         1,
         1000,
         Tag::DoneBar},
        {"past the start, a free city", 33, {2, 3}, 2, 500, Tag::BuyDialog},
        {"a card to the prison", 13, {1, 2}, 9, 500, Tag::PrisonDialog},
    };
    seat(1, 20, 20000, {1, 3});
    for (const Case& next : cases) {
        for (const double leaveAfter : {0.1, 1.0, 3.5}) {
            SCOPED_TRACE(testing::Message() << next.landing << ", leaving after " << leaveAfter);
            seat(0, next.from, 20000);
            app.playFrom(Mode::VsComputer, game);
            app.roll(next.dice[0], next.dice[1]);
            wait(leaveAfter);
            app.quit();
            app.resume(Mode::VsComputer);

            const int rent = next.to == 1 || next.to == 3 ? city(next.to).rent : 0;
            EXPECT_EQ(app.state().players[0].square(), next.to);
            EXPECT_EQ(app.money(0), 20000 + next.moneyChange - rent);
            EXPECT_EQ(app.money(1), 20000 + rent);
            EXPECT_EQ(app.turn(), 0);
            EXPECT_LT(app.secondsUntil(next.choice), 1);
            EXPECT_FALSE(app.canTap({Tag::Die}));
        }
    }
}

TEST_F(Scene, AChoiceThatWasSavedIsMadeOnceAndThenTheTurnGoesOn) {
    seat(0, 0, 20000);
    app.playFrom(Mode::Local, game);
    app.roll(1, 2);
    app.secondsUntil(Tag::BuyDialog);
    app.quit();
    app.resume(Mode::Local);
    app.press(Tag::Buy);
    EXPECT_EQ(city(3).owner, 0);
    EXPECT_EQ(app.money(0), 20000 - city(3).price);
    app.press(Tag::DoneButton);
    EXPECT_EQ(app.turn(), 1);
}

/// Among people, left at every step: the bids stand, whoever has folded stays out, and the device
/// goes on to the bidder that it was being handed to. Nobody gets the landing's choice back.
TEST_F(Scene, AnAuctionAmongPeopleComesBackAtEachStepAsItStood) {
    for (const int seat : {0, 1, 2}) this->seat(seat, 0, 20000);
    auctionCityAfterThree(Mode::Local);
    const auto leaveAndResume = [&] {
        app.quit();
        app.resume(Mode::Local);
        EXPECT_FALSE(app.isUp(Tag::BuyDialog));
        EXPECT_EQ(app.turn(), 0);
    };
    leaveAndResume();
    app.press(Tag::Bid);
    app.secondsUntil(Tag::PassToBidder);
    leaveAndResume();
    EXPECT_TRUE(app.showsText(text("passchance_lbl") + "B"));
    app.press(Tag::PassToBidderButton);
    EXPECT_TRUE(app.showsText("A : "));
    EXPECT_FALSE(app.canTap({Tag::Buy}));
    app.press(Tag::Fold);

    app.secondsUntil(Tag::PassToBidder);
    leaveAndResume();
    EXPECT_TRUE(app.showsText(text("passchance_lbl") + "C"));
    EXPECT_TRUE(app.showsText(text("player_quit_lbl")));
    app.press(Tag::PassToBidderButton);
    app.press(Tag::Fold);
    app.secondsUntil(Tag::DoneBar);
    EXPECT_EQ(city(3).owner, 0);
    EXPECT_EQ(app.money(0), 20000 - 1);
    EXPECT_EQ(app.money(1) + app.money(2), 40000);
}

/// Left after any step of a turn that auctions its city, the game ends that turn as it would have:
/// the same buyer, the same money, and not a coin made or lost.
TEST_F(Scene, LeavingAfterAnyStepOfAnAuctionChangesNothing) {
    using enum Tag;
    const std::pair<Mode, std::vector<Tag>> games[] = {
        {Mode::Local,
         {Die, StartAuction, BidSlider, Bid, PassToBidderButton, Bid, PassToBidderButton, Fold,
          PassToBidderButton, Bid, PassToBidderButton, Fold, DoneButton}},
        {Mode::VsComputer, {Die, StartAuction, Bid, BidSlider, Bid, Fold, DoneButton}},
    };
    for (const int seat : {0, 1, 2}) this->seat(seat, 0, 20000);
    for (const auto& [mode, steps] : games) {
        // The computer seats' bids after a step draw on the chance that it starts afresh, whether
        // they come on their own or as leaving lets them happen.
        const auto play = [&](std::size_t leaveAfter) {
            app.playFrom(mode, game);
            for (std::size_t step = 0; step < steps.size(); ++step) {
                const Tag control = steps[step];
                app.advanceUntil([&] { return app.canTap({control}); });
                app.reseedChance(step);
                control == Die ? app.roll(1, 2) : app.press(control);
                if (step + 1 != leaveAfter) continue;
                app.quit();
                app.resume(mode);
            }
            EXPECT_TRUE(app.advanceUntil([&] { return app.turn() == 1; }));
            return app.state();
        };
        const rulebook::GameState played = play(0);
        ASSERT_NE(played.cities[3].owner, rulebook::kNobody);
        for (std::size_t leaveAfter = 1; leaveAfter < steps.size(); ++leaveAfter) {
            SCOPED_TRACE(testing::Message()
                         << static_cast<int>(mode) << ", left after step " << leaveAfter);
            EXPECT_EQ(play(leaveAfter), played);
        }
    }
}

TEST_F(Scene, LeavingDuringAComputersTurnResumesItWithoutLosingItsRoll) {
    seat(0, 20, 20000, {3});
    seat(1, 0, 20000);
    game.turn = 1;
    // After five seconds its turn has passed to seat 2, but not yet its rent. After two it has
    // rolled and walks: the saved turn is its own, at the end of its roll.
    for (const auto& [leaveAfter, turn] : {std::pair{5.0, 2}, {2.0, 1}}) {
        SCOPED_TRACE(leaveAfter);
        app.context().loadedDice = {{1, 2}};
        app.playFrom(Mode::VsComputer, game);
        wait(leaveAfter);
        app.quit();
        EXPECT_EQ(app.storage().getIntegerForKey(key::kSavedGameCurrentTurnIndex), turn);
        app.resume(Mode::VsComputer);
        EXPECT_EQ(app.turn(), turn);
        EXPECT_EQ(app.state().players[1].square(), 3);
        EXPECT_EQ(app.money(1), 20000 - city(3).rent);
        EXPECT_EQ(app.money(0), 20000 + city(3).rent);
    }
    // Its resumed turn, left again at once, is saved as it was; then it goes on and passes,
    // without rolling or paying again.
    app.quit();
    app.resume(Mode::VsComputer);
    EXPECT_EQ(app.turn(), 1);
    wait(1.5);
    EXPECT_EQ(app.turn(), 2);
    EXPECT_EQ(app.state().players[1].square(), 3);
    EXPECT_EQ(app.money(1), 20000 - city(3).rent);
    EXPECT_EQ(app.money(0), 20000 + city(3).rent);

    // Too poor to buy, it auctions, and the auction waits on the person: its turn goes on, and its
    // opening bid stands. Once the person folds, it buys at that bid and passes the turn.
    seat(1, 0, 200);
    app.context().loadedDice = {{2, 2}};
    app.playFrom(Mode::VsComputer, game);
    ASSERT_TRUE(app.advanceUntil([&] { return app.canTap({Tag::Fold}); }));
    const auto standing = [&] {
        const rulebook::Auction& auction = *app.auction();
        return std::vector{auction.bidOf(1), auction.bidOf(2), auction.offer(), auction.bidder()};
    };
    const std::vector<int> bids = standing();
    const int money = app.money(2);
    app.quit();
    app.resume(Mode::VsComputer);
    EXPECT_EQ(app.turn(), 1);
    EXPECT_EQ(app.state().players[1].square(), 4);
    ASSERT_TRUE(app.isUp(Tag::AuctionDialog));
    EXPECT_TRUE(city(4).isFree());
    EXPECT_EQ(standing(), bids);
    EXPECT_GT(bids[0], 0);
    app.press(Tag::Fold);
    EXPECT_TRUE(app.advanceUntil([&] { return app.turn() == 2; }));
    EXPECT_EQ(city(4).owner, 2);
    EXPECT_EQ(app.money(2), money - bids[1]);
}

/// The computer seats bid on against the person as they would have, what was bid before the save
/// is paid, not bid again, and the amount that the person had slid to is still there to bid.
TEST_F(Scene, AnAuctionAgainstTheComputerGoesOnWithTheSameBids) {
    for (const int seat : {0, 1, 2}) this->seat(seat, 0, 20000);
    const auto bidsAfterTwoRounds = [&](bool leave) {
        app.reseedChance(7);
        auctionCityAfterThree(Mode::VsComputer);
        std::vector<int> bids;
        for (int round = 0; round < 2; ++round) {
            app.press(Tag::Bid);
            app.advanceUntil([&] { return app.canTap({Tag::Fold}); });
            app.tapOn({Tag::BidSlider});
            if (leave) {
                app.quit();
                app.resume(Mode::VsComputer);
            }
            app.reseedChance(8 + round);
        }
        for (int seat = 0; seat < 3; ++seat) bids.push_back(app.auction()->bidOf(seat));
        app.press(Tag::Fold);
        app.secondsUntil(Tag::DoneBar);
        bids.push_back(city(3).owner);
        for (int seat = 0; seat < 3; ++seat) bids.push_back(app.money(seat));
        return bids;
    };
    EXPECT_EQ(bidsAfterTwoRounds(true), bidsAfterTwoRounds(false));
}

/// Whichever way out of the prison was chosen before the save, the choice is not offered again.
TEST_F(Scene, APrisonChoiceMadeBeforeASaveIsNotAskedForAgain) {
    seat(0, 5, 20000);
    const auto chooseAndResume = [&](Tag choice) {
        app.playFrom(Mode::VsComputer, game);
        app.roll(2, 2);
        app.press(choice);
        app.quit();
        app.resume(Mode::VsComputer);
        EXPECT_FALSE(app.isUp(Tag::PrisonDialog));
    };
    chooseAndResume(Tag::PrisonRoll);
    app.roll(1, 2);
    EXPECT_TRUE(app.advanceUntil([&] { return app.turn() == 1; }));
    EXPECT_EQ(app.money(0), 20000);
    EXPECT_EQ(app.state().players[0].square(), rulebook::kPrisonSquare);

    chooseAndResume(Tag::PrisonPay);
    app.context().loadedDice = {{1, 2}, {1, 2}};
    app.press(Tag::DoneButton);
    ASSERT_TRUE(app.advanceUntil([&] { return app.turn() == 0; }));
    app.roll(4, 4);
    app.secondsUntil(Tag::BuyDialog);
    EXPECT_FALSE(app.isUp(Tag::PrisonDialog));
    EXPECT_EQ(app.state().players[0].square(), 17);
    EXPECT_EQ(app.money(0), 20000 - rulebook::kPrisonFee);
}

/// A turn that Done has passed on, before or after a save, begins with the computer seats' offers
/// to its seat, as it would have begun had nobody left.
TEST_F(Scene, ATurnLeftBeforeItBeganStillGetsItsOffers) {
    seat(0, 0, 9000);
    seat(1, 0, 20000, {14});
    seat(2, 0, 20000, {15, 17});
    for (const bool pressDone : {true, false}) {
        SCOPED_TRACE(pressDone);
        app.playFrom(Mode::VsComputer, game);
        app.roll(2, 3);
        app.secondsUntil(Tag::DoneBar);
        if (pressDone) app.tapOn({Tag::DoneButton});
        app.quit();
        app.resume(Mode::VsComputer);
        if (!pressDone) app.press(Tag::DoneButton);
        EXPECT_EQ(app.turn(), 1);
        // The offers come a second after the turn has passed; its seat rolls two seconds later,
        // and hears a second round of offers only then.
        EXPECT_LT(app.secondsUntil(Tag::ComputerTradeNotice), 1.5);
        EXPECT_FALSE(app.table()->hasRolled());
        EXPECT_EQ(city(14).owner, 2);
    }
}

/// It promises a save only where there will be one, and in debt tells what leaving costs.
TEST_F(Scene, TheExitDialogSaysWhatLeavingDoesAndQuittingInDebtDeletesTheSave) {
    seat(0, 0, 100, {1});
    app.playFrom(Mode::VsComputer, game);
    app.back();
    EXPECT_TRUE(app.showsText(text("exit_msg")));
    EXPECT_FALSE(app.showsText("debt"));
    app.tapOn({Tag::QuitNo});
    app.roll(2, 3);
    app.secondsUntil(Tag::DoneBar);
    app.back();
    EXPECT_TRUE(app.showsText("You are in debt. Leaving ends this game and deletes its earlier"));
    EXPECT_FALSE(app.showsText(text("exit_msg")));
    app.tapOn({Tag::QuitNo});
    app.secondsUntil(Tag::DoneBar);
    app.back();
    app.back();
    app.tapOn({Tag::QuitNo});
    EXPECT_FALSE(app.isUp(Tag::QuitDialog));
    EXPECT_TRUE(hasSave(Mode::VsComputer));
    app.quit();
    EXPECT_FALSE(hasSave(Mode::VsComputer));
}

/// The game goes on behind the exit dialog, and so does a move that is under way: the dialog's
/// words follow what it does. A Yes lets the rest of the move happen at once, as leaving does;
/// should that change what leaving does, the dialog says so and asks again. So a Yes to a save
/// never loses the game or its earlier save.
TEST_F(Scene, TheExitDialogFollowsAMoveUnderWayAndAYesToASaveKeepsTheGame) {
    struct Case {
        const char* move;
        std::function<void()> start;
        /// What the dialog asks once the move is over.
        std::string_view question;
    };
    // The person's rolls meet a hotel on the first city, where a card also sends the token.
    game = app.position(2);
    rulebook::give(game.state, 1, {1, 3, 4});
    ASSERT_TRUE(rulebook::buildFor(game.state, 1, 1, 4, 0));
    seat(1, 20, 20000);
    const SavedGame withHotel = game;
    const auto rollFrom = [&](int square, int money, std::array<int, 2> dice,
                              bool mortgageable = true) {
        return [=, this] {
            game = withHotel;
            seat(0, square, money);
            if (mortgageable) rulebook::give(game.state, 0, {10});
            app.playFrom(Mode::VsComputer, game);
            app.roll(dice[0], dice[1]);
        };
    };
    const auto computerRolls = [&](int money) {
        return [=, this] {
            game = app.position(2);
            seat(0, 20, 20000, {10});
            seat(1, 0, money);
            game.turn = 1;
            app.context().loadedDice = {{4, 6}};
            app.playFrom(Mode::VsComputer, game);
            ASSERT_TRUE(app.advanceUntil([&] { return app.table()->hasRolled(); }));
        };
    };
    const Case cases[] = {
        {"a roll to rent that the seat cannot pay", rollFrom(0, 10, {1, 3}), "exit_debt_msg"},
        {"a roll to rent that the seat cannot pay, nor sell anything for",
         rollFrom(0, 10, {1, 3}, false), "initialScene_exit_msg"},
        {"a roll to a tax", rollFrom(0, 10, {2, 3}), "exit_debt_msg"},
        {"a roll past the start and a card's walk to the hotel", rollFrom(34, 10, {4, 5}),
         "exit_debt_msg"},
        {"a roll to rent that the seat can pay", rollFrom(0, 20000, {1, 3}), "exit_msg"},
        {"a computer's roll to rent that ends the game", computerRolls(10),
         "initialScene_exit_msg"},
        {"a computer's roll to rent", computerRolls(20000), "exit_msg"},
        {"the computer's bid in an auction",
         [&] {
             game = app.position(2);
             seat(0, 0, 20000);
             auctionCityAfterThree(Mode::VsComputer);
             app.press(Tag::Bid);
         },
         "exit_msg"},
    };
    const auto question = [&] {
        if (!app.table() || !app.isUp(Tag::QuitDialog)) return std::string_view("no question");
        for (const std::string_view key : {"exit_msg", "exit_debt_msg", "initialScene_exit_msg"}) {
            if (app.showsText(text(key))) return key;
        }
        return std::string_view("another question");
    };
    for (const Case& next : cases) {
        for (const bool atOnce : {true, false}) {
            SCOPED_TRACE(testing::Message() << next.move << (atOnce ? ", Yes at once" : ""));
            next.start();
            app.back();
            EXPECT_EQ(question(), "exit_msg");
            if (!atOnce) {
                wait(10);
                EXPECT_EQ(question(), next.question);
            }
            app.tapOn({Tag::QuitYes});
            if (next.question == "exit_msg") {
                EXPECT_TRUE(hasSave(Mode::VsComputer));
                EXPECT_NE(app.sceneName(), "gamePlayScene");
                continue;
            }
            if (atOnce) {
                EXPECT_TRUE(hasSave(Mode::VsComputer));
                ASSERT_EQ(question(), next.question);
                app.tapOn({Tag::QuitYes});
            }
            EXPECT_FALSE(hasSave(Mode::VsComputer));
            EXPECT_NE(app.sceneName(), "gamePlayScene");
        }
    }
}

TEST_F(Scene, AFailedSaveIsToldAndTheGameCanGoOn) {
    app.playFrom(Mode::Local, game);
    base::Database(common::savedGamesFile(data.path()))
        .execute(
            "CREATE TRIGGER full BEFORE INSERT ON tblvelkor_city "
            "BEGIN SELECT RAISE(FAIL, 'disk full'); END");
    app.quit();
    EXPECT_TRUE(app.showsText("could not be saved"));
    app.tapOn({.text = text("no_btn_lbl")});
    app.roll(2, 3);
    app.secondsUntil(Tag::DoneBar);

    app.quit();
    app.tapOn({.text = text("yes_btn_lbl")});
    app.resume(Mode::Local);
    EXPECT_EQ(app.state(), game.state);
}

}  // namespace
}  // namespace offline
