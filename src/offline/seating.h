#pragma once

#include "common/saved_games.h"

namespace offline {

/// The seat of the person who holds the device in a game against the computer.
constexpr int kOwnSeat = 0;

/// Who plays which seat.
struct Seating {
    common::SavedGameMode mode;

    bool hasVirtualPlayer() const { return mode == common::SavedGameMode::VsComputer; }
    bool isComputer(int seat) const { return hasVirtualPlayer() && seat != kOwnSeat; }
};

}  // namespace offline
