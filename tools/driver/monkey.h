#pragma once

#include <map>
#include <string>

#include "driver/headless_app.h"

namespace driver {

/// Taps, drags, types, presses back and minimises at random, and watches for dead ends.
class Monkey {
public:
    Monkey(HeadlessApp& app, std::uint64_t seed) : app_(app), random_(seed) {}

    /// Makes that many inputs, or fewer if the app ends, and counts them by scene.
    /// Throws at a screen with nothing to tap, and at a game that no input moves on.
    std::map<std::string, int> run(int inputs);

private:
    void makeInput();
    void tapControl();
    void tapUnlessItQuits(engine::Vec2 at);
    void waitForControls();
    void checkProgress();
    engine::Vec2 anywhere();
    bool oneIn(int chances) { return random_.between(1, chances) == 1; }

    HeadlessApp& app_;
    base::SeededRandom random_;
    std::string lastState_;
    int inputsInState_ = 0;
};

}  // namespace driver
