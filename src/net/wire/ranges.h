#pragma once

#include "net/wire/move.h"

/// The range checks that the decoders of this folder share.
namespace wire {

constexpr int kHotel = 4;
/// A steered roll splits a total of up to 13 in any way, so a face can be above 6.
constexpr int kHighestFace = 12;

constexpr bool within(int value, int low, int high) {
    return value >= low && value <= high;
}

constexpr bool isSquare(int value) {
    return within(value, 0, kSquareCount - 1);
}

constexpr bool isMoney(int value) {
    return within(value, -kMoneyLimit, kMoneyLimit);
}

constexpr bool isPrice(int value) {
    return within(value, 0, kMoneyLimit);
}

constexpr bool areFaces(int die1, int die2, int lowest) {
    return within(die1, lowest, kHighestFace) && within(die2, lowest, kHighestFace);
}

}  // namespace wire
