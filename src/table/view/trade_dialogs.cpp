/*
 * Shows the windows of a city trade: the buyer's choice of an amount, the owner's answer and the
 * notice of a finished trade. `TradeDialog` keeps hold of its window, since the answer comes
 * later: pressing Offer locks the controls and hands the amount on, and the caller then reports
 * back through `setAcceptLablForTrade` or `showRefused`. Both go through `showResult`, which sets
 * text, colour and controls together. The other two windows are built by `openTerms` and keep no
 * state here.
 */
#include "table/view/trade_dialogs.h"

#include "base/text.h"
#include "common/language_manager.h"
#include "table/view/deed.h"
#include "table/view/style.h"

namespace table {
namespace {

using common::Dialog;
using engine::Vec2;
using rulebook::struct_city;
namespace Utilities = common::Utilities;

// The layer's name carries the owner, so `isOpenForCityOf` can compare it without a field of its
// own. Owner 2 gives "2018342".
std::string dialogName(int owner) {
    return "201834" + std::to_string(owner);
}

/// What the offer and the notice of a finished trade both list.
struct Terms {
    Tag tag;
    std::string headline;
    // A longer name is cut to `kCutNameLength` characters and two dots. With 9, a name of nine
    // characters stays whole and one of ten shows its first eight.
    std::size_t longestName;
    const char* amountKey;
    // The height left free below the table; the dialog grows by it.
    float foot;
};

Dialog openTerms(const Stage& stage, const Terms& terms, const struct_city& city, int amount) {
    constexpr std::size_t kCutNameLength = 8;
    constexpr float kTableTop = 138;
    constexpr float kRowHeight = 36;
    // Three rows of 36 with 6 spare above and below make 120.
    constexpr float kTableHeight = 3 * kRowHeight + 12;
    Dialog dialog(stage.scene(), {.tag = terms.tag,
                                  .z = z::kDialog,
                                  .size = {400, kTableTop + kTableHeight + terms.foot},
                                  .title = stage.text("trade_lbl")});
    dialog.addText(terms.headline, ink(20), 98, 64);
    addPlate(dialog.body(), {{Dialog::kMargin, terms.foot}, {dialog.innerWidth(), kTableHeight}},
             kSand, 12);

    // Hindi names are shown whole, whatever their length.
    const std::string name = stage.language() == common::kHindi
                                 ? city.name
                                 : base::shorten(city.name, terms.longestName, kCutNameLength);
    // Half a row above the table's first row, because `addRow` moves down before it places. From
    // 126 the rows are centred at 162, 198 and 234, inside a table that runs from 138 to 258.
    float down = kTableTop + 6 - kRowHeight / 2;
    const auto addRow = [&](std::string text, const engine::TextStyle& style) {
        Utilities::addtitleLabel(dialog.body(), std::move(text), style,
                                 dialog.at(0, down += kRowHeight),
                                 {dialog.innerWidth() - 20, kRowHeight});
    };
    addRow(stage.text("cityname_lbl") + name, ink(18));
    addRow(stage.text("cityprice_lbl") + stage.money(city.price), ink(18));
    addRow(stage.text(terms.amountKey) + stage.money(amount), ink(21, common::palette::kPink));
    return dialog;
}

}  // namespace

// The handlers capture `this`, so the object must stay where it is for as long as the dialog is on
// screen.
void TradeDialog::open(int square, const struct_city& city, int money, Handlers handlers) {
    stage_.breadcrumb("renderTradeLayout");
    const DeedDialog frame(stage_, Tag::TradeDialog, "trade_lbl",
                           DeedDialog::kPickerTop + AmountPicker::kHeight + Dialog::kFootHeight,
                           square, city);
    const Dialog& dialog = frame.dialog;
    layer_ = dialog.layer();
    layer_->setName(dialogName(city.owner));
    dialog.body().setTag(Tag::TradePanel);

    auto& side = addPlate(dialog.body(), frame.beside, kSand, 14);
    const auto addLine = [&](std::string text, float size, float down, float height) {
        return &Utilities::addtitleLabel(side, std::move(text), ink(size),
                                         side.size().at(0.5f, 1) - Vec2{0, down},
                                         {side.size().width - 20, height});
    };
    // A city whose owner has no seat shows neither picture nor name; the price line keeps its
    // place either way.
    if (stage_.isSeat(city.owner)) {
        const SeatLook& owner = stage_.seat(city.owner);
        Utilities::addAvatar(side, owner.picture, side.size().at(0.5f, 1) - Vec2{0, 60}, 84);
        addLine(owner.name, 19, 122, 28);
    }
    addLine(stage_.text("price_lbl") + stage_.money(city.price), 17, 154, 28);
    // Made empty here, so that `showResult` has only text and colour to change.
    tradeResultLabel_ = addLine("", 16, 210, 70);

    picker_.build(stage_, dialog, DeedDialog::kPickerTop, stage_.text("youramount_lbl"));
    picker_.slider().setTag(Tag::TradeSlider);
    picker_.setMaximum(money);

    tradeOfferButton_ =
        &dialog.addButton(0, 2, "btnAuction.png", stage_.text("offer_btn_lbl"), Tag::Offer,
                          stage_.clicking([this, onOffer = std::move(handlers.onOffer)] {
                              // Locking comes before the call: `onOffer` may answer at once, and a
                              // lock set afterwards would undo the buttons that `showRefused` had
                              // just turned on.
                              showResult("", kAgreed, false);
                              onOffer(picker_.amount());
                          }));
    tradeCancelButton_ =
        &dialog.addButton(1, 2, "btnBuy.png", stage_.text("cancel_btn_lbl"), Tag::TradeCancel,
                          stage_.clicking(dialog.closing(std::move(handlers.onCancel))));
}

bool TradeDialog::isOpen() const {
    // The reference empties itself when the node goes, whichever way the dialog was closed, so
    // there is no flag to reset.
    return static_cast<bool>(layer_);
}

bool TradeDialog::isOpenForCityOf(int owner) const {
    // `isOpen` has to come first, as an empty reference has no name to read.
    return isOpen() && layer_->name() == dialogName(owner);
}

void TradeDialog::close() {
    // The cancel handler belongs to the cancel button and is not called from here.
    stage_.removeLayout(Tag::TradeDialog);
}

void TradeDialog::setAcceptLablForTrade() {
    showResult(stage_.text("offeraccepted_lbl"), kAgreed, false);
}

void TradeDialog::showRefused(const std::string& text) {
    showResult(text, common::palette::kRed, true);
}

void TradeDialog::showResult(const std::string& text, engine::Color colour, bool mayAnswer) {
    // An answer can arrive after the dialog has gone. The label and the buttons went with the
    // layer, so their pointers must not be followed then.
    if (!isOpen()) return;
    tradeResultLabel_->setText(text);
    tradeResultLabel_->setTextColor(colour);
    setAvailable(*tradeOfferButton_, mayAnswer, "btnAuction.png");
    setAvailable(*tradeCancelButton_, mayAnswer, "btnBuy.png");
    picker_.slider().setTouchEnabled(mayAnswer);
}

void renderacceptOrDenyTradeOfferLayout(const Stage& stage, int buyer, const struct_city& city,
                                        int amount, std::function<void(bool accepted)> onAnswer) {
    stage.breadcrumb("renderacceptOrDenyTradeOfferLayout");
    const Dialog dialog =
        openTerms(stage,
                  {.tag = Tag::OfferDialog,
                   .headline = stage.seat(buyer).name + stage.text("wantstobuycity_lbl"),
                   .longestName = 9,
                   .amountKey = "offered_amt_lbl",
                   .foot = Dialog::kFootHeight + 4},
                  city, amount);
    dialog.addButton(0, 2, "btnBlue.png", stage.text("accept_btn_lbl"), Tag::Accept,
                     dialog.closing([onAnswer] { onAnswer(true); }));
    // The last use of the handler, so it can be moved. The accept button above needs its own copy,
    // and moving there first would leave this one empty.
    dialog.addButton(1, 2, "btnRed.png", stage.text("deny_btn_lbl"), Tag::Deny,
                     dialog.closing([onAnswer = std::move(onAnswer)] { onAnswer(false); }));
}

void renderTwoVirtualPlayerTradeLayout(const Stage& stage, int buyer, const struct_city& city,
                                       int amount) {
    stage.breadcrumb("renderTwoVirtualPlayerTradeLayout");
    // There are no buttons, so the foot is just the margin. The headline gives the city's name in
    // full even where the table row cuts it.
    openTerms(stage,
              {.tag = Tag::ComputerTradeNotice,
               .headline = stage.seat(buyer).name + stage.text("hasbought_lbl") + city.name,
               .longestName = 10,
               .amountKey = "offer_amt_lbl",
               .foot = Dialog::kMargin},
              city, amount);
}

}  // namespace table
