// table: what a frame of a late game costs, and how long each dialog takes to open.
#include <fmt/core.h>

#include <algorithm>
#include <chrono>

#include "base/log.h"
#include "engine/offscreen.h"
#include "offline/support/offline_app.h"
#include "rulebook/holdings.h"
#include "table/view/city_dialogs.h"
#include "table/view/dealing_dialogs.h"
#include "table/view/game_over_panel.h"
#include "table/view/message_dialogs.h"
#include "table/view/quit_dialog.h"

namespace {

using namespace table;
using support::OfflineApp;

// Enough samples for the 99% figure to have a few slower frames above it.
constexpr int kFrames = 600;
constexpr int kCity = 1;

/// Every property is owned; the cities are built up and the utilities mortgaged.
offline::SavedGame lateGame(OfflineApp& app) {
    offline::SavedGame game = app.position(4);
    rulebook::GameState& state = game.state;
    // The owner follows from the colour alone, so squares of one colour go to the same player:
    // colours 1 and 5 both give player 1.
    for (int square = 0; square < rulebook::kSquareCount; ++square) {
        rulebook::buyFor(state, state.cities[square].cityColor % 4, square, 0);
    }
    // A second pass, because building should see the ownership of the whole board and not just of
    // the squares before this one. Where build refuses, the square is mortgaged instead.
    for (int square = 0; square < rulebook::kSquareCount; ++square) {
        const int owner = state.cities[square].owner;
        if (!rulebook::build(state, owner, square, 3)) rulebook::mortgage(state, owner, square);
    }
    return game;
}

/// Milliseconds for `change`, one update and the submission of one frame.
double timeFrame(OfflineApp& app, engine::Offscreen& screen, const Callback& change) {
    // The steady clock cannot jump when the system time is set. The change is dispatched inside
    // the measured span, so the cost of building a dialog counts along with its first frame.
    const auto start = std::chrono::steady_clock::now();
    app.director().dispatch(change);
    app.frame();
    screen.submit(app.director());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void benchFrames(OfflineApp& app, engine::Offscreen& screen) {
    // The roll is made before the clock starts, so the call itself is in none of the samples.
    app.roll(6, 5);
    std::vector<double> times(kFrames);
    for (double& time : times) time = timeFrame(app, screen, [] {});
    // Sorting turns positions into percentiles: of 600 samples, index 300 is the median and index
    // 594 the 99% value, with five slower ones above it.
    std::ranges::sort(times);
    fmt::print("late-game frame, update and submit: median {:.2f} ms, 99% {:.2f} ms (target: 2)\n",
               times[kFrames / 2], times[kFrames * 99 / 100]);
}

void benchDialogs(OfflineApp& app, engine::Offscreen& screen) {
    const Stage& stage = app.table()->stage();
    const rulebook::GameState& game = app.state();
    const rulebook::struct_city& city = game.cities[kCity];
    // Both dialog objects are built here, outside the measurement, so their rows show the cost of
    // open and not of construction. The same goes for the list of tradable cities.
    AuctionDialog auction(stage);
    TradeDialog trade(stage);
    const auto tradable = rulebook::citiesFor(game, 0, rulebook::Deal::Trade);

    // The callbacks run later, in the loop below, and capture by reference, so what they use must
    // live until that loop ends. The tax and card rows go through the same function and differ in
    // text and number.
    const std::pair<const char*, Callback> dialogs[] = {
        {"city card", [&] { renderCityCard(stage, kCity, city); }},
        {"buy", [&] { renderBuyLayout(stage, 3, game.cities[3], true, {}); }},
        {"bought", [&] { renderBoughtCard(stage, 4, game.cities[4], 1, Acquisition::Auction); }},
        {"tax", [&] { renderTaxLayout(stage, stage.text("incometax_msg_lbl"), 5); }},
        {"card", [&] { renderTaxLayout(stage, stage.text("deductscorebydicevalue_msg1_lbl"), 7); }},
        {"notice",
         [&] { renderNotice(stage, noticeTag(stage), stage.text("no_same_color_city_lbl")); }},
        {"prison", [&] { renderPrisonLayout(stage, {}); }},
        {"city list",
         [&] { loadDataInListView(stage, rulebook::Deal::Trade, game.cities, tradable, {}, {}); }},
        {"build", [&] { renderBuildHouseHotelLayout(stage, city, {}, {}); }},
        {"sell", [&] { renderSellHouseHotelLayout(stage, city, {}, {}); }},
        {"mortgage notice", [&] { renderVirtualPlayerMortgageLayout(stage, 1); }},
        {"auction", [&] { auction.open(kCity, city, 1, {}); }},
        {"handover", [&] { renderHandover(stage, Handover::ToBidder, 1, {}); }},
        {"trade", [&] { trade.open(kCity, city, 9000, {}); }},
        {"offer", [&] { renderacceptOrDenyTradeOfferLayout(stage, 1, city, 900, {}); }},
        {"computers' trade", [&] { renderTwoVirtualPlayerTradeLayout(stage, 1, city, 900); }},
        {"quit", [&] { renderQuitLayout(stage, {}, {}); }},
        {"bankrupt", [&] { renderBankruptPanel(stage, {}); }},
        {"winner", [&] { renderWinnerPanel(stage, 0, "B declared bankrupt.", {}); }},
    };
    fmt::print("first opening of each dialog, with its first frame (target: 16 ms):\n");
    for (const auto& [name, open] : dialogs) {
        fmt::print("  {:<18}{:6.2f} ms\n", name, timeFrame(app, screen, open));
        // Clears the stage outside the measured span, so that the next dialog does not open on top
        // of this one and pay for drawing both.
        app.director().dispatch([&] { stage.removeAllLayouts(); });
    }
}

}  // namespace

int main() {
    // Set before the app exists, so that the messages of its construction are filtered too and do
    // not mix with the results.
    logging::setLevel(logging::Level::Warning);
    // Declared before the app and therefore destroyed after it, so the folder outlives whatever
    // the app still does with it on the way out.
    const support::TempFolder data;
    OfflineApp app(support::optionsFor(data));
    engine::Offscreen screen(540, 960);
    app.playFrom(OfflineApp::Mode::Local, lateGame(app));
    // One submission before any measurement keeps the first drawing of the table out of the first
    // dialog's time.
    screen.submit(app.director());

    benchDialogs(app, screen);
    // The stage reference and the dialogs of benchDialogs are gone by now, so nothing in this
    // program still points at the old table when the game is resumed.
    app.resume(OfflineApp::Mode::Local);
    benchFrames(app, screen);
}
