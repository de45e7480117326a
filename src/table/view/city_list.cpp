/*
 * Lists cities to choose from, with wording and behaviour taken from a table indexed by the deal.
 * The number of squares sets the dialog's height up to a limit, beyond which the list scrolls.
 * Each row is a button that closes the dialog and then reports its square; the foot button closes
 * it and calls onClosed instead.
 */
#include <algorithm>
#include <array>

#include "base/text.h"
#include "common/dialog.h"
#include "engine/list_view.h"
#include "table/view/dealing_dialogs.h"
#include "table/view/style.h"

namespace table {
namespace {

using common::Dialog;
using engine::Size;
using rulebook::Deal;
namespace Utilities = common::Utilities;

// What changes from one deal to another. A new Deal needs an entry at the same position in kLists.
struct ListLook {
    const char* valueKey;
    const char* closeKey;
    /// Null for a list that just stays empty.
    const char* emptyKey;
    // Whether a tap on a row goes through stage.clicking. Rows can be chosen either way.
    bool rowsClick;
    std::size_t longestName;
};

/// In the order of Deal.
constexpr std::array<ListLook, 5> kLists{{
    {"minimum_cityprice_lbl", "done_lbl", nullptr, false, 19},
    {"minimum_cityprice_lbl", "done_lbl", nullptr, false, 19},
    {"mortgage_value_lbl", "cancel_btn_lbl", "unavailablecity_morgage_lbl", true, 19},
    {"bank_redeem_value_lbl", "cancel_btn_lbl", "unavailablecity_redeem_lbl", true, 20},
    {"cityprice_lbl", "cancel_btn_lbl", "unavailablecity_trade_lbl", true, 20},
}};

constexpr float kWidth = 372;
constexpr Size kRow{324, 58};
constexpr float kRowGap = 7;
constexpr float kListTop = Dialog::kBandHeight + 16;
/// Half a row shows that the list goes on.
constexpr float kMostRows = 6.5f;
constexpr float kEmptyHeight = 130;
constexpr std::size_t kCutNameLength = 15;

void fillRow(const Stage& stage, engine::Button& row, const rulebook::struct_city& city, Deal deal,
             const ListLook& look) {
    constexpr float kSideRoom = 62;
    const engine::Color colour = groupColour(city.cityColor);
    const engine::Color text = common::inkOn(colour);
    // Keeps 62 free on both sides, for the token on the left and the buildings on the right, which
    // leaves 324 - 124 = 200 for the name.
    const float width = kRow.width - 2 * kSideRoom;
    row.setTint(colour);
    Utilities::addtitleLabel(row, base::shorten(city.name, look.longestName, kCutNameLength),
                             ink(19, text), kRow.at(0.5f, 0.69f), {width, 28});
    Utilities::addtitleLabel(
        row, stage.text(look.valueKey) + stage.money(rulebook::listedValue(city, deal)),
        ink(14, text), kRow.at(0.5f, 0.3f), {width + 20, 22});

    // A city whose owner has no seat is listed without a token.
    if (stage.isSeat(city.owner)) {
        addPicture(row, tokenPicture(stage.seat(city.owner).colour), {28, kRow.height / 2},
                   {26, 34});
    }
    // Starts near the right edge and runs leftwards, hence the -1.
    addBuildings(row, city.property_count, {kRow.width - 10, kRow.height * 0.66f}, 16, -1);
}

}  // namespace

void loadDataInListView(const Stage& stage, Deal deal, const rulebook::Cities& cities,
                        const std::vector<int>& squares,
                        const std::function<void(int square)>& onChosen, Callback onClosed) {
    stage.breadcrumb("loadDataInListView");
    // The entries are static, so the reference stays valid. A deal past the end of the table
    // throws here.
    const ListLook& look = kLists.at(static_cast<std::size_t>(deal));
    const float rows = std::min(static_cast<float>(squares.size()), kMostRows);
    // A row takes 58 + 7 = 65: three squares give 195, and ten are held at 6.5 * 65 = 422.5.
    // Without squares a fixed height leaves room for the text.
    const float height = squares.empty() ? kEmptyHeight : rows * (kRow.height + kRowGap);
    const Dialog dialog(stage.scene(), {.tag = Tag::CityList,
                                        .z = z::kDialog,
                                        .size = {kWidth, kListTop + height + Dialog::kFootHeight},
                                        .title = stage.text("select_city_lbl"),
                                        .panel = "cardBox.png",
                                        .band = "colorButtonnew.png"});
    dialog.addButton(0, 1, "btnRed.png", stage.text(look.closeKey), Tag::CityListClose,
                     stage.clicking(dialog.closing(std::move(onClosed))));
    // The key must be tested before it is looked up, because two of the deals have none.
    if (squares.empty() && look.emptyKey) {
        dialog.addText(stage.text(look.emptyKey), ink(21), kListTop + height / 2, height - 10);
    }

    auto& list = dialog.body().add<engine::ListView>(
        Size{kWidth - Dialog::kMargin, height}, engine::ListView::Direction::Vertical, kRowGap);
    // Half a margin on each side centres the list, and its lower edge rests on the foot, so its
    // top comes to lie kListTop below the dialog's top.
    list.setPosition({Dialog::kMargin / 2, Dialog::kFootHeight});
    for (const int square : squares) {
        // Copies onChosen and the square, since the tap comes after this function and its
        // arguments are gone. Every square needs a record in cities for the row to be filled.
        const Callback choose = dialog.closing([onChosen, square] { onChosen(square); });
        auto& row = Utilities::addButton(list.addRow(kRow), {.picture = "50.png", .size = kRow},
                                         kRow.center(), {},
                                         look.rowsClick ? stage.clicking(choose) : choose);
        fillRow(stage, row, cities.at(square), deal, look);
    }
}

}  // namespace table
