/*
 * Shows two dice as buttons, with a hand that points at them while they can be touched. setState
 * puts both dice and the hand into one of the waiting, resting or hidden states, restarting their
 * movements. A roll hides the buttons, sets their new faces at once and lets temporary pictures
 * tumble in their place; stopRolling removes those and brings the buttons back. Every change of
 * state first goes through stopRolling, so a tumble cannot outlast it.
 */
#include "table/view/dice_view.h"

#include <fmt/core.h>

#include "common/utilities.h"
#include "table/view/style.h"

namespace table {
namespace {

using namespace std::chrono_literals;

constexpr engine::Size kDieBox{50, 50};
constexpr float kDieOffset = 31;
constexpr engine::Size kHandBox{48, 36};
constexpr engine::Vec2 kHandSpot{place::kTurnButton.x + 92, place::kTurnButton.y - 4};
// Faces above this, like those below 1, leave the picture alone.
constexpr int kHighestFace = 12;

/// A slow swell that invites the tap.
engine::Action beckon() {
    return engine::repeatForever(engine::sequence(engine::scaleTo(0.45s, 1.1f, engine::Ease::InOut),
                                                  engine::scaleTo(0.45s, 1, engine::Ease::InOut)));
}

engine::Action poke() {
    return engine::repeatForever(engine::sequence(
        engine::moveTo(0.45s, kHandSpot - engine::Vec2{10, 0}, engine::Ease::InOut),
        engine::moveTo(0.45s, kHandSpot, engine::Ease::InOut)));
}

}  // namespace

DiceView::DiceView(const Stage& stage) : stage_(stage) {
    float offset = -kDieOffset;
    for (engine::Button*& die : diceButtons_) {
        die = &common::Utilities::addButton(
            stage.scene(), {.picture = "dice6.png"}, place::kTurnButton + engine::Vec2{offset, 0},
            Tag::Die, [] {}, z::kDice);
        die->fitInto(kDieBox);
        // Puts the first die 31 to the left of the spot and the second 31 to the right.
        offset = -offset;
    }
    hand_ = &addPicture(stage.scene(), "pointingHand.png", kHandSpot, kHandBox, z::kDice);
    setState(true, false);
}

void DiceView::onRoll(Callback callback) {
    const auto diceClicked = [this, callback = std::move(callback)] {
        // Comes before the callback, so one tap cannot be followed by a second on either die. It
        // also hides the dice until a later call shows them.
        setDiceTouchEnableFalse();
        callback();
    };
    for (engine::Button* die : diceButtons_) die->onClick(diceClicked);
}

void DiceView::setDiceTouchEnableTrue() {
    // Must come first: ending a tumble makes the dice untouchable, which the next line then
    // overrides.
    stopRolling();
    setState(true, true);
}

void DiceView::setDiceTouchEnableFalse() {
    stopRolling();
    setState(false, false);
}

void DiceView::setDiceColor(int seat) {
    if (!stage_.isSeat(seat)) return;
    const engine::Color colour = paler(brightColour(stage_.seat(seat).colour), 0.2f);
    for (engine::Button* die : diceButtons_) die->setTint(colour);
}

void DiceView::animateDice(int face1, int face2) {
    setDiceTouchEnableFalse();
    loadDiceTexture(face1, face2);
    stage_.playSoundOnce("diceSound.mp3");

    for (const engine::Button* die : diceButtons_) {
        auto& rolling =
            addPicture(stage_.scene(), "1.png", die->position(), kDieBox * 1.1f, z::kDice);
        rolling.setTint(die->tint());
        rolling.setTag(Tag::RollingDie);
        rolling.run(engine::jumpTo(0.4s, die->position(), 18, 2));
        // Two rounds of four pictures at 0.05 s take 0.4 s, as long as the jump that runs beside
        // them.
        rolling.run(engine::sequence(
            engine::repeat(engine::animate({"1.png", "2.png", "3.png", "4.png"}, 0.05s), 2),
            [this] { stopRolling(); }));
    }
}

void DiceView::stopRolling() {
    // Without a tumble nothing may change, or dice waiting for a tap would become untouchable.
    // Both pictures share the tag, so the loop runs until none is left.
    if (!stage_.isShown(Tag::RollingDie)) return;
    while (stage_.isShown(Tag::RollingDie)) stage_.removeLayout(Tag::RollingDie);
    setState(true, false);
}

void DiceView::setState(bool visible, bool touchable) {
    for (engine::Button* die : diceButtons_) {
        die->setVisible(visible);
        die->setTouchEnabled(touchable);
        // The swell may be cut off at any size, so the scale is reset, and stopping it first keeps
        // two from running together.
        die->stopAllActions();
        die->setScale(1);
        if (touchable) die->run(beckon());
    }
    hand_->setVisible(touchable);
    hand_->stopAllActions();
    if (touchable) hand_->run(poke());
}

void DiceView::loadDiceTexture(int face1, int face2) {
    const auto turnUp = [](engine::Button& die, int face) {
        if (face >= 1 && face <= kHighestFace) die.setPicture(fmt::format("dice{}.png", face));
    };
    turnUp(*diceButtons_[0], face1);
    turnUp(*diceButtons_[1], face2);
}

}  // namespace table
