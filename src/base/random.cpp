/*
 * Draws seeded integers from a 64-bit state and gathers entropy from the system's random device.
 */
#include "base/random.h"

#include <random>
#include <utility>

namespace base {

int SeededRandom::between(int low, int high) {
    if (high < low) std::swap(low, high);
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    bits ^= bits >> 31;
    // Widened before subtracting, because the full range of int spans 2^32 values. For 3 and -2
    // the span is 6, giving -2 to 3.
    const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(bits % span));
}

std::uint64_t entropy() {
    thread_local std::random_device device("/dev/urandom");
    const std::uint64_t high = device();
    return high << 32 | device();
}

}  // namespace base
