/*
 * Starts the ads plugin and has the three units cached up front, and reports the chosen board to
 * analytics, where an index outside the name table is silently ignored.
 */
#include "online/lobby/adverts.h"

#include <array>

namespace online::adverts {

void prepare(platform::Ads& ads) {
    ads.start();
    for (const char* unit : {kBanner, kQuitBanner, kInterstitial}) ads.cache(unit);
}

void reportBoard(platform::Analytics& analytics, int board) {
    constexpr std::array kNames{"World", "India", "Europe", "USA", "Indonesia", "Australia"};
    if (board < 0 || board >= std::ssize(kNames)) return;
    analytics.setUserProperty("board_name", kNames[board]);
    analytics.logEvent(kNames[board], {{"board_name", kNames[board]}});
}

}  // namespace online::adverts
