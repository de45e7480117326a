/*
 * Builds the bar of five deal buttons, the separate bar that ends a turn and the arrow that points
 * at a deal. The scene owns them all and they are found again by tag, so each render first removes
 * what carries its tag and then builds anew. `BottomBar` itself keeps only the stage and the deal
 * callback. Pressing a deal takes the turn-end bar away, and it stays away until someone calls
 * `renderDoneLayout` again.
 */
#include "table/view/turn_bars.h"

#include "common/utilities.h"
#include "table/view/style.h"

namespace table {
namespace {

using namespace std::chrono_literals;
using engine::Size;
using engine::Vec2;
using rulebook::Deal;
namespace Utilities = common::Utilities;

struct DealLook {
    Deal deal;
    Tag tag;
    const char* lit;
    const char* grey;
    const char* titleKey;
    /// In buttons from the middle of the bar.
    Vec2 slot;
};

// The rows must stand in the order of `Deal`, because `ArrowAnimation` uses the deal's number as
// an index. The slots make an upper row of three and a lower row of two, centred beneath it.
constexpr std::array<DealLook, 5> kDeals{{
    {Deal::Build, Tag::Build, "Build.png", "BUILD_Gray.png", "build_lbl", {-1, 0.5f}},
    {Deal::Sell, Tag::Sell, "SELL.png", "SELL_Gray.png", "sell_lbl", {0, 0.5f}},
    {Deal::Mortgage, Tag::Mortgage, "Mortgage.png", "Mortgage_Gray.png", "mortgage_lbl", {1, 0.5f}},
    {Deal::Redeem, Tag::Redeem, "Reedem.png", "REDEEM_Gray.png", "redeem_lbl", {-0.5f, -0.5f}},
    {Deal::Trade, Tag::Trade, "Trade.png", "Trade_Gray.png", "trade_lbl", {0.5f, -0.5f}},
}};

constexpr Size kButtonSize{84, 56};
constexpr float kButtonGap = 6;
constexpr Vec2 kTitleOffset{0, -15};
constexpr Size kDoneBox{204, 54};
constexpr Size kArrowBox{34, 40};

engine::Button& addButtonWithTitleAndDescription(const Stage& stage, engine::Node& bar,
                                                 const DealLook& look, Callback onClick) {
    // A slot step is 90 across and 62 up. Build at {-1, 0.5} lands 90 left of the middle and 31
    // above it; Redeem at {-0.5, -0.5} lands 45 left and 31 below.
    const Vec2 offset{look.slot.x * (kButtonSize.width + kButtonGap),
                      look.slot.y * (kButtonSize.height + kButtonGap)};
    // Each button starts with its grey picture; `renderbottomLastLayout` swaps in the lit one
    // where it is due.
    auto& button =
        Utilities::addButton(bar, {look.grey, stage.text(look.titleKey), {.size = 12.5f}},
                             bar.size().center() + offset, look.tag, std::move(onClick));
    button.setSize(kButtonSize);
    button.setTitleOffset(kTitleOffset);
    return button;
}

/// The words stand to the right of the picture's glyph.
void addTurnEndWords(const Stage& stage, engine::Button& button, TurnEnd kind) {
    const auto addLine = [&](const char* key, float size, float y, Tag tag) {
        // Centred at 60% of the width and 70% wide, the box runs from 25% to 95% of the button.
        Utilities::addtitleLabel(button, stage.text(key), {.size = size}, button.size().at(0.6f, y),
                                 {button.size().width * 0.7f, size * 1.45f})
            .setTag(tag);
    };
    // Done has a single line near the middle; giving up needs two, at 70% and 34% of the height.
    if (kind == TurnEnd::Done) return addLine("done_lbl", 22, 0.54f, Tag::DoneTitle);
    addLine("giveup_lbl", 17, 0.7f, Tag::DoneTitle);
    addLine("declarebankrupt_lbl", 12, 0.34f, Tag::DoneSubtitle);
}

}  // namespace

BottomBar::BottomBar(const Stage& stage) : stage_(stage) {
    bottomLayoutvisiblity();
}

void BottomBar::onDeal(std::function<void(Deal)> callback) {
    onDeal_ = std::move(callback);
}

void BottomBar::renderbottomLastLayout(const DealButtons& buttons) {
    stage_.removeLayout(Tag::BottomBar);
    auto& bar = addPlate(stage_.scene(), place::kBottomBar, engine::kClear);
    bar.setTag(Tag::BottomBar);
    bar.setZOrder(z::kBars);

    for (const DealLook& look : kDeals) {
        // The callback is looked up when the button is pressed, so `onDeal` may be called before
        // or after the bar is rendered. The capture of `this` means that the `BottomBar` must
        // outlive the buttons and not move.
        const Callback choose = [this, deal = look.deal] {
            // This goes first, so that a Done bar which the callback renders is not removed again.
            stage_.removeLayout(Tag::DoneBar);
            if (onDeal_) onDeal_(deal);
        };
        // These two get the bare callback, the other three the one wrapped by `clicking`.
        const bool silent = look.deal == Deal::Build || look.deal == Deal::Sell;
        auto& button = addButtonWithTitleAndDescription(stage_, bar, look,
                                                        silent ? choose : stage_.clicking(choose));
        const DealButton state = buttons.at(static_cast<std::size_t>(look.deal));
        // Grey and Locked look the same; they differ only in whether a touch gets through.
        if (state == DealButton::Lit) button.setPicture(look.lit);
        button.setTouchEnabled(state != DealButton::Locked);
    }
}

void BottomBar::bottomLayoutvisiblity() {
    DealButtons locked;
    locked.fill(DealButton::Locked);
    renderbottomLastLayout(locked);
}

void BottomBar::ArrowAnimation(int seat, Deal deal) {
    // Comes before the checks, so a call without a bar or with a number that is no seat still
    // clears the old arrow.
    stage_.removeLayout(Tag::DebtArrow);
    const engine::Node* bar = stage_.find(Tag::BottomBar);
    if (!bar || !stage_.isSeat(seat)) return;

    const DealLook& look = kDeals.at(static_cast<std::size_t>(deal));
    // The button's position is relative to the bar while the arrow stands in the scene, hence the
    // sum. The arrow's centre is 28 + 20 + 8 = 56 above the button's.
    const Vec2 top = bar->position() + bar->child(look.tag)->position() +
                     Vec2{0, kButtonSize.height / 2 + kArrowBox.height / 2 + 8};
    auto& arrow = addPicture(stage_.scene(), "down_arrow1.png", top, kArrowBox, z::kDice);
    arrow.setTag(Tag::DebtArrow);
    const int colour = stage_.seat(seat).colour;
    // The reference to the arrow holds because the action runs on the arrow itself and ends with
    // it.
    const auto paint = [&arrow](engine::Color tint) {
        return [&arrow, tint] { arrow.setTint(tint); };
    };
    arrow.setTint(brightColour(colour));
    // One round takes 1.2 seconds: half a second down by 10, half a second back, then a short
    // rest. The tint is dark for the last tenth only.
    arrow.run(engine::repeatForever(engine::sequence(
        engine::moveTo(0.5s, top - Vec2{0, 10}), engine::moveTo(0.5s, top), engine::wait(0.1s),
        paint(darkColour(colour)), engine::wait(0.1s), paint(brightColour(colour)))));
}

void renderDoneLayout(const Stage& stage, TurnEnd kind, Callback onPressed) {
    stage.removeLayout(Tag::DoneBar);
    auto& layer = stage.scene().add<engine::Layout>(engine::kVisibleSize);
    layer.setTag(Tag::DoneBar);
    layer.setZOrder(z::kBars);
    // The corner lies half a box, 102 by 27, from `kTurnButton`, which puts the panel's middle
    // exactly on it.
    auto& panel =
        addPlate(layer, {place::kTurnButton - kDoneBox.center(), kDoneBox}, engine::kClear);
    panel.setTag(Tag::DonePanel);

    const bool done = kind == TurnEnd::Done;
    // The handler refers to the stage, which must outlive the bar. Both removals come before
    // `onPressed`, so a bar or an arrow that it puts up for the next step survives.
    auto& button = Utilities::addButton(panel, {.picture = done ? "done-large1.png" : "giveUp.png"},
                                        kDoneBox.center(), Tag::DoneButton,
                                        stage.clicking([&stage, onPressed = std::move(onPressed)] {
                                            stage.removeLayout(Tag::DoneBar);
                                            stage.removeLayout(Tag::DebtArrow);
                                            onPressed();
                                        }));
    button.fitInto(kDoneBox);
    button.setName(done ? "Done" : "GIVE UP");
    addTurnEndWords(stage, button, kind);
}

}  // namespace table
