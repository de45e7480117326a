/*
 * Runs the app on a manual clock and turns calls into touches, keys and frames. Time moves in
 * frame, which adds the same interval to the clock and to the director, and advance, tap and drag
 * all end up there. Positions arrive as pixels and are converted to points before the director
 * sees them.
 */
#include "driver/headless_app.h"

#include <cmath>

#include "engine/offscreen.h"
#include "engine/text_field.h"
#include "platform/data_folder.h"
#include "table/table.h"

namespace driver {

using namespace engine;

namespace {

/// Its frames follow one another as fast as they can, so a connection that is being opened on
/// another thread would otherwise arrive at a frame that depends on the machine's load.
common::Settings onOwnClock(common::Settings settings) {
    settings.connectPatience = std::chrono::seconds(10);
    return settings;
}

}  // namespace

// Members are built in the order the class declares them, so the settings, clock, audio and
// plugins exist before director_ and delegate_ are handed them. The bot's seed is the bitwise
// complement of the game's, so that one given seed does not start both generators alike. A null
// override falls back to the app's own plugin.
HeadlessApp::HeadlessApp(const shell::Options& options, const PluginOverrides& plugins)
    : settings_(onOwnClock(options.settings)),
      random_(options.seed.value_or(base::entropy())),
      bot_(~options.seed.value_or(base::entropy())),
      director_(Assets::defaultFolder(), settings_.dataFolder, clock_, audio_),
      delegate_(
          director_, settings_, random_,
          {device_, plugins.ads ? *plugins.ads : ads_, plugins.social ? *plugins.social : social_,
           share_, plugins.analytics ? *plugins.analytics : analytics_}) {
    // The device is filled in before the launch is dispatched, so the launching code already finds
    // these values.
    device_.id = platform::keptDeviceId(settings_.dataFolder);
    device_.online = options.serverGiven;
    device_.fromNotification = options.fromNotification;
    director_.dispatch([this] { delegate_.applicationDidFinishLaunching(); });
}

platform::Clipboard HeadlessApp::clipboardWriter() {
    // The function keeps a pointer to this app, so it must not be called after the app is gone.
    return [this](const std::string& text) {
        clipboard_ = text;
        return true;
    };
}

void HeadlessApp::advance(Seconds duration) {
    // Rounds to whole frames. Less than half a frame advances nothing, and the remainder is not
    // carried over to the next call.
    for (long count = std::lround(duration / kFrameInterval); count > 0; --count) frame();
}

void HeadlessApp::frame() {
    clock_.elapsed += kFrameInterval;
    director_.step(kFrameInterval);
}

void HeadlessApp::tap(Vec2 at) {
    // Both touches are delivered before the frame runs, so no time passes between press and
    // release.
    director_.touch(TouchPhase::Began, pixelsToPoints(at));
    director_.touch(TouchPhase::Ended, pixelsToPoints(at));
    frame();
}

void HeadlessApp::drag(Vec2 from, Vec2 to) {
    constexpr int kSteps = 8;
    constexpr int kRestingMoves = 32;
    director_.touch(TouchPhase::Began, pixelsToPoints(from));
    // The finger rests before it lifts, so that a list stays where it was dragged.
    for (int step = 1; step <= kSteps + kRestingMoves; ++step) {
        // The share rises by eighths and then stays at 1: step 4 is halfway, and steps 8 to 40 are
        // all at the end point.
        const float share = static_cast<float>(std::min(step, kSteps)) / kSteps;
        director_.touch(TouchPhase::Moved, pixelsToPoints(from + (to - from) * share));
    }
    director_.touch(TouchPhase::Ended, pixelsToPoints(to));
    frame();
}

bool HeadlessApp::type(std::string_view text) {
    TextField* field = director_.input().focus();
    if (field != nullptr) director_.dispatch([&] { field->insert(text); });
    return field != nullptr;
}

void HeadlessApp::back() {
    director_.backKey();
}

void HeadlessApp::background() {
    if (!director_.animating()) return;
    director_.dispatch([this] { delegate_.applicationDidEnterBackground(); });
}

void HeadlessApp::foreground() {
    if (director_.animating()) return;
    director_.dispatch([this] { delegate_.applicationWillEnterForeground(); });
}

std::optional<TapBot::Tap> HeadlessApp::play() {
    if (table() == nullptr) return std::nullopt;
    // A table implies a running scene, so the dereference needs no check of its own.
    const auto choice = bot_.choose(*director_.runningScene());
    // The bot's point is converted to pixels because tap expects them and converts back.
    if (choice) tap(viewToPixels(kViewPixels)(choice->point));
    return choice;
}

const table::Table* HeadlessApp::table() const {
    // The cast gives null both for another kind of scene and for no scene at all.
    const auto* scene = dynamic_cast<const table::TableScene*>(director_.runningScene());
    return scene != nullptr ? scene->table() : nullptr;
}

std::string_view HeadlessApp::sceneName() const {
    const Scene* scene = director_.runningScene();
    return scene != nullptr ? scene->typeName() : "";
}

bool HeadlessApp::shot(const std::filesystem::path& file) {
    return savePng(screenshot(director_, int(kViewPixels.width), int(kViewPixels.height)), file);
}

}  // namespace driver
