#pragma once

#include "common/context.h"

/// What the online scene tells the ads and analytics plugins.
namespace online::adverts {

inline constexpr const char* kBanner = "velkor_online_game_banner";
inline constexpr const char* kQuitBanner = "velkor_online_game_quit_banner";
inline constexpr const char* kInterstitial = "velkor_online_gameOver_interstitial";

void prepare(platform::Ads& ads);
void reportBoard(platform::Analytics& analytics, int board);

}  // namespace online::adverts
