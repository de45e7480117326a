#include "table/view/money_effects.h"

#include <array>

#include "common/utilities.h"
#include "table/view/style.h"

namespace table {
namespace {

using namespace std::chrono_literals;
using engine::Seconds;
using engine::Size;
using engine::Vec2;

struct Flight {
    /// Three coins, the small pile and the big pile.
    std::array<int, 5> tags;
    Seconds move;
    std::array<Seconds, 5> waits;
};

constexpr std::array<Seconds, 5> kBankWaits{0.5s, 0.3s, 0.3s, 0.1s, 0.1s};
constexpr Flight kFromBank{{201847, 201848, 201849, 201850, 201851}, 0.5s, kBankWaits};
constexpr Flight kToBank{{201853, 201854, 201856, 201857, 201858}, 0.5s, kBankWaits};
constexpr Flight kRent{
    {201859, 201860, 201861, 201862, 201863}, 0.8s, {0.8s, 0.5s, 0.4s, 0.4s, 0.1s}};

constexpr Size kCoinBox{34, 34};
constexpr Size kPileBox{52, 52};
constexpr float kFloatDistance = 50;
/// What a floating amount grows by while it moves.
constexpr float kFloatScale = 1.5f;
constexpr engine::Color kGain{20, 150, 76};

/// Between the money and the picture of a seat's panel.
Vec2 purseOf(int seat) {
    return place::seatPanel(seat).center() + Vec2{place::sitsLeft(seat) ? 10.f : 78.f, -8};
}

/// A step that sends the coin to `to`, with its sound.
engine::Action moveActionforMoney(const Stage& stage, engine::Node* coin, Vec2 to, Seconds time) {
    return [&stage, coin, to, time] {
        stage.playSoundOnce("move note.mp3");
        coin->run(engine::moveTo(time, to, engine::Ease::InOut));
    };
}

/// A step that puts the two arrived coins together as the pile.
engine::Action spriteVisiblity(engine::Node* first, engine::Node* second, engine::Node* pile) {
    return [=] {
        first->removeFromParent();
        second->removeFromParent();
        pile->setVisible(true);
    };
}

/// The last step, which fades the big pile out: it goes last, and `clear` removes all five.
engine::Action spriteFadein() {
    return engine::sequence(engine::fadeOut(1.0s), engine::removeSelf());
}

void fly(const Stage& stage, const Flight& flight, Vec2 from, Vec2 to) {
    std::array<engine::Node*, 5> nodes{};
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const bool coin = index < 3;
        const char* picture = coin         ? "Moneyicon.png"
                              : index == 3 ? "Moneyicon1.png"
                                           : "Moneyicon2.png";
        nodes[index] = &addPicture(stage.scene(), picture, coin ? from : to,
                                   coin ? kCoinBox : kPileBox, z::kCoins);
        nodes[index]->setTag(flight.tags[index]);
        nodes[index]->setVisible(coin);
    }
    // The big pile conducts.
    engine::Node* smallPile = nodes[3];
    engine::Node* bigPile = nodes[4];
    const auto launch = [&](engine::Node* coin) {
        return moveActionforMoney(stage, coin, to, flight.move);
    };
    const auto pause = [&](int index) { return engine::wait(flight.waits[index]); };
    bigPile->run(engine::sequence(
        launch(nodes[0]), pause(0), launch(nodes[1]), pause(1),
        spriteVisiblity(nodes[0], nodes[1], smallPile), pause(2), launch(nodes[2]), pause(3),
        spriteVisiblity(smallPile, nodes[2], bigPile), pause(4), spriteFadein()));
}

}  // namespace

void MoneyEffects::MoneyAnimation(int seat) {
    if (stage_.isSeat(seat)) fly(stage_, kFromBank, place::kBank, purseOf(seat));
}

void MoneyEffects::MoneyReveresed(int seat) {
    if (stage_.isSeat(seat)) fly(stage_, kToBank, purseOf(seat), place::kBank);
}

void MoneyEffects::MoneyAnimationOfRent(int payer, int owner) {
    if (!stage_.isSeat(payer) || !stage_.isSeat(owner)) return;
    Flight flight = kRent;
    // Online, rent coins fly as fast as every other coin.
    if (stage_.isOnline()) flight.move = kFromBank.move;
    fly(stage_, flight, purseOf(payer), purseOf(owner));
}

void MoneyEffects::animateScore(int seat, int amount, MoneyFlow flow) {
    if (!stage_.isSeat(seat)) return;
    if (stage_.isOnline()) stage_.playSoundOnce("moneyTransaction.mp3");

    const bool out = flow == MoneyFlow::Out;
    auto& label =
        common::Utilities::addtitleLabel(stage_.scene(), (out ? "-" : "+") + stage_.money(amount),
                                         {.size = 16}, {}, {}, z::kFloating);
    label.setTag(Tag::FloatingAmount);
    // On a pill of its own, it stays legible as it crosses the board.
    const engine::Rect pill = engine::Rect{{}, label.size()}.grown(7, 1);
    addPlate(label, pill, out ? common::palette::kRed : kGain, pill.size.height / 2).setZOrder(-1);
    // It leaves the panel's edge on the board's side and heads into the board, so that it hides
    // neither the seat's name nor its new money, nor the top bar's title.
    const engine::Rect panel = place::seatPanel(seat);
    const float reach = kFloatScale * pill.size.height / 2;
    const bool onTop = place::sitsOnTop(seat);
    label.setPosition(
        {panel.center().x, onTop ? panel.origin.y - reach : panel.farCorner().y + reach});
    const float direction = onTop ? -1 : 1;
    label.run(
        engine::sequence(engine::scaleTo(0.1s, kFloatScale),
                         engine::moveBy(0.9s, {0, kFloatDistance * direction}, engine::Ease::Out),
                         engine::scaleTo(0.1s, 1), engine::removeSelf()));
}

void MoneyEffects::clear() {
    // The floating amounts' tag lies among those of the coins.
    for (int tag = number(Tag::FirstCoin); tag <= number(Tag::LastCoin); ++tag) {
        while (engine::Node* node = stage_.scene().child(tag)) node->removeFromParent();
    }
}

}  // namespace table
