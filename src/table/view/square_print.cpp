/*
 * Draws the fixed print of the board by walking the squares in order and sending each down one of
 * two paths. A property gets a coloured band and a face split into a name part and a price part; a
 * special square gets one ground picture and, depending on its kind, an icon and a caption. Both
 * paths take their rectangles from geometryOf and share the helpers for fills, names and icons.
 */
#include "table/view/square_print.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "base/text.h"
#include "common/context.h"
#include "common/utilities.h"
#include "table/view/square_geometry.h"
#include "table/view/style.h"

namespace table {
namespace {

using engine::Color;
using engine::Size;
using engine::Vec2;
using rulebook::SquareKind;
namespace Utilities = common::Utilities;

// A square's place in this list picks its column in UtilityPalette, so square 8 takes the third
// colour of a row. Reordering the list means reordering each row too.
constexpr std::array kUtilitySquares{2, 6, 8, 13, 34};
/// By country, then in the order of kUtilitySquares.
constexpr std::array<std::array<Color, kUtilitySquares.size()>, 6> UtilityPalette{{
    {{{95, 120, 0}, {236, 175, 0}, {213, 75, 82}, {117, 36, 245}, {99, 13, 21}}},
    {{{242, 65, 8}, {99, 255, 32}, {66, 66, 248}, {247, 222, 27}, {192, 29, 94}}},
    {{{242, 65, 8}, {99, 255, 32}, {66, 66, 248}, {249, 255, 11}, {178, 59, 162}}},
    {{{255, 0, 0}, {213, 75, 82}, {69, 255, 254}, {99, 13, 21}, {95, 120, 0}}},
    {{{51, 255, 9}, {243, 0, 129}, {255, 255, 0}, {106, 0, 255}, {255, 0, 255}}},
    {{{126, 190, 164}, {244, 114, 208}, {108, 47, 0}, {27, 161, 226}, {63, 252, 205}}},
}};
/// The boards before this one share their club.
constexpr int kFirstCountryWithOwnClub = 2;

constexpr float kNameSize = 11.5f;
constexpr float kSmallestSingleLine = 9.5f;
/// A name that would have to be smaller is cut instead.
constexpr float kSmallestNameSize = 7.5f;
constexpr std::size_t kCutNameLength = 8;
constexpr float kPriceSize = 10.5f;
constexpr float kPriceHeight = 14;
/// Keeps the print off the square's outline.
constexpr float kInset = 1;

// With square 20 as the club, countries 0 and 1 would get icon20.png and country 3 icon20_3.png.
std::string iconOf(int square, int country) {
    switch (rulebook::kindOf(square)) {
        case SquareKind::Chance: return "iconChance.png";
        case SquareKind::CommunityChest: return "d1.png";
        case SquareKind::Start: return "boardCity0.png";
        case SquareKind::IncomeTax: return "income-tex.png";
        case SquareKind::WealthTax: return "WEALTH-TAX.png";
        case SquareKind::Club:
            if (country < kFirstCountryWithOwnClub) break;
            return fmt::format("icon{}_{}.png", square, country);
        default: break;
    }
    return fmt::format("icon{}.png", square);
}

engine::Sprite& addFill(engine::Node& map, std::string_view picture, const Strip& strip) {
    auto& fill = Utilities::addSprite(map, picture, {});
    fill.setSize({strip.size.width - kInset, strip.size.height - kInset});
    strip.put(fill);
    return fill;
}

// The font size left after fitting tells how well the name went in. First it gets a single line,
// 17.25 high for size 11.5; below 9.5 it is fitted again into the full box, and only if that still
// gives less than 7.5 is the text cut. The caller has to put the label in place.
engine::Label& addName(engine::Node& map, const std::string& name, float size, Size box) {
    // A little smaller on one line reads better than broken in two.
    auto& label = Utilities::addtitleLabel(map, name, ink(size), {}, {box.width, size * 1.5f});
    if (label.fontSize() < kSmallestSingleLine) label.fitInto(box);
    if (label.fontSize() < kSmallestNameSize) {
        label.setText(base::shorten(name, kCutNameLength, kCutNameLength));
    }
    label.setTag(Tag::SquareName);
    return label;
}

void printProperty(const Stage& stage, engine::TileMap& map, int square,
                   const rulebook::struct_city& city) {
    const SquareGeometry parts = geometryOf(map, square);
    const Strip& face = parts.face;
    const Color colour = groupColour(city.cityColor);
    addFill(map, "colorBackground.png", parts.band).setTint(colour);

    // The two parts meet without a gap. On a face 60 high the room is 46: the upper part is
    // centred at 7 and spans -16 to 30, the lower at -23 and spans -30 to -16.
    const Size room{face.size.width, face.size.height - kPriceHeight};
    const Strip upper{face.at(0, kPriceHeight / 2), room, face.rotation};
    const Strip lower{face.at(0, -room.height / 2), {room.width, kPriceHeight}, face.rotation};
    addFill(map, "lblBgNameLabel.png", upper).setTint(paler(colour, 0.88f));
    addFill(map, "lblBg.png", lower).setTint(paler(colour, 0.68f));

    auto& name = addName(map, city.name, kNameSize, {room.width - 3, room.height - 1});
    upper.put(name);
    if (rulebook::isUtility(square)) {
        // The hidden label keeps its tag, so a lookup by Tag::SquareName still finds one here.
        name.setVisible(false);
        // Only a position is handed over, so the icon stays upright even where the strip is
        // turned.
        addSquareIcon(stage, map, square, upper.center, Size{1, 1} * (room.height - 3));
    }
    auto& price = Utilities::addtitleLabel(map, stage.money(city.price), ink(kPriceSize), {},
                                           {room.width - 2, kPriceHeight + 2});
    price.setTag(Tag::SquarePrice);
    lower.put(price, 0, kInset);
}

/// The start and the taxes have their icon on their ground; the others get it laid on top.
void printSpecial(const Stage& stage, engine::TileMap& map, int square, const std::string& name) {
    constexpr float kCaptionHeight = 26;
    const Strip face = geometryOf(map, square).face;
    const SquareKind kind = rulebook::kindOf(square);
    const bool tax = kind == SquareKind::IncomeTax || kind == SquareKind::WealthTax;
    const bool start = kind == SquareKind::Start;
    const bool captioned = tax || kind == SquareKind::Club || kind == SquareKind::RestHouse;

    const bool bare = rulebook::isCorner(square) && !start;
    addFill(map, bare ? "Box4.png" : fmt::format("boardCity{}.png", square), face)
        .setTag(Tag::SquarePicture);
    if (!tax && !start) {
        // A caption reserves 26 - 6 = 20 units: the icon's box loses that height and its centre
        // rises by half of it, which leaves 5 units free above the box with or without a caption.
        const float caption = captioned ? kCaptionHeight - 6 : 0;
        addSquareIcon(stage, map, square, face.at(0, caption / 2),
                      {face.size.width - 8, face.size.height - caption - 10});
    }
    if (!captioned) return;
    // Rests the caption on the lower edge, then lifts it by 1, or by 5 on a tax square. A face 80
    // high gives -27 + 1 = -26.
    face.put(addName(map, name, kPriceSize, {face.size.width - 4, kCaptionHeight}), 0,
             (kCaptionHeight - face.size.height) / 2 + (tax ? 5 : 1));
}

}  // namespace

// Nodes are only added, so a second call on the same map lays another print over the first.
void populateBoardByCountry(const Stage& stage, engine::TileMap& map,
                            const rulebook::Cities& cities) {
    stage.context().director.textures().addAtlas("boardCities.plist");
    for (int square = 0; square < rulebook::kSquareCount; ++square) {
        if (rulebook::isProperty(square)) {
            printProperty(stage, map, square, cities[square]);
        } else {
            printSpecial(stage, map, square, cities[square].name);
        }
    }
}

engine::Sprite& addSquareIcon(const Stage& stage, engine::Node& parent, int square, Vec2 position,
                              Size box) {
    auto& icon = addPicture(parent, iconOf(square, stage.country()), position, box);
    const auto* utility = std::find(kUtilitySquares.begin(), kUtilitySquares.end(), square);
    // Squares outside the list keep the picture's own colours. Square 13 in country 0 takes {117,
    // 36, 245}, which becomes {158, 101, 248}; a country past the sixth row makes at() throw.
    if (utility != kUtilitySquares.end()) {
        // Lightened, or the darkest would swallow the drawing's lines.
        icon.setTint(
            paler(UtilityPalette.at(stage.country())[utility - kUtilitySquares.begin()], 0.3f));
    }
    return icon;
}

}  // namespace table
