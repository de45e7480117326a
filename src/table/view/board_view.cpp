/*
 * Draws the board once and then keeps its signs in step with the cities. The constructor lays out
 * the map, prints the squares, adds the buttons and shows the first state; later calls of show
 * compare each city with the copy in shown_ and redraw only what changed. Signs are children of
 * the map that are found again by tag or name, so a setter removes the old sign before it adds a
 * new one. A touched city opens its card from the same copy.
 */
#include "table/view/board_view.h"

#include <utility>

#include <fmt/core.h>

#include "common/utilities.h"
#include "table/view/city_dialogs.h"
#include "table/view/square_geometry.h"
#include "table/view/square_print.h"
#include "table/view/style.h"

namespace table {
namespace {

using namespace std::chrono_literals;
using engine::Size;
using rulebook::struct_city;

constexpr Size kCountryBox{280, 136};
constexpr Size kBankBox{48, 48};
constexpr Size kMarkerBox{14, 17};
constexpr float kMarkerDisc = 20;
constexpr Size kHouseBox{15, 15};
constexpr Size kHotelBox{18, 18};
constexpr Size kOutMarkBox{32, 32};
constexpr int kMortgagedOpacity = 128;
constexpr std::uint8_t kMortgageShade = 70;
constexpr std::uint8_t kOutShade = 190;
constexpr engine::Color kChainGrey{200, 200, 200};

// Square 12 gives 12, a dash and the kind's number, so a square's buildings and its chain are
// looked up separately.
std::string nameOn(int square, Tag kind) {
    return fmt::format("{}-{}", square, number(kind));
}

// Writes the square after the mark's number: if that were 5, square 7 would give 57 and square 12
// would give 512. The bare square number is already the tag of the owner's marker in the same map.
engine::Tag outMarkTag(int square) {
    return number(Tag::OutOfGameMark) * (square < 10 ? 10 : 100) + square;
}

/// Darkens the whole square for as long as the sign stands on it.
void addShade(engine::Node& sign, const engine::Rect& square, std::uint8_t depth) {
    // The square is in the map's coordinates but the plate is a child of the sign, so the
    // rectangle is taken back through the sign's placement. The sign must therefore be in its
    // final place before this call.
    addPlate(sign, sign.toParent().inverse()(square), common::palette::kNavy.withAlpha(depth), 0)
        .setZOrder(-1);
}

/// The board's map of squares, which the area places.
engine::TileMap& renderTarnwick(engine::Node& area) {
    return area.add<engine::TileMap>("mapWithoutColor.tmx", "Tile Layer 1");
}

engine::TileMap& renderMiddleLayout(const Stage& stage) {
    const engine::Rect& board = place::kBoard;
    auto& area = stage.scene().add<engine::Layout>(board.size);
    area.setPosition(board.origin);
    area.setZOrder(z::kBoard);
    common::Utilities::addSprite(area, "board-2.png", board.size.center()).setSize(board.size);
    addPicture(area, fmt::format("map{}.png", stage.country()), place::kCountry - board.origin,
               kCountryBox)
        .setTag(Tag::CountryPicture);
    addPicture(area, "bank-icon.png", place::kBank - board.origin, kBankBox).setTag(Tag::Bank);

    auto& map = renderTarnwick(area);
    map.setAnchor(engine::anchor::kBottomLeft);
    // Centres the ring of squares, not the whole map, on the board.
    map.setPosition(board.size.center() - ringOf(map).center());
    return map;
}

}  // namespace

BoardView::BoardView(const Stage& stage, const rulebook::Cities& cities)
    : stage_(stage), map_(renderMiddleLayout(stage)) {
    populateBoardByCountry(stage_, map_, cities);
    addButtonsToBoard();
    show(cities);
}

void BoardView::show(const rulebook::Cities& cities) {
    for (int square = 0; square < rulebook::kSquareCount; ++square) show(square, cities[square]);
}

void BoardView::show(int square, const struct_city& city) {
    if (!rulebook::isProperty(square) || city == shown_[square]) return;
    // The new city is stored and the old one kept for the comparisons below. Without the store, a
    // second call with the same city would draw again.
    const struct_city before = std::exchange(shown_[square], city);

    if (city.owner != before.owner || city.availability_status != before.availability_status) {
        setHomeSprite(square, city);
    }
    if (city.property_count > before.property_count) {
        setHouseOrHotelSprite(square, city.property_count);
    } else if (city.property_count < before.property_count) {
        removeHouseOrHotelSprite(square, city.property_count);
    }
    if (city.isMortgaged() && !before.isMortgaged()) lockAnimation(square);
    if (!city.isMortgaged() && before.isMortgaged()) removeChain(square);
    if (city.isOutOfGame() != before.isOutOfGame()) markOutOfGame(square, city.isOutOfGame());
}

void BoardView::addButtonsToBoard() {
    for (int square = 0; square < rulebook::kSquareCount; ++square) {
        const engine::Rect whole = geometryOf(map_, square).whole;
        auto& button = common::Utilities::addButton(
            map_, {.picture = "cityButton.png", .size = whole.size}, whole.center(), {},
            [this, square] { boardButtonClicked(square); }, layer::kButtons);
        button.setName(fmt::format("Button-{}", square));
        button.setTouchEnabled(rulebook::isProperty(square));
    }
}

void BoardView::boardButtonClicked(int square) {
    renderCityCard(stage_, square, shown_[square]);
}

void BoardView::setHomeSprite(int square, const struct_city& city) {
    // The marker's tag is the square's number. It goes first, so a city that is no longer held, or
    // whose owner is no seat, is left without one.
    map_.removeChild(square);
    if (!city.isHeld() || !stage_.isSeat(city.owner)) return;
    const int colour = stage_.seat(city.owner).colour;
    auto& marker = addPicture(map_, tokenPicture(colour), geometryOf(map_, square).marker,
                              kMarkerBox, layer::kMarkers);
    marker.setTag(square);
    addBacking(marker, kMarkerDisc, paler(brightColour(colour), 0.6f));
    if (city.isMortgaged()) marker.setOpacity(kMortgagedOpacity);
}

void BoardView::setHouseOrHotelSprite(int square, int count) {
    // All the building pictures of a square share this name, hence the loop that removes until
    // none is found. A count of 0 then adds nothing and leaves the band empty.
    const std::string name = nameOn(square, Tag::Building);
    while (auto* building = map_.childNamed(name)) building->removeFromParent();

    const Strip band = geometryOf(map_, square).band;
    const bool hotel = count == rulebook::kHotel;
    const int pictures = hotel ? 1 : count;
    for (int index = 0; index < pictures; ++index) {
        // Spreads the pictures evenly about the middle: on a band 50 wide three houses stand at
        // -16, 0 and 16, four at -24, -8, 8 and 24. The 2.f keeps the half step that whole
        // division would lose.
        const float along = (index - (pictures - 1) / 2.f) * band.size.width * 0.32f;
        auto& building =
            addPicture(map_, hotel ? "build_hotel.png" : "build_house.png", band.at(along, 0),
                       hotel ? kHotelBox : kHouseBox, layer::kMarkers);
        building.setName(name);
        building.setTag(Tag::Building);
    }
}

// Draws the row afresh; left is the number that remains, not the number taken away.
void BoardView::removeHouseOrHotelSprite(int square, int left) {
    setHouseOrHotelSprite(square, left);
}

void BoardView::lockAnimation(int square) {
    const std::string name = nameOn(square, Tag::Chain);
    // A chain that removeChain is fading keeps its name for 1.5 s; left here, it could be found in
    // place of the new one.
    if (auto* fading = map_.childNamed(name)) fading->removeFromParent();

    // It lies along the band, where it hides neither the name nor the price.
    const SquareGeometry parts = geometryOf(map_, square);
    auto& chain = addPicture(map_, "chain.png", {}, {parts.band.size.width, 16}, layer::kChains);
    parts.band.put(chain);
    addShade(chain, parts.whole, kMortgageShade);
    chain.setName(name);
    chain.setTag(Tag::Chain);
    if (!stage_.isOnline()) return;
    // Three rounds of 1 s, black then grey, so the chain ends up grey after 3 s.
    chain.run(engine::repeat(
        engine::sequence([&chain] { chain.setTint(engine::kBlack); }, engine::wait(0.5s),
                         [&chain] { chain.setTint(kChainGrey); }, engine::wait(0.5s)),
        3));
}

void BoardView::removeChain(int square) {
    if (auto* chain = map_.childNamed(nameOn(square, Tag::Chain))) {
        chain->run(
            engine::sequence(engine::fadeOut(1.0s), engine::wait(0.5s), engine::removeSelf()));
    }
}

void BoardView::markOutOfGame(int square, bool out) {
    // Removed in either case, so that marking a square again does not stack two signs.
    map_.removeChild(outMarkTag(square));
    if (!out) return;
    const SquareGeometry parts = geometryOf(map_, square);
    auto& mark =
        addPicture(map_, "declare_bankrupt.png", parts.face.center, kOutMarkBox, layer::kOutMarks);
    addShade(mark, parts.whole, kOutShade);
    mark.setTint(kBrightRed);
    mark.setTag(outMarkTag(square));
}

}  // namespace table
