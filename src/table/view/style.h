#pragma once

#include <string>

#include "common/palette.h"
#include "engine/button.h"
#include "engine/layout.h"

/// The colours, text styles and places that the views share.
namespace table {

/// The drawing order of the scene's children.
namespace z {
enum : int {
    kPanels = 1,
    kBoard = 2,
    kBars = 3,
    kDice = 4,
    kCoins = 5,
    kCityCard = 9,
    kDialog = 10,
    kMortgageNotice = 11,
    kFloating = 12,
    kOfflineGameOver = 13,
    kQuit = 14,
    kPlayerCard = 15,
    kOnlineGameOver = 20,
};
}

/// Where things stand on the screen, from the top down.
namespace place {
inline constexpr float kMiddle = engine::kVisibleSize.width / 2;
inline constexpr engine::Rect kTopBar{{0, engine::kVisibleSize.height - 52}, {480, 52}};
inline constexpr engine::Rect kBoard{{0, 112}, {480, 584}};
inline constexpr engine::Vec2 kBank{kMiddle, 563};
inline constexpr engine::Vec2 kCountry{kMiddle, 471};
inline constexpr engine::Rect kBottomBar{{100, 280}, {280, 120}};
/// The dice and the Done button take turns here.
inline constexpr engine::Vec2 kTurnButton{kMiddle, 245};

/// Seats 0 to 3 go clockwise from the top left corner.
engine::Rect seatPanel(int seat);
constexpr bool sitsLeft(int seat) {
    return seat == 0 || seat == 3;
}
constexpr bool sitsOnTop(int seat) {
    return seat < 2;
}
}  // namespace place

inline constexpr engine::Color kSand{246, 231, 199};
inline constexpr engine::Color kNight{9, 38, 72};
inline constexpr engine::Color kMuted{92, 104, 128};
/// For dark grounds.
inline constexpr engine::Color kBrightRed{255, 96, 96};
inline constexpr engine::Color kAgreed{0, 159, 132};

engine::Color brightColour(int seatColour);
engine::Color darkColour(int seatColour);
std::string tokenPicture(int seatColour);
engine::Color groupColour(int cityColor);
/// The colour, taken `share` of the way to white.
engine::Color paler(engine::Color colour, float share);

/// Dark text, for the cream of cards and squares.
constexpr engine::TextStyle ink(float size, engine::Color colour = common::palette::kNavy) {
    return {.size = size, .color = colour};
}

/// A picture as large as fits the box.
engine::Sprite& addPicture(engine::Node& parent, std::string_view picture, engine::Vec2 position,
                           engine::Size box, int z = 0);
/// A plain rounded rectangle.
engine::Layout& addPlate(engine::Node& parent, engine::Rect area, engine::Color colour,
                         float radius = 10);
/// A disc behind the node, which moves and fades with it.
void addBacking(engine::Node& node, float diameter, engine::Color colour);
/// A row of houses, or the hotel, starting at `start` and running right for a `direction` of 1.
void addBuildings(engine::Node& parent, int count, engine::Vec2 start, float size, float direction,
                  engine::Tag tag = {});
/// An unavailable button is grey, faint and untouchable.
void setAvailable(engine::Button& button, bool available, std::string_view picture);

/// A node or action that is the `index`th of a row of tags.
constexpr engine::Tag nth(engine::Tag first, int index) {
    return first.value + index;
}

}  // namespace table
