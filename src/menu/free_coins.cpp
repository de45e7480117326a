/*
 * Pays coins into the stored wallet and shows them on the home screen. A notification bonus is
 * paid at once and announced in an alert, while an ad reward is paid by a timed sequence on the
 * scene that first sends a shower of coins to the counter. Both end in `pay`, which writes the
 * wallet before it refreshes the counter, because the counter takes its number from the store.
 */
#include "menu/free_coins.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/breadcrumb.h"
#include "common/wallet.h"

namespace menu {

using namespace std::chrono_literals;

namespace {

constexpr int kShowerCoins = 20;
constexpr engine::Seconds kCoinSwell = 0.5s;

// The coins start together and are spread out by the length of their flights: coin 1 takes 0.09 s,
// coin 10 takes 0.9 s and coin 19 takes 1.52 s.
engine::Seconds flightTime(int coin) {
    return coin * (coin <= 10 ? 0.09s : 0.08s);
}

}  // namespace

void FreeCoins::addfreeChips() {
    base::breadcrumb("InitialScene/addfreeChips");
    const int bonus = stage_.storage.getIntegerForKey(key::kNotificationBonus);
    if (!stage_.context.device.openThroughNotification() || bonus <= 0) return;

    // Cleared before paying, so a second call finds 0 and pays nothing.
    stage_.storage.setIntegerForKey(key::kNotificationBonus, 0);
    pay(bonus);
    stage_.renderAlertView(kGoodNewsTitle,
                           fmt::format("Congratulation! \n You won {} chips.", bonus));
}

void FreeCoins::reward(const std::string& /*name*/, const std::string& /*currency*/,
                       double amount) {
    // The payment comes 1.8 s after the call, about when the last coin lands (0.3 s + 1.52 s). It
    // is made even if there was no path to animate.
    stage_.scene.run(engine::sequence(
        engine::wait(0.3s), [this] { animateCoinOnSpin(); }, engine::wait(1.5s),
        [this, amount] { UpdateCoinAfterAd(amount); }));
}

void FreeCoins::animateCoinOnSpin() {
    const auto path = home_.coinPath();
    if (!path) return;

    auto& context = stage_.context;
    // The last flight plus its swelling: 1.52 s + 0.5 s = 2.02 s.
    mainLayoutTouchManage(flightTime(kShowerCoins - 1) + kCoinSwell);
    for (int index = 0; index < kShowerCoins; ++index) {
        const Vec2 scatter{context.random.real(-15, 15), context.random.real(-10, 10)};
        auto& coin = addPicture(stage_.scene, "coin1.png", path->from + scatter, {26, 26});
        coin.setTag(Tag::ShowerCoin);
        coin.setZOrder(layer::kCoins);
        coin.run(engine::sequence(
            engine::moveTo(flightTime(index), path->to), engine::scaleTo(kCoinSwell, 1.4f),
            [&context] { context.playSoundOnce("collect_coin.mp3"); }, engine::removeSelf()));
    }
}

void FreeCoins::mainLayoutTouchManage(engine::Seconds duration) {
    auto& blocker = Utilities::addOverlay(stage_.scene, Tag::TouchBlocker, layer::kDialog);
    blocker.setBackground(palette::kNavy.withAlpha(10));
    blocker.add<engine::Layout>(kVisibleSize).setTag(Tag::TouchBlockerPanel);
    blocker.run(engine::sequence(engine::wait(duration), engine::removeSelf()));
}

void FreeCoins::UpdateCoinAfterAd(double amount) {
    // NaN would pass through the clamp, and casting it to an integer is undefined. Other amounts
    // are rounded down, so 12.9 pays 12.
    if (std::isnan(amount)) return;
    constexpr double kMost = std::numeric_limits<int>::max();
    pay(static_cast<std::int64_t>(std::floor(std::clamp(amount, -kMost, kMost))));
}

void FreeCoins::pay(std::int64_t coins) {
    common::addToWallet(stage_.storage, coins);
    home_.refreshCoinCounter();
}

}  // namespace menu
