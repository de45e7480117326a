/*
 * Feeds the app random input and throws when it gets stuck. Each round of run makes one input,
 * lets a random stretch of time pass and compares the game with how it stood a round earlier. All
 * draws come from one seeded generator, so adding, removing or reordering a draw changes
 * everything that follows for a given seed.
 */
#include "driver/monkey.h"

#include <fmt/core.h>

#include <array>
#include <thread>

#include "table/table.h"

namespace driver {
namespace {

using namespace std::chrono_literals;

/// Longer than any wait of the game, the recovery of a connection included.
constexpr auto kLongestWait = 180s;
constexpr int kMostInputsInOneState = 3000;

constexpr std::array kTexts{"Ada",  "bob",     "123456",  "0",
                            "a-b",  "*|#\"\\", "<b>%s{}", "مرحبا",
                            "किला", "東京🎲",   " ",       "Averyveryveryveryveryveryverylongword"};

std::vector<engine::Vec2> controlsOf(HeadlessApp& app) {
    std::vector<engine::Vec2> points;
    for (const NodeView& view : app.tree()) {
        if (view.tappable) points.push_back(view.rect.center());
    }
    return points;
}

}  // namespace

std::map<std::string, int> Monkey::run(int inputs) {
    std::map<std::string, int> byScene;
    for (; inputs > 0 && !app_.director().ended(); --inputs) {
        ++byScene[std::string(app_.sceneName())];
        makeInput();
        // One wait in eight lasts up to 3 seconds, the others up to 0.2.
        app_.advance(engine::Seconds(oneIn(8) ? random_.real(0, 3) : random_.real(0, 0.2f)));
        checkProgress();
    }
    return byScene;
}

void Monkey::makeInput() {
    // One draw from 1 to 200 sets the odds: 1 goes to the background, 2 to 4 press back, 5 to 20
    // drag, 21 to 40 tap anywhere. Above that, a focused field gets text half the time. Otherwise
    // up to 120 taps a control, and from 121 the bot plays, with a control tapped if it has no
    // move.
    const int draw = random_.between(1, 200);
    if (draw == 1) {
        app_.background();
        app_.advance(engine::Seconds(random_.real(0, 12)));
        app_.foreground();
    } else if (draw <= 4) {
        app_.back();
    } else if (draw <= 20) {
        app_.drag(anywhere(), anywhere());
    } else if (draw <= 40) {
        tapUnlessItQuits(anywhere());
    } else if (app_.director().input().focus() != nullptr && oneIn(2)) {
        app_.type(kTexts[random_.between(0, kTexts.size() - 1)]);
    } else if (draw <= 120 || app_.table() == nullptr || !app_.play()) {
        tapControl();
    }
}

void Monkey::tapControl() {
    const auto controls = controlsOf(app_);
    if (controls.empty()) return waitForControls();
    tapUnlessItQuits(controls[random_.between(0, static_cast<int>(controls.size()) - 1)]);
}

/// Mostly says no to a quit dialog, or no game would get past its first turns.
void Monkey::tapUnlessItQuits(engine::Vec2 at) {
    engine::Scene& scene = *app_.director().runningScene();
    const engine::Node* dialog = scene.child(table::Tag::QuitDialog);
    const engine::Node* yes = dialog != nullptr ? dialog->descendant(table::Tag::QuitYes) : nullptr;
    // Only a tap that would land on yes is held back, 39 times in 40. Because oneIn comes last,
    // other taps use up no draw.
    if (yes != nullptr && scene.hitTest(pixelsToPoints(at)) == yes && !oneIn(40)) return;
    app_.tap(at);
}

void Monkey::waitForControls() {
    // Counts seconds of the app's clock, one a round, and throws at 180. With a request under way
    // each round sleeps 100 ms, so the sleeps add up to about 18 real seconds.
    for (auto waited = 0s; controlsOf(app_).empty(); ++waited) {
        if (app_.director().ended()) return;
        if (waited == kLongestWait) throw std::runtime_error("there is nothing to tap");
        // Servers answer in real time.
        std::this_thread::sleep_for(app_.director().http().busy() ? 100ms : 2ms);
        app_.advance(1s);
    }
}

void Monkey::checkProgress() {
    std::string state;
    if (const table::Table* table = app_.table()) {
        // The text is the turn, then money and square for each seat, such as "1 1500@0 1200@7".
        state = std::to_string(table->currentTurnIndex());
        for (const auto& player : table->state().players) {
            state += fmt::format(" {}@{}", player.money, player.square());
        }
    }
    // Outside a game the state is empty and the count stays at 0. A new state also counts as 0, so
    // the throw below comes at its 3001st repeat in a row.
    inputsInState_ = state.empty() || state != lastState_ ? 0 : inputsInState_ + 1;
    lastState_ = std::move(state);
    if (inputsInState_ > kMostInputsInOneState) {
        throw std::runtime_error("the game stands still at turn and seats " + lastState_);
    }
}

engine::Vec2 Monkey::anywhere() {
    return kViewPixels.at(random_.real(0, 1), random_.real(0, 1));
}

}  // namespace driver
