/*
 * Time stands still until advance() moves it, and date() follows in whole seconds: 1500ms gives
 * kStart + 1.
 */
#pragma once

#include "server/clock.h"

namespace server {

class ManualClock final : public Clock {
public:
    /// Noon.
    static constexpr std::time_t kStart = 1'800'014'400;

    Time now() const override { return now_; }
    std::time_t date() const override { return kStart + now_ / 1s; }
    void advance(Time span) { now_ += span; }

private:
    Time now_{};
};

}  // namespace server
