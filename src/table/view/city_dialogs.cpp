/*
 * Shows a property's deed in a dialog whose band has the colour of its group. The three cards
 * share openCard and differ in tag, depth and what fills the foot: nothing but a margin, three
 * choices, or a plate naming the buyer. The choices close the dialog before reporting, while the
 * buyer's card has no button and stays until the caller removes it by its tag.
 */
#include "table/view/city_dialogs.h"

#include "table/view/deed.h"
#include "table/view/style.h"

namespace table {
namespace {

using common::Dialog;
using rulebook::struct_city;

constexpr float kCardWidth = 372;
constexpr float kDeedHeight = 290;
constexpr float kDeedTop = Dialog::kBandHeight + 12;
constexpr int kFaintOpacity = 128;

/// `foot` is the room left below the figures.
Dialog openCard(const Stage& stage, Tag tag, int z, int square, const struct_city& city,
                float foot) {
    // The height is the sum of the parts, and the deed's area starts at foot above the bottom
    // edge, so its top always lies kDeedTop below the dialog's top.
    Dialog dialog(stage.scene(), {.tag = tag,
                                  .z = z,
                                  .size = {kCardWidth, kDeedTop + kDeedHeight + foot},
                                  .title = city.name,
                                  .panel = "cardBox.png",
                                  .band = "colorButtonnew.png",
                                  .bandColor = groupColour(city.cityColor)});
    addDeed(stage, dialog.body(), square, city,
            {{Dialog::kMargin, foot}, {dialog.innerWidth(), kDeedHeight}});
    return dialog;
}

std::string_view buyerKey(Acquisition how) {
    switch (how) {
        case Acquisition::Auction: return "buyerthoughauction_lbl";
        case Acquisition::Trade: return "buyerthoughTrade_lbl";
        // Covers Purchase.
        default: return "boughtby_lbl";
    }
}

}  // namespace

void renderCityCard(const Stage& stage, int square, const struct_city& city) {
    stage.breadcrumb("renderCityCard");
    const Dialog dialog =
        openCard(stage, Tag::CityCard, z::kCityCard, square, city, Dialog::kMargin);
    dialog.addCloseButton(Tag::CityCardClose, stage.clicking(dialog.closing()));
}

void renderBuyLayout(const Stage& stage, int square, const struct_city& city, bool affordable,
                     std::function<void(BuyChoice)> onChoice) {
    stage.breadcrumb("renderBuyLayout");
    const Dialog dialog =
        openCard(stage, Tag::BuyDialog, z::kDialog, square, city, Dialog::kFootHeight);
    // The choice's number is also its slot among the three buttons, so reordering BuyChoice moves
    // the buttons. The inner callback copies onChoice because it is made three times and runs
    // after this function has returned.
    const auto addChoice = [&](BuyChoice choice, const char* picture, const char* key, Tag tag) {
        return &dialog.addButton(
            static_cast<int>(choice), 3, picture, stage.text(key), tag,
            stage.clicking(dialog.closing([onChoice, choice] { onChoice(choice); })));
    };
    auto* buy =
        addChoice(BuyChoice::Buy, affordable ? "btnBuy.png" : "btngrey.png", "buy_lbl", Tag::Buy);
    addChoice(BuyChoice::Auction, "btnGray.png", "auction_lbl", Tag::StartAuction);
    addChoice(BuyChoice::Pass, "btnAuction.png", "pass_lbl", Tag::Pass);
    // Without the money, Buy remains in its slot, grey, faint and untouchable; Auction and Pass
    // still work.
    if (affordable) return;
    buy->setTouchEnabled(false);
    buy->setOpacity(kFaintOpacity);
}

void renderBoughtCard(const Stage& stage, int square, const struct_city& city, int buyer,
                      Acquisition how) {
    stage.breadcrumb("renderCityCardAfterAuction");
    const bool purchase = how == Acquisition::Purchase;
    const Dialog dialog =
        openCard(stage, purchase ? Tag::BuyDialog : Tag::CardAfterDeal,
                 purchase ? z::kDialog : z::kCityCard, square, city, Dialog::kFootHeight);
    // A buyer without a seat gets the card alone, with no plate.
    if (!stage.isSeat(buyer)) return;

    // The seats' colours are too bright to be read on cream.
    constexpr float kTokenRoom = 44;
    const SeatLook& look = stage.seat(buyer);
    const engine::Size size{dialog.innerWidth(), 50};
    auto& plate = addPlate(dialog.body(), {{Dialog::kMargin, 20}, size}, kNight, 12);
    // The label gives up 44 + 16 of the plate's width and is centred 44 / 2 - 6 = 16 right of the
    // middle, which leaves room for the token.
    auto& line = common::Utilities::addtitleLabel(
        plate, stage.text(buyerKey(how)) + look.name, ink(17, brightColour(look.colour)),
        size.center() + engine::Vec2{kTokenRoom / 2 - 6, 0},
        {size.width - kTokenRoom - 16, size.height - 6});
    // Follows the label's width, so the token stays next to a short name as well: half its own
    // width, 13, and a gap of 6 make the 19.
    addPicture(plate, tokenPicture(look.colour),
               line.position() - engine::Vec2{line.size().width / 2 + 19, 0}, {26, 34});
}

}  // namespace table
