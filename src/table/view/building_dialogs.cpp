/*
 * Opens the dialogs for building and for selling, both laid out by openErrand from an Errand that
 * holds their texts, tags, storage keys and price function. Each count gets a row with its price;
 * choosing one moves a shared marker and writes count and price to storage. Done reads the count
 * back from storage after the dialog has closed, so storage is the link between the rows and
 * onDone. The first offered row is chosen while the dialog opens, before any tap.
 */
#include "common/context.h"
#include "common/dialog.h"
#include "table/view/dealing_dialogs.h"
#include "table/view/style.h"

namespace table {
namespace {

using common::Dialog;
using engine::Size;
using engine::Vec2;
using rulebook::kHotel;
using rulebook::struct_city;
namespace key = common::key;
namespace Utilities = common::Utilities;

/// A row of the dialog, and where its highlight goes.
struct Option {
    // The marker is a child of the dialog's body, so an Option may be used only while the dialog
    // is open.
    engine::Node& marker;
    // In the body's coordinates, not the row's, because the marker is moved within the body.
    Vec2 spot;
    int count;
    int price;
};

// Declared ahead because each errand points to its handler, while the handler's definition names
// the errand.
void builtPropertyClicked(common::StorageWrapper& storage, const Option& option);
void sellPropertyClicked(common::StorageWrapper& storage, const Option& option);

/// What sets the build dialog apart from the sell dialog.
struct Errand {
    const char* titleKey;
    Tag dialog;
    engine::Tag panel;
    Tag firstOption;
    Tag back;
    key::Number countKey;
    key::Number priceKey;
    int (*price)(const struct_city&, int count);
    void (*clicked)(common::StorageWrapper&, const Option&);
};

// Leaves out the panel, which is then an empty tag. The dialog's callbacks keep a reference to
// their errand, so an errand must outlive the dialog, as these constants do.
constexpr Errand kBuild{.titleKey = "buildproperty_lbl",
                        .dialog = Tag::BuildDialog,
                        .firstOption = Tag::FirstBuildOption,
                        .back = Tag::BuildBack,
                        .countKey = key::kSelectedHouseCount,
                        .priceKey = key::kSelectedHousePrice,
                        .price = rulebook::buildPrice,
                        .clicked = builtPropertyClicked};
constexpr Errand kSell{.titleKey = "sellproprty_lbl",
                       .dialog = Tag::SellDialog,
                       .panel = Tag::SellPanel,
                       .firstOption = Tag::FirstSellOption,
                       .back = Tag::SellBack,
                       .countKey = key::kSelectedHouseCountForSell,
                       .priceKey = key::kSelectedHousePriceForSell,
                       .price = rulebook::sellRefund,
                       .clicked = sellPropertyClicked};

/// Moves the highlight onto the row and records its choice for the Done button.
void recordChoice(common::StorageWrapper& storage, const Errand& errand, const Option& option) {
    option.marker.setPosition(option.spot);
    // Build and sell write to different keys, so a choice in one dialog does not overwrite that of
    // the other.
    storage.setIntegerForKey(errand.countKey, option.count);
    storage.setIntegerForKey(errand.priceKey, option.price);
}

void builtPropertyClicked(common::StorageWrapper& storage, const Option& option) {
    recordChoice(storage, kBuild, option);
}

void sellPropertyClicked(common::StorageWrapper& storage, const Option& option) {
    recordChoice(storage, kSell, option);
}

constexpr float kWidth = 372;
constexpr Size kRow{kWidth - 2 * Dialog::kMargin, 50};
constexpr float kRowPitch = kRow.height + 8;
constexpr float kRowsTop = 152;
constexpr float kRingSize = 32;
constexpr float kIconSize = 28;
constexpr int kFaintOpacity = 110;

void addHoldings(const Stage& stage, const Dialog& dialog, const struct_city& city) {
    dialog.addText(city.name, ink(22), 86, 32);

    const float direction = stage.isRightToLeft() ? -1 : 1;
    auto& caption = Utilities::addtitleLabel(dialog.body(), stage.text("youhave_lbl"),
                                             ink(17, kMuted), {}, {200, 28});
    // A hotel is a single picture, though it counts as kHotel. Three houses take 3 * 24 * 1.1 =
    // 79.2, and the figure 0 gets 12.
    const int pictures = city.property_count == kHotel ? 1 : city.property_count;
    const float holdings = pictures == 0 ? 12 : pictures * 24 * 1.1f;
    // Shifting the caption by half of what follows it centres the whole line: for three houses by
    // (79.2 + 6) / 2 = 42.6, to the left, or to the right when mirrored. It can be placed only
    // once the label exists, as the pictures start from its measured width.
    caption.setPosition(dialog.at(-direction * (holdings + 6) / 2, 122));
    const Vec2 start = caption.position() + Vec2{direction * (caption.size().width / 2 + 6), 0};
    addBuildings(dialog.body(), city.property_count, start, 24, direction);
    if (pictures > 0) return;
    Utilities::addtitleLabel(dialog.body(), "0", ink(17, kMuted),
                             start + Vec2{direction * holdings / 2, 0});
}

/// The row for choosing `count`. Returns what chooses it, or nothing if it is not offered.
Callback addOption(const Stage& stage, const Dialog& dialog, const Errand& errand,
                   engine::Node& marker, int count, int price, bool offered) {
    // The row's lower left corner. Depth is counted from the dialog's top, so the row's height is
    // added: 202 for the first row, 318 for the third.
    const Vec2 corner =
        dialog.at(-kRow.width / 2, kRowsTop + (count - 1) * kRowPitch + kRow.height);
    auto& row = addPlate(dialog.body(), {corner, kRow}, kSand, 12);
    // Only the house rows of the build dialog tag their pictures, from FirstBuildIcon on.
    const bool tagged = errand.dialog == Tag::BuildDialog && count < kHotel;
    addBuildings(row, count, {58, kRow.height / 2}, kIconSize, 1,
                 tagged ? nth(Tag::FirstBuildIcon, count - 1) : engine::Tag{});
    Utilities::addtitleLabel(row, stage.money(price), ink(20), {kRow.width - 16, kRow.height / 2},
                             {140, 30})
        .setAnchor(engine::anchor::kRight);

    const Vec2 ringSpot{28, kRow.height / 2};
    // Runs after this function has returned, so the Option is captured by value. Adding the corner
    // turns the ring's place in the row into one in the body.
    Callback choose = [&storage = stage.context().storage, &errand,
                       option = Option{marker, corner + ringSpot, count, price}] {
        errand.clicked(storage, option);
    };
    auto& ring = Utilities::addButton(row, {.picture = "homeouter.png"}, ringSpot,
                                      nth(errand.firstOption, count - 1), stage.clicking(choose));
    ring.fitInto({kRingSize, kRingSize});
    // A row that is not offered stays visible but faint. Its ring is switched off, the row itself
    // gets no click handler, and the empty result keeps it from becoming the first choice.
    if (!offered) {
        ring.setTouchEnabled(false);
        row.setOpacity(kFaintOpacity);
        return {};
    }
    row.onClick(stage.clicking(choose));
    return choose;
}

/// One row for each count from 1 on; `offered` says which of them can be chosen.
void openErrand(const Stage& stage, const Errand& errand, const struct_city& city,
                const std::vector<bool>& offered, BuildingsChosen onDone, Callback onBack) {
    const int rows = static_cast<int>(offered.size());
    const Dialog dialog(stage.scene(),
                        {.tag = errand.dialog,
                         .z = z::kDialog,
                         .size = {kWidth, kRowsTop + rows * kRowPitch + Dialog::kFootHeight},
                         .title = stage.text(errand.titleKey),
                         .panel = "cardBox.png",
                         .band = "colorButtonnew.png"});
    dialog.body().setTag(errand.panel);
    addHoldings(stage, dialog, city);

    // Added before the rows, so it needs z-order 1 to lie above them.
    auto& marker =
        addPicture(dialog.body(), "Game_User1_selected_single.png", {}, {kRingSize, kRingSize}, 1);
    Callback chooseFirst;
    for (int count = 1; count <= rows; ++count) {
        Callback choose = addOption(stage, dialog, errand, marker, count, errand.price(city, count),
                                    offered[count - 1]);
        if (!chooseFirst) chooseFirst = std::move(choose);
    }
    // Records a choice before any tap, so that Done does not read a count left in storage by an
    // earlier dialog.
    if (chooseFirst) chooseFirst();

    const common::StorageWrapper& storage = stage.context().storage;
    // The dialog is closed by the time this runs, so it must touch none of the dialog's nodes.
    // Only the count is handed over; the price stays in storage under priceKey.
    dialog.addButton(0, 2, "btnBlue.png", stage.text("done_lbl"), Tag::BuildingsDone,
                     stage.clicking(dialog.closing([&storage, &errand, onDone = std::move(onDone)] {
                         onDone(storage.getIntegerForKey(errand.countKey));
                     })));
    dialog.addButton(1, 2, "btnRed.png", stage.text("editprofile_back_btn"), errand.back,
                     stage.clicking(dialog.closing(std::move(onBack))));
}

}  // namespace

void renderBuildHouseHotelLayout(const Stage& stage, const struct_city& city,
                                 BuildingsChosen onDone, Callback onBack) {
    stage.breadcrumb("renderBuildHouseHotelLayout");
    std::vector<bool> offered;
    for (int count = 1; count <= kHotel; ++count) {
        // Houses are offered while the total stays below a hotel, and the hotel itself whatever
        // stands there. With two houses, 2 + 1 < 4 offers one more, 2 + 2 and 2 + 3 do not, and
        // the hotel row is open.
        offered.push_back(count == kHotel || city.property_count + count < kHotel);
    }
    openErrand(stage, kBuild, city, offered, std::move(onDone), std::move(onBack));
}

void renderSellHouseHotelLayout(const Stage& stage, const struct_city& city, BuildingsChosen onDone,
                                Callback onBack) {
    stage.breadcrumb("renderSellHouseHotelLayout");
    // As many rows as there are buildings, all offered: two houses give rows for 1 and 2. The
    // parentheses matter, since braces would ask for a list of values.
    openErrand(stage, kSell, city, std::vector<bool>(city.property_count, true), std::move(onDone),
               std::move(onBack));
}

}  // namespace table
