/*
 * Keeps a node's actions and timers in two lists and advances them once per frame. Stopping only
 * sets a flag; step erases the flagged entries once both loops are done. Callbacks can therefore
 * stop or add entries while step is walking the lists, since std::list keeps its elements in place
 * when it grows.
 */
#include "engine/agenda.h"

#include <algorithm>

#include "engine/problems.h"

namespace engine {
namespace {

template <class Entries, class Matches>
void stopWhere(Entries& entries, Matches matches) {
    for (auto& entry : entries) entry.stopped = entry.stopped || matches(entry);
}

}  // namespace

void Agenda::run(Action action, Tag tag, long frame) {
    actions_.push_back({std::move(action), tag, frame});
}

bool Agenda::isRunning(Tag tag) const {
    return std::ranges::any_of(
        actions_, [&](const Running& running) { return !running.stopped && running.tag == tag; });
}

void Agenda::stop(Tag tag) {
    stopWhere(actions_, [&](const Running& running) { return running.tag == tag; });
}

void Agenda::stopAll() {
    stopWhere(actions_, [](const Running&) { return true; });
}

// A live timer with the same key only takes the new interval and keeps its callback, repeat flag
// and elapsed time. A stopped one does not count, so a callback may unschedule its key and
// schedule it afresh.
void Agenda::schedule(Timer timer) {
    for (Timer& existing : timers_) {
        if (existing.stopped || existing.key != timer.key) continue;
        existing.interval = timer.interval;
        return;
    }
    timers_.push_back(std::move(timer));
}

bool Agenda::isScheduled(std::string_view key) const {
    return std::ranges::any_of(
        timers_, [&](const Timer& timer) { return !timer.stopped && timer.key == key; });
}

void Agenda::unschedule(std::string_view key) {
    stopWhere(timers_, [&](const Timer& timer) { return timer.key == key; });
}

void Agenda::unscheduleAll() {
    stopWhere(timers_, [](const Timer&) { return true; });
}

void Agenda::step(Node& node, Seconds elapsed, long frame) {
    for (Running& running : actions_) {
        if (running.stopped || running.createdInFrame == frame) continue;
        // Stays false if the action's step does not run to its end, so that action is dropped.
        bool goesOn = false;
        guarded([&] { goesOn = !running.action.step({node, running.stopped}, elapsed); });
        if (!goesOn) running.stopped = true;
    }
    for (Timer& timer : timers_) {
        if (timer.stopped || timer.createdInFrame == frame) continue;
        timer.elapsed += elapsed;
        // With frames of 1/60 s, an interval of 0.04 s is reached at 0.05 s; the 0.01 s left over
        // counts towards the next call, which comes two frames later.
        if (!hasReached(timer.elapsed, timer.interval)) continue;
        // Keep the beat, but do not make up for a long stall with a burst of calls.
        timer.elapsed = std::min(timer.elapsed - timer.interval, elapsed);
        // Set before the call, so that a one-shot callback can schedule its own key again as a new
        // entry.
        timer.stopped = !timer.repeats;
        guarded([&] { timer.callback(elapsed); });
    }
    actions_.remove_if([](const Running& running) { return running.stopped; });
    timers_.remove_if([](const Timer& timer) { return timer.stopped; });
}

}  // namespace engine
