/*
 * Draws a panel for each seat and keeps it up to date with money, turn, timer and departure. The
 * constructor loads the atlas and builds the panels in seat order, so a seat number is also its
 * index in `panels_`; online, a second pass adds the timers. The panels keep plain pointers to
 * nodes that live in the scene, so those nodes must outlast the calls made here. The `greyed` flag
 * ties the updates together: `greyOut` sets it, nothing here clears it, and the blinking code
 * reads it to leave such a seat grey.
 */
#include "table/view/seat_panels.h"

#include <array>

#include "base/text.h"
#include "common/context.h"
#include "common/utilities.h"
#include "table/view/player_card.h"
#include "table/view/style.h"

namespace table {
namespace {

using namespace std::chrono_literals;
using engine::Size;
using engine::Vec2;
namespace Utilities = common::Utilities;

// Indexed by seat through `at`, so a fifth seat would throw unless a picture is added here.
constexpr std::array kBoxes{"blue.png", "red.png", "green.png", "yellow.png"};
constexpr float kPictureSize = 56;
/// The coloured end of the panel, in which the picture stands.
constexpr float kPictureRoom = 76;
constexpr float kRim = 3;
constexpr float kRadius = 13;
constexpr float kTimerSize = 72;
constexpr engine::Color kOutGrey{120, 130, 146};

/// The English name of the country whose flag this is, or nothing.
std::string countryName(const Stage& stage, const std::string& flag) {
    // The list is looked up in English whatever language the game is set to.
    const auto names = base::split(
        stage.context().languages.getLanguagecode(common::kEnglish, "country_flag_array"), ",");
    // The number before the dot in the flag's file name is the index: "12.png" gives entry 12. A
    // name that does not parse counts as 0, and 0 or an index past the end gives an empty name, so
    // entry 0 is never shown.
    const int index = base::parseInt(flag.substr(0, flag.find('.'))).value_or(0);
    return index > 0 && index < static_cast<int>(names.size()) ? names[index] : "";
}

void addCountry(const Stage& stage, engine::Node& panel, const std::string& flag, Vec2 left,
                float width) {
    constexpr Size kFlagBox{20, 15};
    constexpr std::size_t kLongestName = 16;
    Utilities::addFlag(panel, flag, left + kFlagBox.at(0.5f, 0), kFlagBox).setTag(Tag::SeatFlag);
    const float indent = kFlagBox.width + 6;
    auto& label = Utilities::addtitleLabel(
        panel, base::shorten(countryName(stage, flag), kLongestName, kLongestName - 2),
        {.size = 11, .color = {190, 206, 226}}, left + Vec2{indent, 0}, {width - indent, 16});
    label.setAnchor(engine::anchor::kLeft);
    label.setTag(Tag::SeatCountry);
}

/// The name, the money and, online, the country. Returns the money label.
engine::Label& addTexts(const Stage& stage, engine::Node& panel, const SeatLook& look,
                        engine::Rect area) {
    const auto addLine = [&](std::string text, float size, float y, Tag tag) {
        auto& label = Utilities::addtitleLabel(panel, std::move(text),
                                               {.size = size, .align = engine::Align::Left},
                                               {area.origin.x, y}, {area.size.width, size * 1.5f});
        label.setAnchor(engine::anchor::kLeft);
        label.setTag(tag);
        // A pointer, because the lambda's deduced return type would drop a reference and try to
        // copy the label.
        return &label;
    };
    const bool online = stage.isOnline();
    if (online) addCountry(stage, panel, look.flag, {area.origin.x, 17}, area.size.width);
    addLine(look.name, online ? 15 : 16, online ? 62 : 55, Tag::SeatName);
    // Online the three lines stand at heights 17, 40 and 62; offline there are two, at 27 and 55.
    // The money stays blank until the first `setMoney`.
    return *addLine("", 23, online ? 40 : 27, Tag::SeatMoney);
}

engine::RadialTimer& renderProgressTimerToPlayers(engine::Node& picture) {
    auto& timer = Utilities::addProgressRadialInLayout(
        picture, "Multi_player_turnindicator_forth.png", true, 100, picture.size().center(),
        {kTimerSize, kTimerSize});
    timer.setTag(Tag::SeatTimer);
    timer.setVisible(false);
    // The backing is a child of the ring, placed behind it, so showing or hiding the ring covers
    // both.
    addPicture(timer, "Multi_player_turnindicator_back.png", timer.size().center(), timer.size(),
               -1);
    return timer;
}

}  // namespace

SeatPanels::SeatPanels(const Stage& stage) : stage_(stage) {
    // Loaded before the panels are built, so that pictures they take from the atlas can be found.
    stage.context().director.textures().addAtlas("gameAssets.plist");
    setPlayerLayouts();
}

void SeatPanels::setPlayerLayouts() {
    for (int seat = 0; seat < stage_.seatCount(); ++seat) panels_.push_back(build(seat));
    if (stage_.isOnline()) renderGameTurnIndicatorResources();
}

void SeatPanels::renderGameTurnIndicatorResources() {
    for (Panel& panel : panels_) panel.timer = &renderProgressTimerToPlayers(*panel.picture);
}

SeatPanels::Panel SeatPanels::build(int seat) const {
    const SeatLook& look = stage_.seat(seat);
    const engine::Rect area = place::seatPanel(seat);
    const Size size = area.size;
    Panel panel;

    auto& root = addPlate(stage_.scene(), area, engine::kClear);
    root.setZOrder(z::kPanels);
    root.setTag(stage_.isOnline() ? Tag::OnlineSeatPanel : Tag::OfflineSeatPanel);
    panel.root = &root;
    // Reaches 3 beyond the panel on each side and is added before the box, so that only a white
    // rim shows around it when lit.
    panel.halo = &addPlate(root, engine::Rect{{}, size}.grown(kRim, kRim), engine::kWhite,
                           kRadius + 2 * kRim);
    panel.halo->setVisible(false);

    // The handler captures the stage and the seat rather than `this`, so it depends on the stage's
    // lifetime and not on this object's.
    panel.box = &Utilities::addButton(root, {.picture = kBoxes.at(seat), .size = size},
                                      size.center(), Tag::SeatBox,
                                      [&stage = stage_, seat] { playerInfoLayout(stage, seat); });
    panel.box->setName(std::to_string(seat));
    // The box starts deaf to taps; once touch is enabled on it, a tap opens the seat's card.
    panel.box->setTouchEnabled(false);
    panel.box->setTint(brightColour(look.colour));

    // The pictures face the middle of the screen.
    const bool left = place::sitsLeft(seat);
    // The dark plate leaves `kPictureRoom` free at the picture's end and a rim elsewhere. For a
    // panel 200 wide, a left seat has its plate from 3 to 124 and its picture centred at 162; a
    // right seat has them at 76 to 197 and 38.
    const engine::Rect plate{{left ? kRim : kPictureRoom, kRim},
                             {size.width - kPictureRoom - kRim, size.height - 2 * kRim}};
    addPlate(root, plate, kNight, kRadius);
    const Vec2 pictureSpot{left ? size.width - kPictureRoom / 2 : kPictureRoom / 2,
                           size.height / 2};
    panel.picture = &Utilities::addAvatar(root, look.picture, pictureSpot, kPictureSize);
    panel.picture->setTag(Tag::SeatPicture);

    panel.money = &addTexts(stage_, root, look, plate.grown(-11, 0));
    return panel;
}

void SeatPanels::setMoney(int seat, int money) {
    if (!stage_.isSeat(seat)) return;
    panels_[seat].money->setText(std::to_string(money));
    panels_[seat].money->setTextColor(money < 0 ? kBrightRed : common::palette::kGold);
}

// `setMoney` changes the text and colour but not the visibility, so later amounts stay hidden too.
void SeatPanels::hideMoney(int seat) {
    if (stage_.isSeat(seat)) panels_[seat].money->setVisible(false);
}

void SeatPanels::blinkBackground(int seat) {
    // Comes before the check, so a call with an invalid or greyed seat still ends the blinking of
    // the previous one.
    stopBlinkingBackground();
    if (!stage_.isSeat(seat) || panels_[seat].greyed) return;
    engine::Node& box = *panels_[seat].box;
    const auto paint = [&box](engine::Color colour) {
        return [&box, colour] { box.setTint(colour); };
    };
    const int colour = stage_.seat(seat).colour;
    // Starts dark and changes every half second, until `stopAllActions` is called on the box.
    box.run(
        engine::repeatForever(engine::sequence(paint(darkColour(colour)), engine::wait(0.5s),
                                               paint(brightColour(colour)), engine::wait(0.5s))));
    panels_[seat].halo->setVisible(true);
}

void SeatPanels::stopBlinkingBackground() {
    for (int seat = 0; seat < stage_.seatCount(); ++seat) {
        const Panel& panel = panels_[seat];
        panel.box->stopAllActions();
        // Blinking may have been cut off in its dark half, so the resting colour is put back,
        // which is grey for a seat that is out.
        panel.box->setTint(panel.greyed ? kOutGrey : brightColour(stage_.seat(seat).colour));
        panel.halo->setVisible(false);
    }
}

void SeatPanels::greyOut(int seat) {
    if (!stage_.isSeat(seat)) return;
    Panel& panel = panels_[seat];
    // Set so that later calls to `stopBlinkingBackground`, which repaint each box, do not bring
    // the seat's colour back.
    panel.greyed = true;
    panel.box->stopAllActions();
    panel.box->setTint(kOutGrey);
    panel.halo->setVisible(false);
    panel.picture->setTint(kOutGrey);
}

void SeatPanels::markDeparture(int seat, Departure departure) {
    if (!stage_.isSeat(seat)) return;
    greyOut(seat);
    Panel& panel = panels_[seat];
    // The reference is tested first because there may be no earlier mark; removing the old one
    // keeps marks from piling up.
    if (panel.departure) panel.departure->removeFromParent();
    const bool bankrupt = departure == Departure::Bankrupt;
    // Added to the root, which is also the picture's parent, so the picture's position can be used
    // unchanged.
    auto& mark = addPicture(*panel.root, bankrupt ? "declare_bankrupt.png" : "Player-left.png",
                            panel.picture->position(), {kPictureSize, kPictureSize});
    if (bankrupt) mark.setTint(kBrightRed);
    panel.departure = mark;
}

void SeatPanels::showTimer(int seat, float percent) {
    for (int each = 0; each < stage_.seatCount(); ++each) {
        engine::RadialTimer* timer = panels_[each].timer;
        // Offline no timers are made, so the pointers are null and the call does nothing.
        if (!timer) continue;
        timer->setVisible(each == seat);
        if (each == seat) timer->setPercent(percent);
    }
}

void SeatPanels::hideTimer() {
    // No seat has the number -1, so the loop hides each ring and sets no percentage.
    showTimer(-1, 0);
}

engine::Node* SeatPanels::panel(int seat) const {
    return stage_.isSeat(seat) ? panels_[seat].root : nullptr;
}

}  // namespace table
