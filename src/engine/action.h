#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/geometry.h"

namespace engine {

class Node;

/// Something that happens to a node over time; Node::run starts it in the next frame.
/// Any callable without arguments is an action that takes no time:
///
///     node.run(sequence(moveTo(0.3s, corner), wait(1.0s), [this] { passTurn(); }));
class Action {
public:
    /// What an action runs on. Once `stopped` is set, no further step of it may run.
    struct Target {
        Node& node;
        const bool& stopped;
    };

    class Behaviour {
    public:
        virtual ~Behaviour() = default;
        /// Returns the unused part of `elapsed` on finishing, and is then ready to run again.
        virtual std::optional<Seconds> step(const Target& target, Seconds elapsed) = 0;
    };

    explicit Action(std::unique_ptr<Behaviour> behaviour) : behaviour_(std::move(behaviour)) {}

    template <std::invocable Callable>
    Action(Callable callable) : behaviour_(instant(std::move(callable))) {}

    std::optional<Seconds> step(const Target& target, Seconds elapsed) {
        return behaviour_->step(target, elapsed);
    }

private:
    static std::unique_ptr<Behaviour> instant(std::function<void()> callback);

    std::unique_ptr<Behaviour> behaviour_;
};

enum class Ease { Linear, In, Out, InOut, Overshoot };

Action sequence(std::vector<Action> steps);
Action parallel(std::vector<Action> parts);
Action repeat(Action action, int times);
Action repeatForever(Action action);

template <std::convertible_to<Action>... Actions>
std::vector<Action> actionList(Actions&&... actions) {
    std::vector<Action> list;
    (list.push_back(Action(std::forward<Actions>(actions))), ...);
    return list;
}

template <std::convertible_to<Action>... Steps>
Action sequence(Steps&&... steps) {
    return sequence(actionList(std::forward<Steps>(steps)...));
}

template <std::convertible_to<Action>... Parts>
Action parallel(Parts&&... parts) {
    return parallel(actionList(std::forward<Parts>(parts)...));
}

Action wait(Seconds duration);
/// Calls `apply` each frame with the progress, which ends at exactly 1.
Action tween(Seconds duration, std::function<void(float)> apply, Ease ease = Ease::Linear);

Action moveTo(Seconds duration, Vec2 position, Ease ease = Ease::Linear);
Action moveBy(Seconds duration, Vec2 offset, Ease ease = Ease::Linear);
Action jumpTo(Seconds duration, Vec2 position, float height, int jumps = 1);
Action scaleTo(Seconds duration, float scale, Ease ease = Ease::Linear);
Action fadeTo(Seconds duration, int opacity);
Action fadeOut(Seconds duration);
/// Clockwise.
Action rotateBy(Seconds duration, float degrees, Ease ease = Ease::Linear);
/// Half a turn about the vertical axis that ends facing forward; `edgeOn` may swap the face.
Action flip(Seconds duration, std::function<void()> edgeOn = {});
/// Shows the pictures in turn on a Sprite or Button.
Action animate(const std::vector<std::string>& pictures, Seconds each);
Action removeSelf();

}  // namespace engine
