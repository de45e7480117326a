#pragma once

#include <functional>
#include <list>
#include <string>

#include "engine/node.h"

namespace engine {

/// The running actions and timers of one node. Callbacks may add to it and cancel any of it.
class Agenda {
public:
    void run(Action action, Tag tag, long frame);
    bool isRunning(Tag tag) const;
    void stop(Tag tag);
    void stopAll();

    struct Timer {
        std::string key;
        Seconds interval;
        bool repeats;
        std::function<void(Seconds elapsed)> callback;
        long createdInFrame;
        Seconds elapsed{};
        bool stopped = false;
    };
    void schedule(Timer timer);
    bool isScheduled(std::string_view key) const;
    void unschedule(std::string_view key);
    void unscheduleAll();

    /// Advances everything that was started before this frame.
    void step(Node& node, Seconds elapsed, long frame);
    bool empty() const { return actions_.empty() && timers_.empty(); }

    /// Whether the director has this agenda among those that it steps.
    bool enlisted = false;

private:
    struct Running {
        Action action;
        Tag tag;
        long createdInFrame;
        bool stopped = false;
    };

    std::list<Running> actions_;
    std::list<Timer> timers_;
};

}  // namespace engine
