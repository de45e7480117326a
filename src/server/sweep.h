#pragma once

#include <algorithm>
#include <cstddef>

#include "server/clock.h"

namespace server {

/// Goes round a hash table a slice at a time. Looking at thousands of rooms in one go would hold
/// up every move that arrives meanwhile.
class Sweep {
public:
    Sweep(const Clock& clock, Time period) : clock_(clock), period_(period), last_(clock.now()) {}

    /// Visits the share of the entries that has come due. `visit` must not add or erase any.
    template <class Table, class Visit>
    void advance(Table& table, Visit visit) {
        const Time now = clock_.now();
        const std::size_t buckets = table.bucket_count();
        const std::size_t due = buckets * std::min(now - last_, period_).count() / period_.count();
        if (due > 0) last_ = now;

        for (std::size_t step = 0; step < due; ++step) {
            bucket_ = (bucket_ + 1) % buckets;
            for (auto entry = table.begin(bucket_); entry != table.end(bucket_); ++entry) {
                visit(entry->second);
            }
        }
    }

private:
    const Clock& clock_;
    Time period_;
    Time last_;
    std::size_t bucket_ = 0;
};

}  // namespace server
