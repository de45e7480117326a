/*
 * Times one frame of a crowded scene, from update to submission, and a batch of nine key-value
 * writes, with all setup done before the timed loops.
 */
#include <benchmark/benchmark.h>

#include "common/utilities.h"
#include "engine/offscreen.h"
#include "support/stage.h"

namespace {

using namespace engine;
using namespace std::chrono_literals;

void busyFrame(benchmark::State& state) {
    support::Stage stage;
    base::SeededRandom random(1);
    const auto somewhere = [&] { return kVisibleSize.at(random.real(0, 1), random.real(0, 1)); };
    const auto wander = [&](Node& node) {
        // Both targets are drawn once, as the action is built, so a node shuttles between the same
        // two points.
        node.run(repeatForever(sequence(moveTo(1s, somewhere()), moveTo(1s, somewhere()))));
    };
    for (int count = 0; count < 500; ++count) {
        wander(common::Utilities::addSprite(stage.scene(), "user.png", somewhere()));
    }
    for (int count = 0; count < 100; ++count) {
        wander(common::Utilities::addtitleLabel(stage.scene(), "City " + std::to_string(count), {},
                                                somewhere()));
    }
    Offscreen screen(540, 960);
    // Submitted once untimed, so that what only a first draw prepares stays out of the figures.
    screen.submit(stage.app.director());
    for ([[maybe_unused]] auto round : state) {
        stage.app.frame();
        screen.submit(stage.app.director());
    }
    state.SetLabel("500 sprites and 100 labels, updated and submitted; target 2 ms");
}
BENCHMARK(busyFrame)->Unit(benchmark::kMillisecond);

void storeWrites(benchmark::State& state) {
    const support::TempFolder folder;
    KeyValueStore store(folder.path() / "store");
    int value = 0;
    for ([[maybe_unused]] auto round : state) {
        // The value keeps rising, so no write repeats what its key holds: "a" gets 1, then 10.
        for (const char* key : {"a", "b", "c", "d", "e", "f", "g", "h", "i"})
            store.set(key, ++value);
    }
    state.SetLabel("nine writes, as for one online move; target 1 ms");
}
// Wall-clock time also counts any waiting on the disk, which CPU time would leave out.
BENCHMARK(storeWrites)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
