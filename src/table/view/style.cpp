/*
 * Holds the colour tables and the small building blocks from which the views are drawn. The colour
 * functions look a number up in a fixed table or compute a shade, and the add functions attach new
 * nodes to a parent that the caller names. Nothing here keeps state between calls.
 */
#include "table/view/style.h"

#include <array>

#include <fmt/core.h>

#include "common/utilities.h"
#include "rulebook/game_state.h"

namespace table {
namespace {

using engine::Color;
using SeatColours = std::array<Color, rulebook::kSeatColourCount>;

// Indexed by seat colour, not by seat number. kDark lists the same hues in the same order, so both
// must change together.
constexpr SeatColours kBright{{{0, 191, 255}, {255, 51, 51}, {52, 211, 102}, {255, 234, 77}}};
constexpr SeatColours kDark{{{0, 102, 204}, {153, 0, 0}, {18, 134, 62}, {222, 164, 20}}};
constexpr std::array<Color, rulebook::kColourGroupCount> kGroups{{
    {105, 105, 105},
    {232, 150, 106},
    {207, 207, 207},
    {56, 158, 87},
    {233, 226, 48},
    {107, 171, 235},
    {100, 47, 25},
    {229, 82, 207},
    {148, 80, 180},
}};

constexpr int kUnavailableOpacity = 120;

}  // namespace

// Panels sit 14 units above or below the board. The top ones start at y = 112 + 584 + 14 = 710,
// the bottom ones at 112 - 14 - 78 = 20.
engine::Rect place::seatPanel(int seat) {
    constexpr engine::Size kSize{226, 78};
    constexpr float kInset = 8;
    constexpr float kGap = 14;
    const float x = sitsLeft(seat) ? kInset : engine::kVisibleSize.width - kInset - kSize.width;
    const float y =
        sitsOnTop(seat) ? kBoard.farCorner().y + kGap : kBoard.origin.y - kGap - kSize.height;
    return {{x, y}, kSize};
}

Color brightColour(int seatColour) {
    return kBright.at(seatColour);
}

Color darkColour(int seatColour) {
    return kDark.at(seatColour);
}

std::string tokenPicture(int seatColour) {
    return fmt::format("playtoken_Game_User{}.png", seatColour + 1);
}

Color groupColour(int cityColor) {
    return kGroups.at(cityColor);
}

// Share runs from 0, unchanged, to 1, white; beyond 1 a part would no longer fit its byte.
// Fractions are dropped: {56, 158, 87} at 0.88 gives {231, 243, 234}.
Color paler(Color colour, float share) {
    const auto lift = [share](int part) {
        return static_cast<std::uint8_t>(part + (255 - part) * share);
    };
    return {lift(colour.r), lift(colour.g), lift(colour.b)};
}

engine::Sprite& addPicture(engine::Node& parent, std::string_view picture, engine::Vec2 position,
                           engine::Size box, int z) {
    auto& sprite = common::Utilities::addSprite(parent, picture, position, z);
    sprite.fitInto(box);
    return sprite;
}

engine::Layout& addPlate(engine::Node& parent, engine::Rect area, Color colour, float radius) {
    auto& plate = parent.add<engine::Layout>(area.size, colour);
    plate.setPosition(area.origin);
    plate.setCornerRadius(radius);
    return plate;
}

void addBacking(engine::Node& node, float diameter, Color colour) {
    const float radius = diameter / 2;
    // An empty rectangle at the node's centre, grown by the radius on each side, is a square as
    // wide as the diameter; corners of the same radius make it round. The centre is read once, so
    // the node needs its size beforehand.
    addPlate(node, engine::Rect{node.size().center(), {}}.grown(radius, radius), colour, radius)
        .setZOrder(-1);
}

void addBuildings(engine::Node& parent, int count, engine::Vec2 start, float size, float direction,
                  engine::Tag tag) {
    const bool hotel = count == rulebook::kHotel;
    for (int index = 0; index < (hotel ? 1 : count); ++index) {
        // Centres lie 1.1 sizes apart, which leaves a tenth of a size between houses. For size 20
        // and direction 1 they stand 10, 32 and 54 from the start; a direction of -1 mirrors the
        // row.
        const engine::Vec2 position =
            start + engine::Vec2{direction * size * (0.5f + 1.1f * index), 0};
        addPicture(parent, hotel ? "hotel1.png" : "home1.png", position,
                   engine::Size{size, size} * (hotel ? 1.15f : 1))
            .setTag(tag);
    }
}

void setAvailable(engine::Button& button, bool available, std::string_view picture) {
    button.setTouchEnabled(available);
    // The grey picture replaces the button's own, so the caller passes that one each time.
    button.setPicture(available ? picture : "btnGray.png");
    button.setOpacity(available ? 255 : kUnavailableOpacity);
}

}  // namespace table
