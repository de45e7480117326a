#pragma once

#include <array>

#include "rulebook/portfolio.h"
#include "table/view/stage.h"

namespace table {

/// A grey button can still be touched, so that it can say why nothing can be done.
enum class DealButton { Lit, Grey, Locked };
/// In the order of `rulebook::Deal`.
using DealButtons = std::array<DealButton, 5>;

/// Build, Sell, Mortgage, Redeem and Trade. The bar starts with all five locked.
class BottomBar {
public:
    explicit BottomBar(const Stage& stage);

    /// The bar removes the Done bar before it calls it.
    void onDeal(std::function<void(rulebook::Deal)> callback);

    void renderbottomLastLayout(const DealButtons& buttons);
    /// Locks all five.
    void bottomLayoutvisiblity();

    /// Points at the deal's button until `Tag::DebtArrow` is removed. There is never more than
    /// one arrow.
    void ArrowAnimation(int seat, rulebook::Deal deal);

private:
    const Stage& stage_;
    std::function<void(rulebook::Deal)> onDeal_;
};

enum class TurnEnd { Done, GiveUp };

/// Replaces any Done bar. It removes itself and the debt arrow before it calls `onPressed`.
void renderDoneLayout(const Stage& stage, TurnEnd kind, Callback onPressed);

}  // namespace table
