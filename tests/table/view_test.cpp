/*
 * Opens the gallery's tables in a headless app and measures what stands on the screen: rectangles,
 * font sizes, pictures, opacities and positions. The tests share the Views fixture, whose app and
 * data folder are made anew for each test and which fails a test if the engine has noted a
 * problem. Animations are checked at chosen moments, by advancing the game time between the
 * measurements. A table opened later in a test replaces the former one, so references into the old
 * scene must not be used after that.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/problems.h"
#include "support/test_app.h"
#include "table/gallery.h"

namespace {

using namespace std::chrono_literals;
using driver::NodeView;
using table::Tag;
using table::Venue;

// Climbs the parents up to the root. A node does not count as below itself.
bool isBelow(const engine::Node& node, const engine::Node& ancestor) {
    return node.parent() && (node.parent() == &ancestor || isBelow(*node.parent(), ancestor));
}

// Two opposite corners are enough, as the rectangles are not rotated.
bool encloses(const engine::Rect& outer, const engine::Rect& inner) {
    return outer.contains(inner.origin) && outer.contains(inner.farCorner());
}

/// What a scrolling list leaves to be seen of the node.
engine::Rect shownPart(const engine::Node& node) {
    engine::Rect shown = node.worldRect();
    for (const engine::Node* above = node.parent(); above; above = above->parent()) {
        // Each clipping ancestor cuts the rectangle further, so lists inside lists are handled
        // too.
        if (above->clipping()) shown = shown.intersection(above->worldRect());
    }
    return shown;
}

/// Line boxes are taller than their letters, so neighbours may touch a little.
bool collide(const engine::Rect& one, const engine::Rect& other) {
    // The negative growth shrinks both rectangles, more in height than in width, so an overlap
    // thinner than the cut is no collision.
    return !one.grown(-1, -2).intersection(other.grown(-1, -2)).empty();
}

// The constructor body runs after data and app are built, so problems noted while the app starts
// are dropped and only those of the test itself count. TearDown looks before the app is destroyed.
class Views : public testing::Test {
protected:
    Views() { engine::clearProblems(); }
    void TearDown() override { EXPECT_EQ(engine::problems(), std::vector<std::string>{}); }

    std::size_t count(const support::Query& query) { return app.findAll(query).size(); }
    // at(0) throws if no node has the tag, which fails the test instead of reading from an empty
    // list.
    NodeView only(Tag tag) { return app.findAll({.tag = tag}).at(0); }
    // Node names are not part of a Query, so this searches the tree itself.
    std::size_t countNamed(std::string_view name) {
        const auto nodes = app.tree();
        return std::count_if(nodes.begin(), nodes.end(),
                             [&](const NodeView& view) { return view.node->name() == name; });
    }

    // Takes the first direct child with a width as the panel, passing over children without a
    // size. The panel must lie on the screen, and each text below the dialog within the panel.
    // Labels need a font size of at least 11; a text on any other kind of node is accepted only if
    // the node can be tapped.
    void expectLegible(engine::Node& dialog) {
        const engine::Rect screen{{}, engine::kVisibleSize};
        const auto panel = std::find_if(dialog.children().begin(), dialog.children().end(),
                                        [](const auto& child) { return child->size().width > 0; });
        EXPECT_TRUE(encloses(screen, (*panel)->worldRect()));

        std::vector<NodeView> texts;
        for (const NodeView& view : app.tree()) {
            if (view.text.empty() || !isBelow(*view.node, dialog)) continue;
            EXPECT_TRUE(encloses((*panel)->worldRect(), view.node->worldRect())) << view.text;
            if (const auto* label = dynamic_cast<engine::Label*>(view.node)) {
                EXPECT_GE(label->fontSize(), 11) << view.text;
            } else {
                EXPECT_TRUE(view.tappable) << view.text;
            }
            // Comparing with the earlier texts alone covers each pair once. Only the shown parts
            // count, so a row scrolled out of its list does not collide with what is drawn beside
            // the list.
            for (const NodeView& earlier : texts) {
                EXPECT_FALSE(collide(shownPart(*view.node), shownPart(*earlier.node)))
                    << view.text << " / " << earlier.text;
            }
            texts.push_back(view);
        }
        // Without this, a dialog that shows no text at all would pass.
        EXPECT_FALSE(texts.empty());
    }

    // Declared before app, which needs the folder for its options. Members are destroyed in
    // reverse order, so the app is gone before its folder is removed.
    support::TempFolder data;
    support::TestApp app{support::optionsFor(data)};
};

TEST_F(Views, EveryDialogIsLegibleInEveryLanguage) {
    for (int language = 0; language < common::kLanguageCount; ++language) {
        for (const Venue venue : {Venue::Offline, Venue::Online}) {
            // The country changes along with the language, which brings in various boards without
            // running each pairing.
            auto& scene =
                gallery::openTable(app, venue, language, language % rulebook::kCountryCount);
            for (const gallery::Exhibit& exhibit : gallery::exhibits(scene)) {
                SCOPED_TRACE(exhibit.name + " in language " + std::to_string(language));
                exhibit.open();
                // The layout is judged 1.3 s after the opening, not in its first frame.
                app.director().step(1.3s);
                expectLegible(gallery::topDialog(scene));
                // Removed before the next exhibit, so that dialogs do not pile up on the table.
                gallery::topDialog(scene).removeFromParent();
            }
        }
    }
}

TEST_F(Views, EveryBoardShowsItsNamesUncut) {
    for (int language = 0; language < common::kLanguageCount; ++language) {
        for (int country = 0; country < rulebook::kCountryCount; ++country) {
            auto& scene = gallery::openTable(app, Venue::Offline, language, country);
            // Looks only at visible labels placed directly on the map. A name ending in two dots
            // counts as cut; one shrunk below size 8 fails as well.
            for (const auto& node : scene.view.board.map().children()) {
                const auto* label = dynamic_cast<engine::Label*>(node.get());
                if (!label || !label->visible()) continue;
                EXPECT_FALSE(label->text().ends_with("..")) << label->text();
                EXPECT_GE(label->fontSize(), 8) << label->text();
            }
        }
    }
}

TEST_F(Views, ASquareFollowsItsRecord) {
    using Status = rulebook::CityAvailability;
    // One state of the square's record and what the board must show for it. Three buildings give
    // three pictures, but four give a single one, the hotel. A mortgage adds a chain and halves
    // the marker's opacity from 255 to 128.
    struct Step {
        Status status;
        int owner, buildings;
        std::size_t pictures, chains;
        int markerOpacity;
    };
    // No opacity is negative, so -1 can mean that no marker is expected.
    constexpr int kNoMarker = -1;
    constexpr int kSquare = 11;
    auto& scene = gallery::openTable(app, Venue::Online);
    // A copy, so the steps change what the board is shown and leave the game's own record alone.
    rulebook::struct_city city = scene.game.cities[kSquare];
    // The steps run in this order on one board, so each also checks that the pictures of the step
    // before have gone, as when three houses give way to a hotel.
    for (const Step& step : std::vector<Step>{{Status::Free, -1, 0, 0, 0, kNoMarker},
                                              {Status::Owned, 1, 3, 3, 0, 255},
                                              {Status::Owned, 1, 4, 1, 0, 255},
                                              {Status::Owned, 2, 2, 2, 0, 255},
                                              {Status::Mortgaged, 2, 0, 0, 1, 128},
                                              {Status::Mortgaged, 0, 0, 0, 1, 128},
                                              {Status::Owned, 0, 0, 0, 0, 255},
                                              {Status::NotAvailable, 0, 0, 0, 0, kNoMarker}}) {
        city.availability_status = step.status;
        city.owner = step.owner;
        city.setBuildings(step.buildings);
        scene.view.board.show(kSquare, city);
        // The counts below are of the settled square, after the change has had time to play out.
        app.advance(1.6s);

        EXPECT_EQ(countNamed("11-154"), step.pictures);
        EXPECT_EQ(countNamed("11-216"), step.chains);
        EXPECT_EQ(app.shows({.tag = 20186811}), step.status == Status::NotAvailable);
        const auto markers = app.findAll({.tag = kSquare});
        ASSERT_EQ(markers.size(), step.markerOpacity == kNoMarker ? 0 : 1);
        // Free and NotAvailable have no marker, so there is nothing to read from the list.
        if (markers.empty()) continue;
        EXPECT_EQ(markers[0].node->opacity(), step.markerOpacity);
        // Files count owners from 1: owner 2 has playtoken_Game_User3.png.
        EXPECT_EQ(markers[0].image,
                  "playtoken_Game_User" + std::to_string(step.owner + 1) + ".png");
    }
}

TEST_F(Views, TokensEndOnTheirSquareSideBySide) {
    auto& scene = gallery::openTable(app, Venue::Offline);
    engine::Node& map = scene.view.board.map();
    for (int seat = 0; seat < 4; ++seat) {
        // The seats start from the squares lateGame gave them, and the number of steps is worked
        // out for each, so that all four walks end on square 3.
        const int from = scene.game.players[seat].square();
        scene.view.tokens.setPlayerTokenPosition(seat, from, rulebook::stepsBetween(from, 3));
    }
    // Asks to put seat 3 where it is already heading. The token must not jump there, so right
    // after the call its centre is still outside the square.
    scene.view.tokens.place(3, 3);
    EXPECT_FALSE(map.childNamed("Button-3")
                     ->worldRect()
                     .contains(map.childNamed("3-3")->worldRect().center()))
        << "a token on its way should finish its walk";
    app.advance(6s);

    std::vector<engine::Vec2> spots;
    for (const char* token : {"0-0", "1-1", "2-2", "3-3"}) {
        const engine::Vec2 spot = map.childNamed(token)->worldRect().center();
        EXPECT_TRUE(map.childNamed("Button-3")->worldRect().contains(spot)) << token;
        // Compares with the tokens already measured, so each pair is checked once; centres more
        // than 20 apart count as side by side.
        for (const engine::Vec2 other : spots) EXPECT_GT((spot - other).length(), 20) << token;
        spots.push_back(spot);
    }
}

// Runs the same effects twice: once to their natural end, and once cut short by removeExtraTexture
// after 0.3 s. Both times the scene must return to the number of children it had before.
TEST_F(Views, EffectsLeaveNothingBehind) {
    auto& scene = gallery::openTable(app, Venue::Online);
    const std::size_t before = scene.children().size();
    const auto startAll = [&view = scene.view] {
        view.money.MoneyAnimation(0);
        view.money.MoneyReveresed(1);
        view.money.MoneyAnimationOfRent(2, 3);
        view.money.MoneyAnimationOfRent(3, 2);
        view.money.animateScore(0, 500, table::MoneyFlow::Out);
        view.dice.animateDice(9, -1);
        table::renderToastLayout(view.stage.scene(), "First");
        table::renderToastLayout(view.stage.scene(), "Second");
    };
    startAll();
    EXPECT_TRUE(app.showsText("-$500"));
    // A second toast must not appear while the first is still up.
    EXPECT_FALSE(app.showsText("Second"));
    app.advance(3.3s);
    EXPECT_EQ(scene.children().size(), before);
    // The thrown die stays on show after its animation, so it is no leftover.
    EXPECT_EQ(count({.image = "dice9.png"}), 1);

    startAll();
    scene.view.bottomBar.ArrowAnimation(0, rulebook::Deal::Mortgage);
    scene.view.bottomBar.ArrowAnimation(0, rulebook::Deal::Sell);
    // Two arrow calls in a row must leave one arrow, not two.
    EXPECT_EQ(count({.tag = Tag::DebtArrow}), 1);
    app.advance(0.3s);
    scene.view.removeExtraTexture();
    EXPECT_EQ(scene.children().size(), before);
    // Gives any action that outlived the removal time to run, so that a problem it causes is noted
    // before TearDown looks.
    app.advance(3s);
}

// Compares the first coin's place at 0.55 s and 0.85 s. Online it landed before the first look, so
// both places are equal. Offline it is still flying at 0.55 s, so they differ.
TEST_F(Views, RentCoinsFlyAtThePaceOfTheirGame) {
    // The first coin has landed by 0.5 s online and by 0.8 s offline.
    for (const auto& [venue, landed] : {std::pair{Venue::Online, true}, {Venue::Offline, false}}) {
        auto& scene = gallery::openTable(app, venue);
        scene.view.money.MoneyAnimationOfRent(0, 1);
        app.advance(0.55s);
        const engine::Vec2 early = scene.child(201859)->position();
        app.advance(0.3s);
        EXPECT_EQ(early == scene.child(201859)->position(), landed);
        // Lets the flight end before the next table is opened.
        app.advance(3s);
    }
}

// Uses seat 2, whose own picture at an offline table is select2.png. For DeviceUser the stored
// usr7.png must appear instead; for SharingPeople the seat keeps its own.
TEST_F(Views, TheWinnerIsShownWithTheDeviceUsersPictureUnlessPeopleShareIt) {
    app.storage().setValueForKey(common::key::kUserImage, "usr7.png");
    auto& scene = gallery::openTable(app, Venue::Offline);
    const auto ignore = [] {};
    for (const auto& [winners, picture] : {std::pair{table::Winners::DeviceUser, "usr7.png"},
                                           {table::Winners::SharingPeople, "select2.png"}}) {
        // The seat's picture may already be on the table, so only the one added by the panel is
        // counted.
        const std::size_t before = count({.image = picture});
        table::renderWinnerPanel(scene.view.stage, 2, winners, "", {ignore, ignore});
        EXPECT_EQ(count({.image = picture}), before + 1) << picture;
        gallery::topDialog(scene).removeFromParent();
        app.frame();
    }
}

TEST_F(Views, FloatingAmountsStayOnTheScreenAndClearOfNamesMoneyAndTitle) {
    const engine::Rect screen{{}, engine::kVisibleSize};
    for (const Venue venue : {Venue::Offline, Venue::Online}) {
        auto& scene = gallery::openTable(app, venue);
        const table::Stage& stage = scene.view.stage;
        std::vector<NodeView> texts =
            app.findAll({.text = stage.seat(0).name + stage.text("turn_lbl")});
        for (const Tag tag : {Tag::SeatName, Tag::SeatMoney}) {
            for (const NodeView& view : app.findAll({.tag = tag})) texts.push_back(view);
        }
        // One title with the name of seat 0, four names and four amounts of money. The count makes
        // sure that no query came back empty, which would weaken the checks below.
        ASSERT_EQ(texts.size(), 9U);
        for (int seat = 0; seat < 4; ++seat)
            scene.view.money.animateScore(seat, 1'250'000, table::MoneyFlow::Out);
        // Growing, half-way and at the end of its way.
        for (const auto step : {0.1s, 0.4s, 0.45s}) {
            app.advance(step);
            const std::vector<NodeView> amounts = app.findAll({.tag = Tag::FloatingAmount});
            ASSERT_EQ(amounts.size(), 4U);
            for (const NodeView& view : amounts) {
                // Measures the children of each amount, which are what is drawn, rather than the
                // node that holds them.
                for (const auto& plate : view.node->children()) {
                    const engine::Rect area = plate->worldRect();
                    EXPECT_TRUE(encloses(screen, area)) << view.text;
                    for (const NodeView& text : texts) {
                        EXPECT_FALSE(collide(area, text.node->worldRect())) << text.text;
                    }
                }
            }
        }
        // Lets the amounts finish before the other venue is opened.
        app.advance(1s);
    }
}

TEST_F(Views, TheBuildDialogOffersOnlyWhatFitsAndStoresTheChoice) {
    // Offered numbers are houses to add, except 4, which is the hotel. With two standing, one more
    // house or the hotel is left; with three, only the hotel.
    struct Case {
        int standing;
        std::vector<int> offered;
    };
    auto& scene = gallery::openTable(app, Venue::Offline);
    rulebook::struct_city city = scene.game.cities[1];
    for (const Case& each : std::vector<Case>{{0, {1, 2, 3, 4}}, {2, {1, 4}}, {3, {4}}}) {
        city.setBuildings(each.standing);
        // No option is 0, so the check on chosen also shows that the callback ran.
        int chosen = 0;
        table::renderBuildHouseHotelLayout(scene.view.stage, city, [&](int n) { chosen = n; }, {});
        std::vector<int> offered;
        for (int option = 1; option <= rulebook::kHotel; ++option) {
            if (app.canTap({.tag = 140 + option})) offered.push_back(option);
        }
        EXPECT_EQ(offered, each.offered);
        // The lowest offer is stored as soon as the dialog opens, before any tap: 1, 1 and 4 in
        // the three cases.
        EXPECT_EQ(app.storage().getIntegerForKey(common::key::kSelectedHouseCount), offered.at(0));

        app.tapOn({.tag = 144});
        app.tapOn({.tag = Tag::BuildingsDone});
        EXPECT_EQ(chosen, rulebook::kHotel);
        // Houses already standing are taken off the price: with three, the hotel costs its full
        // price less three houses.
        EXPECT_EQ(app.storage().getIntegerForKey(common::key::kSelectedHousePrice),
                  city.costOfHotel - each.standing * city.costOfEachHouse);
        EXPECT_FALSE(app.shows({.tag = Tag::BuildDialog}));
    }
}

TEST_F(Views, ABidLiesBetweenTheOfferAndTheMoneyAndIsMadeOnce) {
    auto& scene = gallery::openTable(app, Venue::Online);
    table::AuctionDialog& auction = scene.view.auction;
    std::vector<int> bids;
    auction.open(1, scene.game.cities[1], 250, {[&](int bid) { bids.push_back(bid); }, {}});
    // Opening alone shows no slider; it comes with enableControls, which also sets the upper
    // limit, here 6000.
    EXPECT_FALSE(app.shows({.tag = Tag::BidSlider}));
    auction.enableControls(6000, true, false);
    app.advance(0.2s);
    EXPECT_FALSE(app.canTap({.tag = Tag::Fold}));

    const engine::Vec2 middle = only(Tag::BidSlider).rect.center();
    // Dragging to the left edge must stop at the offer of 250, and to the right at the 6000.
    app.drag(middle, {0, middle.y});
    EXPECT_EQ(only(Tag::BidAmount).text, "250");
    app.drag(middle, {539, middle.y});
    // The place is kept for both taps, because the button need not be there any more after the
    // first. The second tap must not add a bid.
    const engine::Vec2 bid = only(Tag::Bid).rect.center();
    app.tap(bid);
    app.tap(bid);
    EXPECT_EQ(bids, std::vector{6000});

    // A late step of the bidding must find the dialog gone, not its remains.
    scene.view.stage.removeAllLayouts();
    // The dialog has to be known as closed after this frame. The calls that follow have nothing to
    // draw on and must pass without a crash or a noted problem.
    app.frame();
    EXPECT_FALSE(auction.isOpen());
    auction.showBid(0, 1);
    auction.setOffer(1);
    auction.enableControls(1, true, true);
}

}  // namespace
