/*
 * Builds a fixed, crowded table and a named list of its dialogs, so that a test can open each one
 * without playing a game. openTable puts a TableScene on the director and returns it; exhibits
 * turns that scene into closures, which show nothing until their open is called. A dialog just
 * opened is then reached through topDialog. The scene owns the game state and the view, and the
 * closures refer into both, so they must not be used once another scene has taken its place.
 */
#pragma once

#include "common/utilities.h"
#include "driver/headless_app.h"
#include "rulebook/board.h"
#include "rulebook/holdings.h"
#include "rulebook/special_squares.h"
#include "table/view/city_dialogs.h"
#include "table/view/dealing_dialogs.h"
#include "table/view/game_over_panel.h"
#include "table/view/message_dialogs.h"
#include "table/view/player_card.h"
#include "table/view/quit_dialog.h"
#include "table/view/table_view.h"

/// A table late in a game, with no game behind it, and every dialog that can open on it.
namespace gallery {

/// Four seats that own every property, with buildings on most cities and some mortgages.
inline rulebook::GameState lateGame(common::Context& context, int country) {
    const auto board = rulebook::setCitiesArray(context.text("country_board_selection"), country);
    rulebook::GameState game = rulebook::newGame(board.cities.value(), {0, 1, 2, 3});
    for (int square = 0; square < rulebook::kSquareCount; ++square) {
        if (!rulebook::isProperty(square)) continue;
        rulebook::struct_city& city = game.cities[square];
        // Mortgages square 2 and the multiples of 7, as far as they are properties.
        const bool mortgaged = square % 7 == 0 || square == 2;
        // Cities go by their colour, so a whole colour group falls to one seat. Utilities go by
        // their square: 34 belongs to seat 2.
        city.owner = (rulebook::isUtility(square) ? square : city.cityColor) % 4;
        city.availability_status =
            mortgaged ? rulebook::CityAvailability::Mortgaged : rulebook::CityAvailability::Owned;
        // The remainder runs from 0 to 4, and 4 stands for the hotel: 12 gets two houses, 19 the
        // hotel. Mortgaged cities and utilities are passed over.
        if (!mortgaged && !rulebook::isUtility(square)) city.setBuildings(square % 5);
    }
    // Has to follow the loop, which writes owners and states straight into the city records.
    rulebook::rebuildLists(game);
    for (int seat = 0; seat < game.seatCount(); ++seat) {
        // The first two seats share square 4, so their tokens have to fit on one square; the
        // others are on 21 and 31.
        game.players[seat].token.currentPosition = seat < 2 ? 4 : 10 * seat + 1;
        // Gives 128450, 85450, 42450 and -550, so the last seat is in debt.
        game.players[seat].money = 128450 - 43000 * seat;
    }
    return game;
}

class TableScene : public engine::Scene {
public:
    TableScene(common::Context& context, table::Venue venue, int country)
        : game(lateGame(context, country)),
          view(context, *this, venue, country, looks(venue), game) {
        common::Utilities::addBackground(*this);
        view.showTurn(0);
    }

