#include "server/sweep.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "manual_clock.h"

namespace server {
namespace {

struct Entry {
    int name = 0;
};

/// Each entry and the times at which the sweep looked at it, with `advance` called each `step`.
std::map<int, std::vector<Time>> visits(Sweep<Entry>& sweep, ManualClock& clock, Time step,
                                        Time until) {
    std::map<int, std::vector<Time>> seen;
    while (clock.now() < until) {
        clock.advance(step);
        sweep.advance([&](Entry& entry) { seen[entry.name].push_back(clock.now()); });
    }
    return seen;
}

TEST(Sweep, ComesRoundToEveryEntryWithinAPeriodHoweverOftenItIsCalled) {
    for (const Time step : {50ms, 500ms, 700ms, 2000ms, 5000ms}) {
        for (const int count : {1, 3, 7, 40}) {
            ManualClock clock;
            Sweep<Entry> sweep(clock, 2s);
            std::vector<Entry> entries(count);
            for (int name = 0; name < count; ++name) {
                entries[name].name = name;
                sweep.add(entries[name]);
            }
            const auto seen = visits(sweep, clock, step, 60s);
            ASSERT_EQ(std::ssize(seen), count) << step << " " << count;
            for (const auto& [name, times] : seen) {
                Time last{};
                for (const Time time : times) {
                    // A call that comes late may find an entry overdue by at most its own step.
                    EXPECT_LE(time - last, 2s + step) << step << " " << count << " " << name;
                    last = time;
                }
                EXPECT_LE(60s - last, 2s + step) << step << " " << count << " " << name;
            }
        }
    }
}

TEST(Sweep, GoesInTheOrderOfArrivalAndTakesNewcomersAtTheEndOfTheRound) {
    ManualClock clock;
    Sweep<Entry> sweep(clock, 4s);
    // Kept in a list so that their addresses tell nothing of their order.
    std::array<Entry, 5> entries{{{4}, {0}, {3}, {1}, {2}}};
    for (const int name : {0, 1, 2, 3}) {
        sweep.add(*std::ranges::find(entries, name, &Entry::name));
    }
    std::vector<int> order;
    const auto look = [&](Entry& entry) { order.push_back(entry.name); };
    clock.advance(2s);
    sweep.advance(look);  // half the round
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    sweep.add(entries[0]);     // 4, which waits for the others
    sweep.remove(entries[2]);  // 3, before its time
    clock.advance(2s);
    sweep.advance(look);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
    sweep.remove(entries[4]);  // 2, after it has been looked at
    sweep.remove(entries[4]);
    clock.advance(4s);
    sweep.advance(look);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 4, 0}));
}

}  // namespace
}  // namespace server
