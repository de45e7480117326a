#pragma once

#include <chrono>

namespace wire {

/// The countdowns of a turn and of a bid, which every app runs and the server holds the apps to.
/// Each moves one step a tick.
inline constexpr std::chrono::milliseconds kCountdownTick{300};
/// From the start of a turn until the app whose turn it is ends it: a minute and four ticks.
inline constexpr int kTurnTicks = 204;
/// From the start of a bidder's turn until it drops out of the auction.
inline constexpr int kBidTicks = 53;

}  // namespace wire
