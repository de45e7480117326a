#pragma once

#include <algorithm>
#include <string>
#include <unordered_map>

#include "server/clock.h"

namespace server {

/// How often each address may do something that is cheap to ask for and dear to grant. An address
/// has a stock that refills slowly, and while it is empty the thing is not even looked at, so that
/// its outcome tells nothing either.
class Allowance {
public:
    Allowance(const Clock& clock, int stock, Time refillOfOne)
        : clock_(clock), stock_(stock), refillOfOne_(refillOfOne) {}

    bool allows(const std::string& address) const {
        const auto found = fullAgainAt_.find(address);
        return found == fullAgainAt_.end() ||
               found->second - clock_.now() <= (stock_ - 1) * refillOfOne_;
    }

    void use(const std::string& address) {
        Time& moment = fullAgainAt_[address];
        moment = std::max(moment, clock_.now()) + refillOfOne_;
    }

    void tick() {
        std::erase_if(fullAgainAt_,
                      [now = clock_.now()](const auto& entry) { return entry.second <= now; });
    }

private:
    const Clock& clock_;
    int stock_;
    Time refillOfOne_;
    std::unordered_map<std::string, Time> fullAgainAt_;
};

}  // namespace server
