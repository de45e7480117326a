/*
 * Shows an auction beside a city's deed: who is bidding, a line for each seat, and the slider with
 * its two buttons. Opening builds the nodes and stores raw pointers to them, and the later calls
 * repaint those nodes after testing isOpen. A press of either button first turns the controls off
 * and then calls the handler; enableControls turns them on again for the next person. The dialog
 * displays and reports, and leaves the course of the auction to its caller.
 */
#include "table/view/auction_dialog.h"

#include "table/view/deed.h"
#include "table/view/style.h"

namespace table {
namespace {

using common::Dialog;
using engine::Size;
using engine::Vec2;
namespace Utilities = common::Utilities;

constexpr float kBidderHeight = 48;
constexpr float kCountdownHeight = 9;
constexpr float kLineGap = 6;
constexpr engine::Color kBidding{206, 240, 208};

}  // namespace

void AuctionDialog::open(int square, const rulebook::struct_city& city, int offer,
                         Handlers handlers) {
    stage_.breadcrumb("renderAuctionLayout");
    const float height = DeedDialog::kPickerTop + AmountPicker::kHeight + Dialog::kFootHeight;
    const DeedDialog frame(stage_, Tag::AuctionDialog, "auction_lbl", height, square, city);
    // Must be set before setOffer and disableControls below, which do nothing while isOpen is
    // false.
    layer_ = frame.dialog.layer();
    frame.dialog.body().setTag(Tag::AuctionPanel);
    addBidderLine(frame.dialog, frame.beside);
    addSeatLines(frame.dialog, frame.beside);
    addControls(frame.dialog, std::move(handlers));
    setOffer(offer);
    disableControls();
}

void AuctionDialog::addBidderLine(const Dialog& dialog, engine::Rect area) {
    const Vec2 top = area.origin + area.size.at(0.5f, 1);
    // The strip of 48 leaves the name 42 offline; online the bar and a gap of 2 take it down to
    // 31.
    const float height = kBidderHeight - kLineGap - (stage_.isOnline() ? kCountdownHeight + 2 : 0);
    biddingPlayerLabel_ = &Utilities::addtitleLabel(
        dialog.body(), "", ink(17), top - Vec2{0, height / 2}, {area.size.width, height});
    // Cleared at every opening, because offline no bar is made and setCountdown tests this
    // pointer.
    countdown_ = nullptr;
    if (!stage_.isOnline()) return;

    const Size bar{area.size.width, kCountdownHeight};
    const Vec2 spot = top - Vec2{0, height + bar.height / 2};
    addPlate(dialog.body(), {spot - bar.center(), bar}, kSand, bar.height / 2);
    countdown_ = &dialog.body().add<engine::ProgressBar>("Slider_PressBar.png");
    countdown_->setSize(bar);
    countdown_->setPosition(spot);
    countdown_->setTag(Tag::BidCountdown);
}

void AuctionDialog::addSeatLines(const Dialog& dialog, engine::Rect area) {
    constexpr float kTokenRoom = 38;
    // Both arrays are indexed by seat, so the entries of an earlier opening must go first.
    bidLabelArray_.clear();
    lines_.clear();
    const float room = area.size.height - kBidderHeight + kLineGap;
    // In an area 200 high with four seats, room is 200 - 48 + 6 = 158 and a line is 158 / 4 - 6 =
    // 33.5 high. Seat 0 then reaches from 118.5 to 152, where the bidder's strip begins, and the
    // last seat starts at 0.
    const Size line{area.size.width, room / stage_.seatCount() - kLineGap};
    for (int seat = 0; seat < stage_.seatCount(); ++seat) {
        const Vec2 corner = area.origin + Vec2{0, room - (seat + 1) * (line.height + kLineGap)};
        auto& plate = addPlate(dialog.body(), {corner, line}, kSand);
        addPicture(plate, tokenPicture(stage_.seat(seat).colour), {21, line.height / 2}, {24, 32});
        bidLabelArray_.push_back(
            &Utilities::addtitleLabel(plate, stage_.text("startbidding_lbl"), ink(15, kMuted),
                                      line.center() + Vec2{kTokenRoom / 2 - 3, 0},
                                      {line.width - kTokenRoom - 8, line.height - 4}));
        lines_.push_back(&plate);
    }
}

void AuctionDialog::addControls(const Dialog& dialog, Handlers handlers) {
    gavel_ =
        &addPicture(dialog.body(), "auction.png",
                    dialog.at(0, DeedDialog::kPickerTop + AmountPicker::kHeight / 2 + 4), {72, 72});
    // The amount stands apart from its caption, so the caption ends with the currency.
    const std::string caption = stage_.text("offer_amt_lbl") + std::string(stage_.currency());
    picker_.build(stage_, dialog, DeedDialog::kPickerTop, caption);
    picker_.captionLabel().setTag(Tag::BidCaption);
    picker_.amountLabel().setTag(Tag::BidAmount);
    picker_.slider().setTag(Tag::BidSlider);

    bid_ = &dialog.addButton(0, 2, "btnBuy.png", stage_.text("bid_lbl"), Tag::Bid,
                             stage_.clicking([this, onBid = std::move(handlers.onBid)] {
                                 // Off before the handler runs, so that a handler which enables
                                 // the controls again is not undone.
                                 disableControls();
                                 onBid(picker_.amount());
                             }));
    fold_ = &dialog.addButton(1, 2, "btnAuction.png", stage_.text("fold_lbl"), Tag::Fold,
                              stage_.clicking([this, onFold = std::move(handlers.onFold)] {
                                  disableControls();
                                  onFold();
                              }));
}

bool AuctionDialog::isOpen() const {
    // The reference turns false once the layer is gone, while the raw pointers keep their old
    // values; hence this test before they are used.
    return static_cast<bool>(layer_);
}

void AuctionDialog::close() {
    stage_.removeLayout(Tag::AuctionDialog);
}

void AuctionDialog::setOffer(int offer) {
    // Goes through the floor, so a higher amount left on the slider is dropped: 300 becomes 210
    // when the next bid is 210.
    if (isOpen()) picker_.setFloor(offer);
}

int AuctionDialog::amount() const {
    // Needs no open dialog, as the picker keeps its last number.
    return picker_.amount();
}

void AuctionDialog::setAmount(int amount) {
    if (isOpen()) picker_.setAmount(amount);
}

void AuctionDialog::enableControls(int money, bool canBid, bool canFold) {
    if (!isOpen()) return;
    setAvailable(*bid_, canBid, "btnBuy.png");
    setAvailable(*fold_, canFold, "btnAuction.png");
    picker_.setMaximum(money);
    picker_.slider().setTouchEnabled(true);
    setAmountVisible(true);
}

void AuctionDialog::disableControls() {
    if (!isOpen()) return;
    setAvailable(*bid_, false, {});
    setAvailable(*fold_, false, {});
    picker_.slider().setTouchEnabled(false);
    setAmountVisible(!stage_.isOnline());
}

void AuctionDialog::setAmountVisible(bool visible) {
    picker_.captionLabel().setVisible(visible);
    picker_.amountLabel().setVisible(visible);
    picker_.slider().setVisible(visible);
    gavel_->setVisible(!visible);
}

void AuctionDialog::showBidder(int seat) {
    if (!isOpen() || !stage_.isSeat(seat)) return;
    biddingPlayerLabel_->setText(stage_.seat(seat).name + stage_.text("isbidding_lbl"));
    // Repaints all the lines, which also takes the mark off the previous bidder.
    for (engine::Layout* line : lines_)
        line->setBackground(line == lines_[seat] ? kBidding : kSand);
}

void AuctionDialog::showBid(int seat, int amount) {
    if (!isOpen() || !stage_.isSeat(seat)) return;
    bidLabelArray_[seat]->setText(stage_.seat(seat).name + " : " + stage_.money(amount));
    // The line may still have the muted colour of the start or the red of a remark.
    bidLabelArray_[seat]->setTextColor(common::palette::kNavy);
}

void AuctionDialog::showRemark(int seat, const std::string& text) {
    if (!isOpen() || !stage_.isSeat(seat)) return;
    bidLabelArray_[seat]->setText(text);
    bidLabelArray_[seat]->setTextColor(common::palette::kRed);
}

void AuctionDialog::setCountdown(float percent) {
    if (isOpen() && countdown_) countdown_->setPercent(percent);
}

}  // namespace table
