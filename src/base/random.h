#pragma once

#include <cstdint>

namespace base {

/// A source of chance. Everything that draws is handed one, so that a test can script it.
class Random {
public:
    virtual ~Random() = default;

    /// Uniform, both bounds included; the bounds may come in either order.
    virtual int between(int low, int high) = 0;

    /// Uniform in [low, high).
    float real(float low, float high) {
        constexpr int kSteps = 1 << 16;
        return low + (high - low) * static_cast<float>(between(0, kSteps - 1)) / kSteps;
    }
};

/// SplitMix64: a seed gives the same draws with every compiler. Not for secrets.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    int between(int low, int high) override;

private:
    std::uint64_t state_;
};

/// Unpredictable bits from the operating system, fit for seeds and secrets.
std::uint64_t entropy();

}  // namespace base
