#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>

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
    Time fullAgainAt() const { return fullAgainAt_; }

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

    void use(const std::string& address) {
        Stock& stock = stocks_[address];
        stock.use(clock_.now(), refillOfOne_);
        fillings_.emplace_back(stock.fullAgainAt(), address);
    }

    /// Forgets the stocks that are full again. It looks only at those that were to be full by now
    /// when last used: a crowd of logins costs no move any waiting afterwards.
    void tick() {
        const Time now = clock_.now();
        // A stock used after others may fill before them, and waits its turn to be forgotten: at
        // most as long as a whole stock takes to refill, while the stock itself says what it
        // allows.
        while (!fillings_.empty() && fillings_.front().first <= now) {
            const auto found = stocks_.find(fillings_.front().second);
            if (found != stocks_.end() && found->second.isFull(now)) stocks_.erase(found);
            fillings_.pop_front();
        }
    }

private:
    const Clock& clock_;
    int stock_;
    Time refillOfOne_;
    std::unordered_map<std::string, Stock> stocks_;
    /// When each use would have left its stock full, in the order of the uses.
    std::deque<std::pair<Time, std::string>> fillings_;
};

/// At most so many uses from each address within any span of the given length: unlike a stock
/// that refills, it never lets a burst follow a burst.
class Quota {
public:
    Quota(const Clock& clock, int uses, Time span) : clock_(clock), uses_(uses), span_(span) {}

    bool allows(const std::string& address) const {
        const auto found = usedAt_.find(address);
        if (found == usedAt_.end()) return true;
        const std::deque<Time>& moments = found->second;
        const auto recent = moments.end() - std::ranges::upper_bound(moments, clock_.now() - span_);
        return recent < uses_;
    }

    void use(const std::string& address) {
        auto& entry = *usedAt_.try_emplace(address).first;
        entry.second.push_back(clock_.now());
        order_.push_back(&entry);
    }

    /// Forgets the uses that have left the span. It looks at those alone, however many addresses
    /// there are, so that a crowd that came in the last hour costs no move any waiting.
    void tick() {
        const Time start = clock_.now() - span_;
        // An address's uses are in the order of all of them, so the oldest of all is its first.
        while (!order_.empty() && order_.front()->second.front() <= start) {
            Entry& entry = *order_.front();
            order_.pop_front();
            entry.second.pop_front();
            if (entry.second.empty()) usedAt_.erase(usedAt_.find(entry.first));
        }
    }

private:
    using Uses = std::unordered_map<std::string, std::deque<Time>>;
    using Entry = Uses::value_type;

    const Clock& clock_;
    int uses_;
    Time span_;
    /// The moments of each address's uses within the span, the oldest first.
    Uses usedAt_;
    /// Every use within the span, the oldest first.
    std::deque<Entry*> order_;
};

}  // namespace server
