#pragma once

#include <chrono>

namespace engine {

using Seconds = std::chrono::duration<double>;

inline constexpr Seconds kFrameInterval{1.0 / 60};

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
