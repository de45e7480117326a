/*
 * Breaks the clock's current time down into local calendar fields, in the time zone of the
 * process.
 */
#include "engine/clock.h"

#include <ctime>

namespace engine {
namespace {

std::tm localTime(const Clock& clock) {
    const std::time_t now = std::chrono::system_clock::to_time_t(clock.now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

int Clock::secondsSinceMidnight() const {
    const std::tm local = localTime(*this);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

int Clock::year() const {
    // The field counts from 1900, so 100 stands for 2000.
    return localTime(*this).tm_year + 1900;
}

}  // namespace engine
