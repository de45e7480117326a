#pragma once

#include "menu/home_view.h"

namespace menu {

/// Coins from outside the games: the notification's bonus and the rewards of the ads plugin.
class FreeCoins : public platform::AdsListener {
public:
    FreeCoins(Stage stage, HomeView& home) : stage_(stage), home_(home) {}

    /// Pays the bonus if the app was opened through its notification and it is still unpaid.
    void addfreeChips();

    void reward(const std::string& name, const std::string& currency, double amount) override;

private:
    void animateCoinOnSpin();
    void mainLayoutTouchManage(engine::Seconds duration);
    void UpdateCoinAfterAd(double amount);
    void pay(std::int64_t coins);

    Stage stage_;
    HomeView& home_;
};

}  // namespace menu
