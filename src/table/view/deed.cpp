/*
 * Prints a property's figures into a given area and builds the frame that sets such a card beside
 * free room. DeedPrinter keeps a cursor, top_, that starts at the area's upper edge; each public
 * method prints at the cursor and moves it down by the height it used. The order of the calls in
 * addDeed is therefore the order on the card. All sizes derive from the row height, so the same
 * deed fits cards of different heights.
 */
#include "table/view/deed.h"

#include "rulebook/rent.h"
#include "table/view/square_print.h"
#include "table/view/style.h"

namespace table {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using rulebook::struct_city;
namespace Utilities = common::Utilities;

/// Prints rows from the top of an area down, mirrored for a language that reads from the right.
class DeedPrinter {
public:
    DeedPrinter(const Stage& stage, engine::Node& parent, Rect area)
        : stage_(stage),
          parent_(parent),
          area_(area),
          row_(area.size.height / kRows),
          top_(area.farCorner().y),
          direction_(stage.isRightToLeft() ? -1 : 1) {}

    void addFigure(std::string_view key, int amount) {
        auto& caption =
            addText(stage_.text(key), ink(fontSize()), edge(-1), {area_.size.width * 0.56f, row_});
        // Anchors the text at its outer end: 0 when reading from the left, 1 when from the right.
        // This relies on direction_ being a float, as an int would halve to 0.
        caption.setAnchor({0.5f - direction_ / 2, 0.5f});
        // Only this moves the cursor, so the caption has to be added first to share the line with
        // its amount.
        endRow(amount);
    }

    void addRent(int buildings, int amount) {
        // Shades every other row, here those of one and three houses. The plate goes in first so
        // that the pictures and the amount lie on top of it.
        if (buildings % 2 == 1) {
            addPlate(parent_, {{area_.origin.x, top_ - row_}, {area_.size.width, row_}}, kSand, 6);
        }
        addBuildings(parent_, buildings, {edge(-1), top_ - row_ / 2}, row_ * 0.74f, direction_);
        endRow(amount);
    }

    /// Takes the room of the rents, and of the two notes that a utility lacks.
    void addRule(int square, std::string_view key) {
        // Four rents and two notes come to 4 + 2 * 0.8 = 5.6 rows, which keeps a utility's card as
        // tall as the others.
        const float height = (4 + 2 * kNoteRows) * row_;
        const float icon = 2.1f * row_;
        addPlate(parent_, {{area_.origin.x, top_ - height}, {area_.size.width, height}}, kSand, 8);
        addSquareIcon(stage_, parent_, square, {area_.center().x, top_ - icon * 0.72f},
                      {icon, icon});
        const float head = icon * 1.2f;
        const float rest = height - head;
        // Moves past the icon before the text is added, because addText measures from the cursor.
        // Head and rest add up to the plate's height, so the cursor ends at its lower edge.
        top_ -= head;
        addText(stage_.text(key), ink(fontSize() * 0.95f), area_.center().x,
                {area_.size.width - 16, rest - 8})
            .setPosition({area_.center().x, top_ - rest / 2 + 2});
        top_ -= rest;
    }

    void addRuledLine() {
        // Half of the gap goes above the line and half below.
        top_ -= row_ * kGapRows / 2;
        addPlate(parent_, {{area_.origin.x, top_}, {area_.size.width, 1}}, paler(kMuted, 0.55f), 0);
        top_ -= row_ * kGapRows / 2;
    }

    void addNote(std::string_view key, int amount) {
        const float height = row_ * kNoteRows;
        addText(stage_.text(key) + stage_.money(amount), ink(fontSize() * 0.88f, kMuted),
                area_.center().x, {area_.size.width, height});
        top_ -= height;
    }

private:
    static constexpr float kNoteRows = 0.8f;
    static constexpr float kGapRows = 0.4f;
    // The rows a full card takes: price, rent and four rents, the gap, and three notes, 8.8 in
    // all. An area 290 high gives rows of about 33. Whatever is added to the card must be counted
    // here, or it runs out of the area.
    static constexpr float kRows = 6 + kGapRows + 3 * kNoteRows;

