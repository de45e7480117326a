/*
 * Holds the offline game's ad ids; the auctioneer shows the game-start one when an auction has
 * ended.
 */
#pragma once

namespace offline {

constexpr const char* kSceneBanner = "velkor_game_scene_banner";
constexpr const char* kQuitBanner = "velkor_game_quit_banner";
constexpr const char* kGameStartInterstitial = "velkor_gamestart_interstitial";
constexpr const char* kGameOverInterstitial = "velkor_gameover_interstitial";

}  // namespace offline
