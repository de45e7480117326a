/*
 * Lets the auditor's tap bot play whole games from fixed seeds, so that a failure can be played
 * again from the seed in its trace. Each game has its own data folder and app, and the auditor is
 * made only once a game is open because it holds on to that game's table. The tests then check
 * what surrounds the play: which controls were used, what the wallet holds, and whether a game
 * survives being saved.
 */
#include <gmock/gmock.h>

#include "common/wallet.h"
#include "offline/support/auditor.h"
#include "rulebook/holdings.h"

namespace {

using support::Auditor;
using support::OfflineApp;
using table::Tag;
using Mode = OfflineApp::Mode;
namespace key = common::key;

TEST(WholeGame, PeoplePlayToTheEndUsingEveryAction) {
    // Tags are struck off as games tap them, and whatever is left at the end was never reached.
    std::set<int> untried;
    for (const Tag action : {Tag::Buy,
                             Tag::StartAuction,
                             Tag::Pass,
                             Tag::Bid,
                             Tag::Fold,
                             Tag::BidSlider,
                             Tag::PrisonPay,
                             Tag::PrisonRoll,
                             Tag::Build,
                             Tag::FirstBuildOption,
                             Tag::BuildBack,
                             Tag::Sell,
                             Tag::FirstSellOption,
                             Tag::BuildingsDone,
                             Tag::Mortgage,
                             Tag::Redeem,
                             Tag::Trade,
                             Tag::TradeSlider,
                             Tag::Offer,
                             Tag::Accept,
                             Tag::Deny,
                             Tag::TradeCancel,
                             Tag::CityListClose,
                             Tag::CityCardClose}) {
        untried.insert(number(action));
    }
    // Three games are always played, one each with two, three and four seats. More follow, up to
    // thirty in all, only while some action is still untried.
    for (int seed = 0; seed < 3 || (!untried.empty() && seed < 30); ++seed) {
        const int seats = 2 + seed % 3;
        SCOPED_TRACE(testing::Message() << seats << " people, seed " << seed);
        const support::TempFolder data;
        OfflineApp app(support::optionsFor(data, seed));
        app.start(Mode::Local, seats, seed % rulebook::kCountryCount);
        Auditor auditor(app);
        ASSERT_NO_THROW(auditor.play());
        for (const int control : auditor.tapped()) untried.erase(control);

        // A game among people takes no stake and pays no pot, so the wallet stays empty.
        EXPECT_EQ(app.storage().getIntegerForKey(key::kWallet), 0);
        app.tapOn({Tag::OfflineGameOverBack});
        EXPECT_EQ(app.table(), nullptr);
    }
    EXPECT_THAT(untried, testing::IsEmpty());
}

class AgainstComputer : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Board, AgainstComputer, testing::Range(0, rulebook::kCountryCount));

TEST_P(AgainstComputer, TheGameEndsAndTheWalletPaysTheStakeAndTakesThePot) {
    const int board = GetParam();
    // Board 1, for example, is played by three seats with seed 21.
    const int seats = 2 + board % 3;
    const int seed = 20 + board;
    SCOPED_TRACE(testing::Message() << seats << " seats, seed " << seed);
    const support::TempFolder data;
    OfflineApp app(support::optionsFor(data, seed));
    app.storage().setIntegerForKey(key::kWallet, 60000);
    app.start(Mode::VsComputer, seats, board);
    // The stake is taken as the game opens: 50000 of the 60000.
    EXPECT_EQ(app.storage().getIntegerForKey(key::kWallet), 10000);

    ASSERT_NO_THROW(Auditor(app).play());
    // Seat 0 is the person whose wallet this is. A loser ends in debt, so money of zero or more
    // means a win, and the pot holds one entry for each seat, the computer's included.
    const int pot = app.money(0) >= 0 ? seats * common::kEntryCost : 0;
    EXPECT_EQ(app.storage().getIntegerForKey(key::kWallet), 10000 + pot);
}

TEST(WholeGame, SavingAndResumingAtAnyMomentGivesBackTheSameState) {
    for (const Mode mode : {Mode::VsComputer, Mode::Local}) {
        const int seed = 31;
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << ", seed " << seed);
        const support::TempFolder data;
        OfflineApp app(support::optionsFor(data, seed));
        app.start(mode, 4, 2);
        int resumes = 0;
        // Counts completed resumes: the break comes before the step, so a game that ends in its
        // first stretch counts none.
        for (;; ++resumes) {
            const auto until = app.elapsed() + engine::Seconds(37.7);
            // Leaving lets what is under way happen first; the offline soak leaves at any moment.
            ASSERT_NO_THROW(Auditor(app).play([&] {
                return app.elapsed() > until && app.money(0) >= 0 &&
                       app.state().isPlaying(app.turn()) && app.table()->isSettled();
            }));
            if (app.table()->isFinished() || resumes == 40) break;

            app.back();
            // Copied while the quit dialog is up, because the table is gone once Yes is tapped.
            const rulebook::GameState state = app.state();
            // Every turn comes back to its seat, and a roll stays rolled; a seat in debt resumes
            // its debt, without dice.
            const int turn = app.turn();
            const bool rolled = app.table()->hasRolled() && !state.players[turn].inDebt();
            app.tapOn({Tag::QuitYes});
            ASSERT_EQ(app.table(), nullptr);
            app.resume(mode);
            ASSERT_EQ(app.state(), state) << "resume " << resumes;
            ASSERT_EQ(app.turn(), turn);
            ASSERT_EQ(app.table()->hasRolled(), rolled);
        }
        // Guards against a game so short that it hardly tests resuming; the limit of 40 above
        // keeps a long one from running on.
        EXPECT_GT(resumes, 10);
    }
}

}  // namespace
