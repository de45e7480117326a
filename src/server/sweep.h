#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <list>
#include <unordered_map>

#include "server/clock.h"

namespace server {

/// Goes round a table a slice at a time, each entry once a period. Looking at thousands of rooms
/// in one go would hold up every move that arrives meanwhile.
///
/// The round takes the entries in the order in which they were added, not in that of their keys'
/// hashes, so that under the same clock an entry is looked at at the same times in every run, for
/// an id that is random as well.
template <class Entry>
class Sweep {
public:
    Sweep(const Clock& clock, Time period) : clock_(clock), period_(period), last_(clock.now()) {}

    /// The entry must stay where it is until it is removed.
    void add(Entry& entry) {
        if (!places_.contains(&entry)) places_.emplace(&entry, round_.insert(next_, &entry));
    }

    void remove(Entry& entry) {
        const auto place = places_.find(&entry);
        if (place == places_.end()) return;
        if (next_ == place->second) ++next_;
        round_.erase(place->second);
        places_.erase(place);
    }

    /// Visits the share of the entries that has come due. `visit` must not add or remove any.
    template <class Visit>
    void advance(Visit visit) {
        const Time now = clock_.now();
        const Time elapsed = std::clamp(now - last_, Time{}, period_);
        last_ = now;
        // A share too small for one entry is carried over, so that every entry comes round
        // within a period however often this is called.
        owed_ += static_cast<std::int64_t>(round_.size()) * elapsed.count();
        const auto due = std::min<std::int64_t>(owed_ / period_.count(), std::ssize(round_));
        owed_ = due == std::ssize(round_) ? 0 : owed_ % period_.count();

        for (std::int64_t step = 0; step < due; ++step) {
            if (next_ == round_.end()) next_ = round_.begin();
            visit(**next_++);
        }
    }

private:
    using Round = std::list<Entry*>;

    const Clock& clock_;
    Time period_;
    Time last_;
    std::int64_t owed_ = 0;
    Round round_;
    /// The next to visit; new entries join just before it, at the end of the round.
    typename Round::iterator next_ = round_.end();
    std::unordered_map<const Entry*, typename Round::iterator> places_;
};

}  // namespace server
