/*
 * Keeps the coin balance under key::kWallet. Entry fees and pots both go through addToWallet,
 * which holds the balance within range.
 */
#include "common/wallet.h"

#include <algorithm>
#include <limits>

namespace common {

void addToWallet(StorageWrapper& storage, std::int64_t coins) {
    constexpr std::int64_t kMost = std::numeric_limits<int>::max();
    // Clamping `coins` first keeps the 64-bit sum from overflowing. Taking 50,000 from 30,000
    // gives -20,000, which is stored as 0.
    const std::int64_t total =
        storage.getIntegerForKey(key::kWallet) + std::clamp(coins, -kMost, kMost);
    storage.setIntegerForKey(key::kWallet,
                             static_cast<int>(std::clamp<std::int64_t>(total, 0, kMost)));
}

bool canPayEntry(const StorageWrapper& storage) {
    return storage.getIntegerForKey(key::kWallet) >= kEntryCost;
}

bool chargeEntry(StorageWrapper& storage) {
    if (!canPayEntry(storage)) return false;
    addToWallet(storage, -kEntryCost);
    return true;
}

void awardPot(StorageWrapper& storage, int seats) {
    // Widened before multiplying, so a large seat count cannot overflow int.
    addToWallet(storage, std::int64_t{kEntryCost} * seats);
}

}  // namespace common
