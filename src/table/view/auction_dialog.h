#pragma once

#include "common/dialog.h"
#include "rulebook/city.h"
#include "table/view/amount_picker.h"
#include "table/view/stage.h"

namespace table {

/// `Tag::AuctionDialog`. However it came to be closed, every call but `open` then does nothing.
class AuctionDialog {
public:
    explicit AuctionDialog(const Stage& stage) : stage_(stage) {}

    struct Handlers {
        /// With the amount shown. Both buttons are off by the time either handler is called.
        std::function<void(int amount)> onBid;
        Callback onFold;
    };

    /// Opens with both buttons off and "startbidding_lbl" on every seat's line.
    void open(int square, const rulebook::struct_city& city, int offer, Handlers handlers);
    bool isOpen() const;
    void close();

    /// Shows the least next bid; the slider cannot take the amount below it.
    void setOffer(int offer);
    /// The amount shown, which the slider may have raised.
    int amount() const;
    /// Shows the amount as if the slider had raised it there.
    void setAmount(int amount);

    /// A person on this device is to bid. The slider reaches up to `money`.
    void enableControls(int money, bool canBid, bool canFold);
    /// Greys both buttons; online it also hides the slider and the amount.
    void disableControls();

    /// Names the seat with "isbidding_lbl" and marks its line.
    void showBidder(int seat);
    /// The seat's line reads its name, " : " and the amount.
    void showBid(int seat, int amount);
    /// The seat's line reads the text: it has folded, left or cannot pay.
    void showRemark(int seat, const std::string& text);
    /// Online: the bar of the bidder's remaining time.
    void setCountdown(float percent);

private:
    void addBidderLine(const common::Dialog& dialog, engine::Rect area);
    void addSeatLines(const common::Dialog& dialog, engine::Rect area);
    void addControls(const common::Dialog& dialog, Handlers handlers);
    void setAmountVisible(bool visible);

    const Stage& stage_;
    /// The pointers below are good for as long as this is.
    engine::NodeRef<engine::Node> layer_;
    std::vector<engine::Label*> bidLabelArray_;
    std::vector<engine::Layout*> lines_;
    engine::Label* biddingPlayerLabel_ = nullptr;
    engine::Button* bid_ = nullptr;
    engine::Button* fold_ = nullptr;
    engine::ProgressBar* countdown_ = nullptr;
    /// Stands in the amount's place while that is hidden.
    engine::Node* gavel_ = nullptr;
    AmountPicker picker_;
};

}  // namespace table
