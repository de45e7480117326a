/*
 * Draws the seat dialog of a game on one device and turns what is entered there into stored
 * settings. A change of seat count goes through renderSelectPlayersLayout, which resets the
 * colours and name fields and builds the dialog anew. With two or three seats a colour button
 * changes colors_ by way of chooseColor, and showColors then redraws the buttons from that vector;
 * with four the rows are fixed. Colours and names reach the store in setTxtUsername, so it must
 * run before a game reads them.
 */
#include "menu/setup/local_seats.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "base/text.h"
#include "menu/account/names.h"
#include "menu/setup/seat_colors.h"

namespace menu {

namespace {

// The dialog and tab tags below have one entry per count from 2 to 4 and are read at `count -
// kFewestSeats`, so a wider range needs more entries there.
constexpr int kFewestSeats = 2;
constexpr int kMostSeats = 4;
constexpr std::array kDialogTags{Tag::TwoSeatDialog, Tag::ThreeSeatDialog, Tag::FourSeatDialog};
constexpr std::array kTabTags{Tag::TwoSeatTab, Tag::ThreeSeatTab, Tag::FourSeatTab};
constexpr std::array kMarkerTags{Tag::FirstSeatMarker, Tag::SecondSeatMarker, Tag::ThirdSeatMarker};

/// The card keeps its size, so that the tabs stay under the finger.
constexpr float kCardHeight = 570;
constexpr float kRowsTop = 156;
constexpr float kRowsHeight = 304;
constexpr float kRowWidth = 380;
constexpr float kRowGap = 8;

struct RowLayout {
    Vec2 firstColor;
    float colorPitch;
    Size color;
    Vec2 name;
    Size nameField;
};

// With two seats a row is 144 high and holds the name under the colours; with three it is about 93
// high, so both share one line. There the last colour ends at 36 + 3 * 53 + 27 = 222 and the name
// field starts at 300 - 70 = 230.
constexpr RowLayout kNameBelow{{73, 103}, 78, {66, 66}, {190, 40}, {300, 46}};
constexpr RowLayout kNameBeside{{36, 48}, 53, {54, 54}, {300, 48}, {140, 48}};

// Gives each pair of seat and colour a tag of its own: seat 2 with colour 3 is FirstSeatColor +
// 11. The twelve tags from FirstSeatColor on must stay free for these buttons.
Tag colorButtonTag(int seat, int color) {
    return Tag::FirstSeatColor + (seat * kColorCount + color);
}

// Adds the marker near the picture's upper right corner and returns it, so that showColors can tag
// it.
engine::Sprite& setPositionOfSelectedButton(engine::Node& colorPicture, int color) {
    return addPicture(colorPicture, colorMarkerPicture(color), colorPicture.size().at(0.84f, 0.86f),
                      {22, 22});
}

engine::Layout& addSeatRow(const Dialog& dialog, float down, float height) {
    auto& row = dialog.body().add<engine::Layout>(Size{kRowWidth, height});
    row.setTag(Tag::SeatRow);
    row.setAnchor(engine::anchor::kCenter);
    row.setPosition(dialog.at(0, down));
    Utilities::addPanel(row, "SettingBg.png", row.size().center(), row.size());
    return row;
}

}  // namespace

void LocalSeats::renderSelectTwoPlayersLayout() {
    renderSelectPlayersLayout(kFewestSeats);
}

// Names typed and colours picked so far are dropped, since both lists are rebuilt for the new
// count. `seats` must be 2, 3 or 4, or the tag lookup throws.
void LocalSeats::renderSelectPlayersLayout(int seats) {
    if (dialog_) dialog_->removeFromParent();
    stage_.storage.setIntegerForKey(key::kOfflineModePlayerCount, seats);
    colors_.resize(seats);
    // Seat n starts with colour n, so no two seats are alike from the outset, which takeColor then
    // preserves.
    std::iota(colors_.begin(), colors_.end(), 0);
    nameFields_.clear();

    const Tag tag = kDialogTags.at(seats - kFewestSeats);
    // The dimming is the local overlay's, which stays put while this dialog is replaced.
    const Dialog dialog = stage_.open({.frame = "selectplayer_bg.png",
                                       .height = kCardHeight,
                                       .title = stage_.context.text("select_player_lbl"),
                                       .overlayTag = tag,
                                       .z = layer::kLocalDialog,
                                       .dim = engine::kClear});
    dialog_ = dialog.layer();
    dialog_->setPosition(kVisibleSize.at(0, 0.01f));
    stage_.addCloseButton(dialog, tag, onClosed_);
    addTabs(dialog, seats);

    // Four seats take all the colours, so there is nothing to choose.
    const float pitch = kRowsHeight / seats;
    // Each row is centred in its share of the 304 units: with four seats the pitch is 76, a row is
    // 68 high, and the centres lie 194, 270, 346 and 422 below the top edge.
    for (int seat = 0; seat < seats; ++seat) {
        auto& row = addSeatRow(dialog, kRowsTop + pitch * (seat + 0.5f), pitch - kRowGap);
        seats == kMostSeats ? fillFixedSeat(row, seat) : fillChoosingSeat(row, seat);
    }
    // This has to follow the loop, because showColors looks up each colour button by its tag.
    // Fixed rows have no such buttons.
    if (seats < kMostSeats) showColors();
    addPlayButton(stage_.context, dialog, Tag::LocalPlay, onPlay_);
}

void LocalSeats::addTabs(const Dialog& dialog, int seats) {
    for (int count = kFewestSeats; count <= kMostSeats; ++count) {
        const bool current = count == seats;
        auto& tab = Utilities::addButton(
            dialog.body(),
            {"selectplayercount_bg.png",
             fmt::format("{}P", count),
             textStyle(21, current ? engine::kBlack : engine::kWhite),
             {120, 48}},
            dialog.at(130.f * (count - 3), 116), kTabTags.at(count - kFewestSeats),
            stage_.context.withClick([this, count] { selectPlayersBtnClick(count); }));
        tab.setTint(current ? palette::kGold : kMuted);
        // The current tab takes no touches, so a click on it cannot rebuild the dialog and lose
        // what was entered.
        tab.setTouchEnabled(!current);
    }
}

void LocalSeats::selectPlayersBtnClick(int seats) {
    renderSelectPlayersLayout(seats);
}

void LocalSeats::select2PlayerBtnClick(int color) {
    chooseColor(0, color);
}

void LocalSeats::selectPlayerBtnClick(int color) {
    chooseColor(1, color);
}

void LocalSeats::select3PlayerBtnClick(int color) {
    chooseColor(2, color);
}

void LocalSeats::chooseColor(int seat, int color) {
    takeColor(colors_, seat, color);
    showColors();
}

void LocalSeats::fillChoosingSeat(engine::Node& row, int seat) {
    // The colour buttons of each seat that chooses, in seat order.
    static constexpr std::array kColorHandlers{&LocalSeats::select2PlayerBtnClick,
                                               &LocalSeats::selectPlayerBtnClick,
                                               &LocalSeats::select3PlayerBtnClick};
    const RowLayout& layout = std::ssize(colors_) == kFewestSeats ? kNameBelow : kNameBeside;
    // The handlers keep `this`, so this object must outlive the dialog and stay at its address.
    for (int color = 0; color < kColorCount; ++color) {
        addPictureButton(row, colorButtonPicture(color),
                         layout.firstColor + Vec2{layout.colorPitch * color, 0}, layout.color,
                         colorButtonTag(seat, color), stage_.context.withClick([this, seat, color] {
                             (this->*kColorHandlers.at(seat))(color);
                         }));
    }
    addNameField(row, seat, "change_username2p&3p.png", layout.name, layout.nameField);
}

void LocalSeats::fillFixedSeat(engine::Node& row, int seat) {
    const float middle = row.size().height / 2;
    setPositionOfSelectedButton(addPicture(row, colorButtonPicture(seat), {42, middle}, {52, 52}),
                                seat);
    addNameField(row, seat, "change_username.png", {226, middle}, {280, 48});
}

void LocalSeats::addNameField(engine::Node& row, int seat, std::string_view frame, Vec2 position,
                              Size size) {
    Utilities::addPanel(row, frame, position, size);
    // The default name is a placeholder, from UserA for seat 0 to UserD for seat 3; setTxtUsername
    // falls back on it when the field is empty.
    auto& field = Utilities::addTextFieldInLayout(row, fmt::format("User{:c}", 'A' + seat), "",
                                                  textStyle(19, engine::kWhite), position,
                                                  {size.width - 12, size.height});
    field.setMaxLength(kLongestName);
    // The dialog does not rise for a keyboard, as it would on a phone: on the desktop a dialog
    // that moves turns the next click into a click on something else.
    nameFields_.emplace_back(field);
}

void LocalSeats::set2PlayerSequence(int first, int second) {
    writePlayerSequence({first, second});
}

void LocalSeats::set3PlayerSequence(int first, int second, int third) {
    writePlayerSequence({first, second, third});
}

void LocalSeats::writePlayerSequence(const std::vector<int>& colors) {
    stage_.storage.setValueForKey(key::kPlayerSequence, base::join(colors, "-"));
}

// One pick can change two seats, so all the buttons are drawn again. Removing a button's children
// first clears its old marker.
void LocalSeats::showColors() {
    for (int seat = 0; seat < std::ssize(colors_); ++seat) {
        for (int color = 0; color < kColorCount; ++color) {
            auto& button = *dialog_->descendant(colorButtonTag(seat, color));
            const bool held = colors_[seat] == color;
            button.removeAllChildren();
            button.setScale(held ? 1 : 0.78f);
            button.setOpacity(held ? 255 : 165);
            if (held) setPositionOfSelectedButton(button, color).setTag(kMarkerTags.at(seat));
        }
    }
}

// The colours are written before the names are checked, so they are stored even when this returns
// false. Colours 2 and 0 become "2-0".
bool LocalSeats::setTxtUsername() {
    // Four seats always sit in the order of the colours.
    if (std::ssize(colors_) == 2) set2PlayerSequence(colors_[0], colors_[1]);
    if (std::ssize(colors_) == 3) set3PlayerSequence(colors_[0], colors_[1], colors_[2]);
    if (std::ssize(colors_) == kMostSeats) writePlayerSequence(colors_);

    std::vector<std::string> names;
    names.reserve(nameFields_.size());
    for (const auto& field : nameFields_) {
        names.push_back(field->text().empty() ? field->placeholder() : field->text());
    }
    if (!std::all_of(names.begin(), names.end(), onlyAlphabetsValidation)) {
        stage_.renderToastLayout(kInvalidNameToast);
        return false;
    }
    stage_.storage.setValueForKey(key::kUserNameSequence, base::join(names, "-"));
    return true;
}

}  // namespace menu
