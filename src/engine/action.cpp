/*
 * Runs actions as small step machines: a Behaviour is given the elapsed time and returns nothing
 * while it is busy, or the time it did not use once it has finished. Sequence and Repeat pass that
 * leftover on within the same frame, so chains keep their timing when frames are long. A finished
 * behaviour resets itself, which lets Repeat run it again. The functions at the end assemble these
 * behaviours, and those that animate a node from its current state read that state when a run
 * begins, not when the action is built.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/sprite.h"

namespace engine {
namespace {

using Leftover = std::optional<Seconds>;
using Apply = std::function<void(float progress)>;

// Each curve starts at 0 and ends at 1. Overshoot goes past 1 on the way: at progress 0.5 it gives
// 1 + 0.25 * 0.35 = 1.0875.
float eased(float progress, Ease ease) {
    const float rest = 1 - progress;
    switch (ease) {
        case Ease::Linear: break;
        case Ease::In: return progress * progress;
        case Ease::Out: return 1 - rest * rest;
        case Ease::InOut: return progress * progress * (3 - 2 * progress);
        case Ease::Overshoot: return 1 + rest * rest * (1.7f - 2.7f * rest);
    }
    return progress;
}

/// `begin` looks at the node when the action starts, and returns what each frame does.
class Timed final : public Action::Behaviour {
public:
    Timed(Seconds duration, Ease ease, std::function<Apply(Node&)> begin)
        : duration_(duration), ease_(ease), begin_(std::move(begin)) {}

    Leftover step(const Action::Target& target, Seconds elapsed) override {
        if (!apply_) apply_ = begin_(target.node);
        done_ += elapsed;
        if (!hasReached(done_, duration_)) {
            apply_(eased(static_cast<float>(done_ / duration_), ease_));
            return std::nullopt;
        }
        // With a duration of 0.3 s, two steps of 0.2 s leave 0.1 s. The floor at zero rules out a
        // negative leftover, should hasReached accept a sum just short of the duration.
        const Seconds leftover = std::max(Seconds{}, std::exchange(done_, {}) - duration_);
        // Passes 1 itself and not an eased value, so the end state is exact. Emptying apply_ makes
        // the next run call begin_ again, while the closure stays alive in a temporary during its
        // last call.
        std::exchange(apply_, nullptr)(1);
        return leftover;
    }

private:
    Seconds duration_;
    Ease ease_;
    std::function<Apply(Node&)> begin_;
    Apply apply_;
    Seconds done_{};
};

// Takes no time, so the whole of `elapsed` is left for what follows.
class Instant final : public Action::Behaviour {
public:
    explicit Instant(std::function<void(Node&)> callback) : callback_(std::move(callback)) {}

    Leftover step(const Action::Target& target, Seconds elapsed) override {
        callback_(target.node);
        return elapsed;
    }

private:
    std::function<void(Node&)> callback_;
};

// Keeps its place in next_ between frames, and can finish several steps in one frame. An empty
// list finishes at once.
class Sequence final : public Action::Behaviour {
public:
    explicit Sequence(std::vector<Action> steps) : steps_(std::move(steps)) {}

    Leftover step(const Action::Target& target, Seconds elapsed) override {
        for (; next_ < steps_.size(); ++next_) {
            const Leftover leftover = steps_[next_].step(target, elapsed);
            // `stopped` refers to a live flag and is read after the step, because a callback
            // inside the step may have changed it.
            if (!leftover || target.stopped) return std::nullopt;
            elapsed = *leftover;
        }
        next_ = 0;
        return elapsed;
    }

private:
    std::vector<Action> steps_;
    std::size_t next_ = 0;
};

// Finishes with its slowest part. Parts of 0.1 s and 0.3 s that are given 0.4 s leave 0.3 s and
// 0.1 s, and the smaller is returned.
class Parallel final : public Action::Behaviour {
public:
    explicit Parallel(std::vector<Action> parts)
        : parts_(std::move(parts)), finished_(parts_.size()) {}

    Leftover step(const Action::Target& target, Seconds elapsed) override {
        Seconds least = elapsed;
        for (std::size_t index = 0; index < parts_.size(); ++index) {
            // A finished part has already reset itself and would start over if it were stepped
            // again.
            if (finished_[index]) continue;
            const Leftover leftover = parts_[index].step(target, elapsed);
            if (target.stopped) return std::nullopt;
            finished_[index] = leftover.has_value();
            least = std::min(least, leftover.value_or(least));
        }
        if (std::count(finished_.begin(), finished_.end(), false) > 0) return std::nullopt;
        // All flags are true here, so flipping clears them for the next run.
        finished_.flip();
        return least;
    }

private:
    std::vector<Action> parts_;
    std::vector<bool> finished_;
};

// Without `times` it is endless; a count of 0 or less finishes at once without running the action.
// One frame can hold several rounds: an endless action of 0.3 s that is given 1.0 s completes
// three and puts 0.1 s into the fourth.
class Repeat final : public Action::Behaviour {
public:
    Repeat(Action action, std::optional<int> times) : action_(std::move(action)), times_(times) {}

    Leftover step(const Action::Target& target, Seconds elapsed) override {
        while (!times_ || done_ < *times_) {
            const Leftover leftover = action_.step(target, elapsed);
            if (!leftover || target.stopped) return std::nullopt;
            // An endless loop of steps that take no time runs once a frame.
            if (!times_ && *leftover == elapsed) return std::nullopt;
            if (times_) ++done_;
            elapsed = *leftover;
        }
        done_ = 0;
        return elapsed;
    }

private:
    Action action_;
    std::optional<int> times_;
    int done_ = 0;
};

template <class Kind, class... Args>
Action make(Args&&... arguments) {
    return Action(std::make_unique<Kind>(std::forward<Args>(arguments)...));
}

}  // namespace

// An empty function is accepted and does nothing, which flip relies on when it gets no `edgeOn`.
std::unique_ptr<Action::Behaviour> Action::instant(std::function<void()> callback) {
    return std::make_unique<Instant>([call = std::move(callback)](Node&) {
        if (call) call();
    });
}

Action sequence(std::vector<Action> steps) {
    return make<Sequence>(std::move(steps));
}

Action parallel(std::vector<Action> parts) {
    return make<Parallel>(std::move(parts));
}

Action repeat(Action action, int times) {
    return make<Repeat>(std::move(action), times);
}

Action repeatForever(Action action) {
    return make<Repeat>(std::move(action), std::nullopt);
}

Action wait(Seconds duration) {
    return tween(duration, [](float) {});
}

Action tween(Seconds duration, Apply apply, Ease ease) {
    // Each run gets a copy of the callable, because Timed drops the one it used when it finishes.
    return make<Timed>(duration, ease, [each = std::move(apply)](Node&) { return each; });
}

Action moveTo(Seconds duration, Vec2 position, Ease ease) {
    return make<Timed>(duration, ease, [=](Node& node) {
        return [=, &node, from = node.position()](float progress) {
            node.setPosition(from * (1 - progress) + position * progress);
        };
    });
}

// The offset counts from where the node is when the run begins, so repeats add up. Each frame sets
// the position outright and overwrites what another action has set.
Action moveBy(Seconds duration, Vec2 offset, Ease ease) {
    return make<Timed>(duration, ease, [=](Node& node) {
        return [=, &node, from = node.position()](float progress) {
            node.setPosition(from + offset * progress);
        };
    });
}

Action jumpTo(Seconds duration, Vec2 position, float height, int jumps) {
    return make<Timed>(duration, Ease::Linear, [=](Node& node) {
        return [=, &node, from = node.position()](float progress) {
            const float inJump = std::fmod(progress * static_cast<float>(jumps), 1.f);
            // A parabola that is 0 at both ends of a jump and `height` in its middle. With two
            // jumps, progress 0.25 gives inJump 0.5 and the full height. At progress 1 the
            // remainder is 0, so the node lands on `position`.
            const Vec2 lift{0, 4 * height * inJump * (1 - inJump)};
            node.setPosition(from * (1 - progress) + position * progress + lift);
        };
    });
}

Action scaleTo(Seconds duration, float scale, Ease ease) {
    return make<Timed>(duration, ease, [=](Node& node) {
        return [=, &node, from = node.scale()](float progress) {
            // Each axis starts from its own scale and both end at `scale`, so an uneven scale is
            // evened out.
            node.setScale(std::lerp(from.x, scale, progress), std::lerp(from.y, scale, progress));
        };
    });
}

Action fadeTo(Seconds duration, int opacity) {
    return make<Timed>(duration, Ease::Linear, [=](Node& node) {
        return [=, &node, from = node.opacity()](float progress) {
            // Opacity is a whole number: halfway from 255 to 0 is 127.5, which rounds to 128.
            node.setOpacity(static_cast<int>(std::lround(std::lerp(from, opacity, progress))));
        };
    });
}

Action fadeOut(Seconds duration) {
    return fadeTo(duration, 0);
}

Action rotateBy(Seconds duration, float degrees, Ease ease) {
    return make<Timed>(duration, ease, [=](Node& node) {
        return [=, &node, from = node.rotation()](float progress) {
            // Wrapping keeps the angle small however often this repeats: 350 degrees turned by 90
            // end at 80.
            node.setRotation(std::fmod(from + degrees * progress, 360.f));
        };
    });
}

// The halves share the width through fullWidth. The first stores it on starting, because the x
// scale is 0 when the second begins and the width can no longer be read from the node. The easings
// make the turn fastest at the middle, where `edgeOn` runs.
Action flip(Seconds duration, std::function<void()> edgeOn) {
    const auto fullWidth = std::make_shared<float>(1);
    Action close = make<Timed>(duration / 2, Ease::In, [fullWidth](Node& node) {
        *fullWidth = node.scale().x;
        return [fullWidth, &node](float progress) {
            node.setScale(*fullWidth * (1 - progress), node.scale().y);
        };
    });
    Action open = make<Timed>(duration / 2, Ease::Out, [fullWidth](Node& node) {
        return [fullWidth, &node](float progress) {
            node.setScale(*fullWidth * progress, node.scale().y);
        };
    });
    return sequence(std::move(close), std::move(edgeOn), std::move(open));
}

// The last picture stays on the node. An empty list gives an action that finishes at once, and a
// node that is not a Sprite makes the cast throw std::bad_cast.
Action animate(const std::vector<std::string>& pictures, Seconds each) {
    std::vector<Action> steps;
    for (const std::string& picture : pictures) {
        steps.push_back(make<Instant>(
            [picture](Node& node) { dynamic_cast<Sprite&>(node).setPicture(picture); }));
        steps.push_back(wait(each));
    }
    return sequence(std::move(steps));
}

// Belongs at the end of a sequence: once `stopped` is set, the steps behind it do not run.
Action removeSelf() {
    return make<Instant>([](Node& node) { node.removeFromParent(); });
}

}  // namespace engine
