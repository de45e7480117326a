#pragma once

#include <chrono>

namespace engine {

using Seconds = std::chrono::duration<double>;

inline constexpr Seconds kFrameInterval{1.0 / 60};

/// Sixty frames of 1/60 s must make a second, whatever rounding did to their sum.
constexpr bool hasReached(Seconds elapsed, Seconds duration) {
    return elapsed + Seconds(1e-9) >= duration;
}

/// The calendar time, handed in so that a test can move it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point now() const {
        return std::chrono::system_clock::now();
    }

    /// Local time of day.
    int secondsSinceMidnight() const;
    int year() const;
};

}  // namespace engine
