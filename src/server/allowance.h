#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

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

/// At most so many uses from each address within any span of the given length: unlike a stock
/// that refills, it never lets a burst follow a burst.
class Quota {
public:
    Quota(const Clock& clock, int uses, Time span) : clock_(clock), uses_(uses), span_(span) {}

    bool allows(const std::string& address) {
        const auto found = usedAt_.find(address);
        return found == usedAt_.end() || std::ssize(recent(found->second)) < uses_;
    }

    void use(const std::string& address) { recent(usedAt_[address]).push_back(clock_.now()); }

    void tick() {
        for (auto entry = usedAt_.begin(); entry != usedAt_.end();) {
            entry = recent(entry->second).empty() ? usedAt_.erase(entry) : std::next(entry);
        }
    }

private:
    /// The moments of the uses within the span, the oldest first.
    std::vector<Time>& recent(std::vector<Time>& moments) const {
        const Time start = clock_.now() - span_;
        moments.erase(moments.begin(), std::ranges::upper_bound(moments, start));
        return moments;
    }

    const Clock& clock_;
    int uses_;
    Time span_;
    std::unordered_map<std::string, std::vector<Time>> usedAt_;
};

}  // namespace server