    float fontSize() const { return row_ * 0.58f; }
    /// Where a row begins (-1) or ends (1).
    float edge(float end) const {
        // Inset by 0.3 of a row. With direction_ at -1 the beginning is on the right and the end
        // on the left.
        return area_.center().x + end * direction_ * (area_.size.width / 2 - row_ * 0.3f);
    }

    engine::Label& addText(std::string text, const engine::TextStyle& style, float x, Size box) {
        return Utilities::addtitleLabel(parent_, std::move(text), style, {x, top_ - box.height / 2},
                                        box);
    }

    void endRow(int amount) {
        addText(stage_.money(amount), ink(fontSize()), edge(1), {area_.size.width * 0.4f, row_})
            .setAnchor({0.5f + direction_ / 2, 0.5f});
        top_ -= row_;
    }

    const Stage& stage_;
    engine::Node& parent_;
    Rect area_;
    float row_;
    float top_;
    float direction_;
};

}  // namespace

void addDeed(const Stage& stage, engine::Node& parent, int square, const struct_city& city,
             Rect area) {
    DeedPrinter printer(stage, parent, area);
    printer.addFigure("price_lbl", city.price);
    printer.addFigure("rent_lbl", city.rent);
    // Decided by the square, not by the record. A utility shows its rule in place of the rents.
    const auto utility = rulebook::checkForUtilityProperty(square);
    if (utility) {
        printer.addRule(square, utility->textKey);
    } else {
        // Counts along with the rents, so 1 to 3 draw houses and 4 the hotel; the list must stay
        // in this order.
        int buildings = 0;
        for (const int rent : {city.rentWithOneHouse, city.rentWithTwoHouse,
                               city.rentWithThreeHouse, city.rentWithHotel}) {
            printer.addRent(++buildings, rent);
        }
    }
    printer.addRuledLine();
    printer.addNote("bank_mortgage_value_lbl", city.mortgage_value);
    if (utility) return;
    printer.addNote("costofhouse_lbl", city.costOfEachHouse);
    printer.addNote("costofhotel_lbl", city.costOfHotel);
}

DeedDialog::DeedDialog(const Stage& stage, Tag tag, std::string_view titleKey, float height,
                       int square, const struct_city& city)
    : dialog(stage.scene(), {.tag = tag,
                             .z = z::kDialog,
                             .size = {456, height},
                             .title = stage.text(titleKey),
                             .panel = "auctionBoardWithCard.png",
                             .band = "colorButtonAuction.png",
                             .bandColor = groupColour(city.cityColor)}) {
    constexpr float kGap = 14;
    constexpr float kNameHeight = 34;
    engine::Node& body = dialog.body();
    // Two halves and three gaps fill the width: (456 - 42) / 2 = 207 each.
    const Size half{(body.size().width - 3 * kGap) / 2,
                    kCardBottom - common::Dialog::kBandHeight - kGap};
    // Origins are counted from the bottom, so the card's lower edge is at height - 326. The height
    // passed in must be greater than that, with room for whatever the caller puts below.
    const Rect card{{kGap, height - kCardBottom}, half};
    // Starts at 14 + 207 + 14 = 235 and is as large as the card.
    beside = {card.origin + Vec2{half.width + kGap, 0}, half};

    const engine::Color colour = groupColour(city.cityColor);
    addPlate(body, card, colour, 14);
    // Two units smaller on each side than the plate beneath, which leaves a border in the group's
    // colour.
    addPlate(body, card.grown(-2, -2), engine::kWhite, 12);
    const Vec2 nameSpot = card.origin + half.at(0.5f, 1) - Vec2{0, kNameHeight / 2};
    Utilities::addPanel(body, "colorButtonAuctionForCard.png", nameSpot, {half.width, kNameHeight})
        .setTint(colour);
    Utilities::addtitleLabel(body, city.name, ink(18, common::inkOn(colour)), nameSpot,
                             {half.width - 16, kNameHeight - 4});
    // The name's strip is taken off the top, and the rest is padded by 7 and 5.
    addDeed(stage, body, square, city,
            Rect{card.origin, {half.width, half.height - kNameHeight}}.grown(-7, -5));
}

}  // namespace table
