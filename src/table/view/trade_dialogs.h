#pragma once

#include "rulebook/city.h"
#include "table/view/amount_picker.h"
#include "table/view/stage.h"

namespace table {

/// `Tag::TradeDialog`, where the buyer names an amount. However it came to be closed, every call
/// but `open` then does nothing.
class TradeDialog {
public:
    explicit TradeDialog(const Stage& stage) : stage_(stage) {}

    struct Handlers {
        /// Both buttons are off until the answer is shown.
        std::function<void(int amount)> onOffer;
        /// The dialog has closed.
        Callback onCancel;
    };

    /// The slider reaches up to `money`.
    void open(int square, const rulebook::struct_city& city, int money, Handlers handlers);
    bool isOpen() const;
    bool isOpenForCityOf(int owner) const;
    void close();

    /// "offeraccepted_lbl"; the buttons stay off.
    void setAcceptLablForTrade();
    /// The buyer may offer again or cancel.
    void showRefused(const std::string& text);

private:
    void showResult(const std::string& text, engine::Color colour, bool mayAnswer);

    const Stage& stage_;
    /// The pointers below are good for as long as this is.
    engine::NodeRef<engine::Node> layer_;
    engine::Label* tradeResultLabel_ = nullptr;
    engine::Button* tradeOfferButton_ = nullptr;
    engine::Button* tradeCancelButton_ = nullptr;
    AmountPicker picker_;
};

/// `Tag::OfferDialog`, where the owner answers; it closes before it calls `onAnswer`.
void renderacceptOrDenyTradeOfferLayout(const Stage& stage, int buyer,
                                        const rulebook::struct_city& city, int amount,
                                        std::function<void(bool accepted)> onAnswer);

/// `Tag::ComputerTradeNotice`, for the caller to remove.
void renderTwoVirtualPlayerTradeLayout(const Stage& stage, int buyer,
                                       const rulebook::struct_city& city, int amount);

}  // namespace table
