#pragma once

#include <cstdint>
#include <optional>

#include "base/random.h"
#include "engine/node.h"

namespace driver {

/// Plays a game scene as a person would, by what is on the screen and nothing else. It mostly does
/// the sensible thing but in time tries every action. It never leaves the game or chats.
class TapBot {
public:
    struct Tap {
        /// In points, like every position in a scene.
        engine::Vec2 point;
        /// The tags of the scene's child that holds the control, and of the control itself.
        int dialog = 0;
        int control = 0;
    };

    /// The bot has its own chance, so that it does not disturb the game's.
    explicit TapBot(std::uint64_t seed) : random_(seed) {}

    /// Nothing while the game is not waiting for a person at this device.
    std::optional<Tap> choose(engine::Scene& scene);

private:
    base::SeededRandom random_;
};

}  // namespace driver
