#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/clock.h"

namespace server {

/// Uses that come back one at a time: `size` at once, then one for each `refillOfOne`. It holds
/// only the moment when it is full again.
class Stock {
public:
    bool allows(Time now, int size, Time refillOfOne) const {
        return fullAgainAt_ - now <= (size - 1) * refillOfOne;
    }
    void use(Time now, Time refillOfOne) {
        fullAgainAt_ = std::max(fullAgainAt_, now) + refillOfOne;
    }
    bool isFull(Time now) const { return fullAgainAt_ <= now; }

private:
    Time fullAgainAt_{};
};

/// How often each address may do something that is cheap to ask for and dear to grant. An address
/// has a stock that refills slowly, and while it is empty the thing is not even looked at, so that
/// its outcome tells nothing either.
class Allowance {
public:
    Allowance(const Clock& clock, int stock, Time refillOfOne)
        : clock_(clock), stock_(stock), refillOfOne_(refillOfOne) {}

    bool allows(const std::string& address) const {
        const auto found = stocks_.find(address);
        return found == stocks_.end() || found->second.allows(clock_.now(), stock_, refillOfOne_);
    }

    void use(const std::string& address) { stocks_[address].use(clock_.now(), refillOfOne_); }

    void tick() {
        std::erase_if(stocks_,
                      [now = clock_.now()](const auto& entry) { return entry.second.isFull(now); });
    }

private:
    const Clock& clock_;
    int stock_;
    Time refillOfOne_;
    std::unordered_map<std::string, Stock> stocks_;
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
