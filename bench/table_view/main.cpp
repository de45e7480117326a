// How long a frame of a late game takes, and how long each dialog takes to open. Both count the
// update and the drawing commands, with the shaping and rasterising of new text, but not the
// execution of those commands, which is the graphics card's work.

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

#include <fmt/core.h>

#include "engine/offscreen.h"
#include "support/test_app.h"
#include "table/gallery.h"

namespace {

constexpr double kFrameTarget = 2;
constexpr double kDialogTarget = 16;
constexpr int kFrames = 300;

class Stopwatch {
public:
    explicit Stopwatch(driver::HeadlessApp& app) : app_(app) {}

    /// The milliseconds of `work` and of the frame that shows it.
    double frameAfter(const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        app_.frame();
        screen_.submit(app_.director());
        const auto end = std::chrono::steady_clock::now();
        screen_.finish();
        return std::chrono::duration<double, std::milli>(end - start).count();
    }

private:
    driver::HeadlessApp& app_;
    engine::Offscreen screen_{int(driver::kViewPixels.width), int(driver::kViewPixels.height)};
};

double percentile(std::vector<double> times, std::size_t percent) {
    std::sort(times.begin(), times.end());
    return times[(times.size() - 1) * percent / 100];
}

void measureFrames(driver::HeadlessApp& app, Stopwatch& watch) {
    table::TableView& view = gallery::openTable(app, table::Venue::Online).view;
    watch.frameAfter([] {});
    std::vector<double> times;
    times.reserve(kFrames);
    for (int frame = 0; frame < kFrames; ++frame) {
        times.push_back(watch.frameAfter([&] {
            view.seats.showTimer(0, 100 - 100.f * frame / kFrames);
            if (frame % 100 != 0) return;
            view.dice.animateDice(6, 5);
            view.tokens.setPlayerTokenPosition(0, 4, 11);
            view.money.MoneyAnimationOfRent(0, 2);
            view.money.animateScore(0, 1000 + frame, table::MoneyFlow::Out);
        }));
    }
    fmt::print("late-game frame: median {:.2f} ms, 95th percentile {:.2f} ms (target {} ms)\n",
               percentile(times, 50), percentile(times, 95), kFrameTarget);
}

/// Each dialog is opened once in each language, so none of its text has been shaped before.
void measureDialogs(driver::HeadlessApp& app, Stopwatch& watch) {
    std::map<std::string, std::vector<double>> times;
    for (int language = 0; language < common::kLanguageCount; ++language) {
        auto& scene = gallery::openTable(app, table::Venue::Online, language);
        watch.frameAfter([] {});
        for (const gallery::Exhibit& exhibit : gallery::exhibits(scene)) {
            times[exhibit.name].push_back(watch.frameAfter(exhibit.open));
            gallery::topDialog(scene).removeFromParent();
        }
    }
    fmt::print("opening a dialog, over {} languages (target {} ms):\n", common::kLanguageCount,
               kDialogTarget);
    std::pair<double, std::string> slowest{0, ""};
    for (const auto& [name, each] : times) {
        fmt::print("  {:16} median {:5.1f} ms, slowest {:5.1f} ms\n", name, percentile(each, 50),
                   percentile(each, 100));
        slowest = std::max(slowest, {percentile(each, 100), name});
    }
    fmt::print("  the slowest of all: {:.1f} ms, {}\n", slowest.first, slowest.second);
}

}  // namespace

int main() {
    const support::TempFolder data;
    driver::HeadlessApp app(support::optionsFor(data));
    Stopwatch watch(app);
    measureFrames(app, watch);
    measureDialogs(app, watch);
}
