#pragma once

#include <string>
#include <unordered_map>

#include "server/clock.h"

namespace server {

/// Slows the guessing of room codes. Each address has a stock of wrong guesses that refills slowly,
/// and while it is empty no code from there is looked at, so a right guess tells nothing either.
class GuessLimiter {
public:
    /// An app tries each code three times, and a household shares an address.
    static constexpr int kStock = 60;
    static constexpr Time kRefillOfOne = 2s;

    explicit GuessLimiter(const Clock& clock) : clock_(clock) {}

    bool allows(const std::string& address) const {
        const auto found = fullAgainAt_.find(address);
        return found == fullAgainAt_.end() ||
               found->second - clock_.now() <= (kStock - 1) * kRefillOfOne;
    }

    void countWrongGuess(const std::string& address) {
        Time& moment = fullAgainAt_[address];
        moment = std::max(moment, clock_.now()) + kRefillOfOne;
    }

    void tick() {
        std::erase_if(fullAgainAt_,
                      [now = clock_.now()](const auto& entry) { return entry.second <= now; });
    }

private:
    const Clock& clock_;
    std::unordered_map<std::string, Time> fullAgainAt_;
};

}  // namespace server