    // Must stay declared before view, which is constructed from it: members are built in the order
    // of their declaration, whatever the initialiser list says.
    rulebook::GameState game;
    table::TableView view;

private:
    static std::vector<table::SeatLook> looks(table::Venue venue) {
        std::vector<table::SeatLook> seats;
        // A long name, a two-letter one and one in Devanagari try the name fields with very
        // different widths and glyphs.
        for (const char* name : {"Maximiliana Wolfensohn", "Computer1", "प्रियंका", "Jo"}) {
            const int seat = static_cast<int>(seats.size());
            const char* picture = venue == table::Venue::Online ? "usr" : "select";
            // Online pictures count from 1, the others from 0: seat 2 has usr3.png or select2.png.
            const int number = seat + (venue == table::Venue::Online ? 1 : 0);
            seats.push_back({name, seat, picture + std::to_string(number) + ".png",
                             std::to_string(33 + 44 * seat) + ".png", 1250000, 9, 7});
        }
        return seats;
    }
};

inline TableScene& openTable(driver::HeadlessApp& app, table::Venue venue, int language = 0,
                             int country = 0) {
    // Stored first, so that the choice is already there when the scene builds its texts.
    app.storage().setIntegerForKey(common::key::kSelectedLanguage, language);
    app.director().replaceScene(
        [&] { return std::make_unique<TableScene>(app.context(), venue, country); });
    // The new scene must be the running one before the cast below, which throws std::bad_cast for
    // a scene of another type.
    app.frame();
    return dynamic_cast<TableScene&>(*app.director().runningScene());
}

struct Exhibit {
    std::string name;
    std::function<void()> open;
};

inline std::vector<Exhibit> exhibits(TableScene& scene) {
    using namespace table;
    using rulebook::Deal;
    TableView& view = scene.view;
    const Stage& stage = view.stage;
    const rulebook::Cities& cities = scene.game.cities;
    // Accepts any arguments, so it can stand for each callback whatever its signature.
    const auto ignore = [](auto...) {};
    const auto list = [&, ignore](Deal deal, const std::vector<int>& squares) {
        // Copies deal and squares, since these parameters are gone by the time the exhibit is
        // opened. The stage and the cities live on in the scene, so references do for them.
        return [&, ignore, deal, squares] {
            loadDataInListView(stage, deal, cities, squares, ignore, ignore);
        };
    };
    const auto landOn = [&](int square, int total) {
        return [&, square, total] {
            renderTaxLayout(stage, stage.text(rulebook::effectOf(square, total).textKey), square);
        };
    };
    return {
        {"city card", [&] { renderCityCard(stage, 35, cities[35]); }},
        {"utility card", [&] { renderCityCard(stage, 34, cities[34]); }},
        {"buy", [&, ignore] { renderBuyLayout(stage, 14, cities[14], true, ignore); }},
        {"bought", [&] { renderBoughtCard(stage, 23, cities[23], 0, Acquisition::Auction); }},
        {"tax", landOn(5, 0)},
        {"chance", landOn(7, 2)},
        {"chest", landOn(16, 2)},
        {"notice",
         [&] { renderNotice(stage, noticeTag(stage), stage.text("no_same_color_city_lbl")); }},
        {"prison", [&, ignore] { renderPrisonLayout(stage, ignore); }},
        {"mortgage notice", [&] { renderVirtualPlayerMortgageLayout(stage, 1); }},
        {"handover", [&, ignore] { renderHandover(stage, Handover::ToOwner, 0, ignore); }},
        {"long list", list(Deal::Trade, rulebook::citiesFor(scene.game, 0, Deal::Trade))},
        {"short list", list(Deal::Build, {10, 11, 12})},
        {"empty list", list(Deal::Mortgage, {})},
        {"build", [&, ignore] { renderBuildHouseHotelLayout(stage, cities[12], ignore, ignore); }},
        {"sell", [&, ignore] { renderSellHouseHotelLayout(stage, cities[19], ignore, ignore); }},
        {"auction",
         [&, ignore] {
             // open comes first, as the later calls fill the dialog it shows. The last bid, 12300,
             // lies below the offer of 12400, and 42000 is the most that can be bid.
             view.auction.open(31, cities[31], 12400, {ignore, ignore});
             view.auction.showBid(0, 12300);
             view.auction.showRemark(1, stage.text("bidnotallowed_lbl"));
             view.auction.showBidder(2);
             view.auction.enableControls(42000, true, true);
             view.auction.setCountdown(70);
         }},
        {"trade",
         [&, ignore] {
             view.trade.open(13, cities[13], 42000, {ignore, ignore});
             view.trade.showRefused(stage.text("ownerdeniedoffer_lbl"));
         }},
        {"offer",
         [&, ignore] { renderacceptOrDenyTradeOfferLayout(stage, 0, cities[22], 9000, ignore); }},
        {"computer trade", [&] { renderTwoVirtualPlayerTradeLayout(stage, 1, cities[22], 9000); }},
        {"player card", [&] { playerInfoLayout(stage, 0); }},
        {"quit",
         [&, ignore] {
             renderQuitLayout(stage, stage.isOnline() ? "initialScene_exit_msg" : "exit_msg",
                              ignore, ignore);
         }},
        {"quit in debt", [&, ignore] { renderQuitLayout(stage, "exit_debt_msg", ignore, ignore); }},
        {"winner",
         [&, ignore] {
             renderWinnerPanel(stage, 0, Winners::DeviceUser, "Jo declared bankrupt.",
                               {ignore, ignore});
         }},
        {"bankrupt",
         [&, ignore] {
             renderBankruptPanel(stage, {ignore, ignore});
         }},
    };
}

/// The dialog that was opened last.
inline engine::Node& topDialog(TableScene& scene) {
    // Relies on a new dialog being the last child of the scene. Ask again after a removal: the old
    // reference is no longer good, and the last child is then another node.
    return *scene.children().back();
}

}  // namespace gallery
