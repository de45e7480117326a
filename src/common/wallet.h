#pragma once

#include <cstdint>

#include "common/storage_wrapper.h"

namespace common {

/// What a seat in a game against the computer or online costs.
inline constexpr int kEntryCost = 50'000;

/// Pays into the coin wallet, or out of it when negative. It stops at 0 and at the largest int.
void addToWallet(StorageWrapper& storage, std::int64_t coins);

/// Whether the wallet holds the price of a seat in a game against the computer or online.
bool canPayEntry(const StorageWrapper& storage);
/// Charges that price. A player who cannot pay plays for free, and the result is false.
bool chargeEntry(StorageWrapper& storage);
/// The winner gets an entry for each seat, whether or not everyone paid theirs.
void awardPot(StorageWrapper& storage, int seats);

}  // namespace common
