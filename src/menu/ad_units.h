/*
 * Names the ad units that the menu scene caches when it starts.
 */
#pragma once

namespace menu {

inline constexpr const char* kMenuBanner = "velkor_menu_scene_banner";
inline constexpr const char* kQuitBanner = "velkor_game_quit_banner";
inline constexpr const char* kRewardedVideo = "Reward_Get_Coin";

}  // namespace menu
