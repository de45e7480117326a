// How long the menu takes to appear, and the list of countries to open and scroll, in each
// language. The figures include building the frame's drawing commands, but not executing them.
// Only the first menu's are shown apart, as "first draw": they prepare its pictures, once a run.

#include <fmt/core.h>

#include <algorithm>
#include <chrono>

#include "engine/offscreen.h"
#include "menu/ui/tags.h"
#include "support/menu_taps.h"

namespace {

using menu::Tag;

/// In milliseconds.
struct Figures {
    double firstMenu = 0;
    double firstDraw = 0;
    double laterMenu = 0;
    double openList = 0;
    double worstScrollFrame = 0;
};

double millisecondsFor(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

class Run {
public:
    /// Starts the app of a player who has logged in before.
    explicit Run(int language) {
        app_.storage().setBoolForKey(common::key::kIsFirstLaunch, true);
        app_.storage().setIntegerForKey(common::key::kGameUpdateCount, 1);
        app_.storage().setIntegerForKey(common::key::kSelectedLanguage, language);
        screen_.submit(app_.director());
        app_.advance(engine::Seconds(0.9));
    }

    Figures measure() {
        Figures figures;
        figures.firstMenu = millisecondsFor([this] { app_.open(common::SceneId::Menu); });
        figures.firstDraw = timed([] {});
        figures.laterMenu = timed([this] { app_.open(common::SceneId::Menu); });

        app_.tapOn({.tag = Tag::SettingsButton});
        app_.tapOn({.tag = Tag::ProfileRow});
        app_.advance(engine::Seconds(0.5));
        screen_.submit(app_.director());
        figures.openList = timed([this] { app_.tapOn({.image = "flag_bg.png"}); });

        // One notch of the wheel a frame, until the last country is in view.
        while (!app_.shows({.image = "195.png"})) {
            const double frame = timed([this] {
                app_.director().wheel(engine::kVisibleSize.center(), -1);
                app_.frame();
            });
            figures.worstScrollFrame = std::max(figures.worstScrollFrame, frame);
        }
        return figures;
    }

private:
    double timed(const std::function<void()>& work) {
        return millisecondsFor([&] {
            work();
            screen_.submit(app_.director());
        });
    }

    support::TempFolder data_;
    support::TestApp app_{support::optionsFor(data_)};
    engine::Offscreen screen_{540, 960};
};

void print(std::string_view row, const Figures& figures) {
    fmt::print("{:<12}{:>12.1f}{:>12.1f}{:>16.1f}{:>20.2f}{:>12.1f}\n", row, figures.firstMenu,
               figures.laterMenu, figures.openList, figures.worstScrollFrame, figures.firstDraw);
}

}  // namespace

int main() {
    constexpr std::string_view kRow = "{:<12}{:>12}{:>12}{:>16}{:>20}{:>12}\n";
    fmt::print(kRow, "ms", "first menu", "later menu", "countries open", "worst scroll frame",
               "first draw");
    fmt::print(kRow, "target", 50, 50, 100, 16.7, "none");
    Figures slowest;
    for (int language = 0; language < common::kLanguageCount; ++language) {
        const Figures figures = Run(language).measure();
        print(fmt::format("language {}", language), figures);
        slowest = {
            .firstMenu = std::max(slowest.firstMenu, figures.firstMenu),
            .firstDraw = std::max(slowest.firstDraw, figures.firstDraw),
            .laterMenu = std::max(slowest.laterMenu, figures.laterMenu),
            .openList = std::max(slowest.openList, figures.openList),
            .worstScrollFrame = std::max(slowest.worstScrollFrame, figures.worstScrollFrame)};
    }
    print("slowest", slowest);
}
