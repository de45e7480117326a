/*
 * Starts the desktop game: main parses the options and turns failures into an exit status, while
 * play builds the services, the director, the window and the app, and then runs the window until
 * it returns. The window's minimise and restore events become the app's background and foreground
 * events.
 */
#include <csignal>

#include "base/log.h"
#include "engine/window.h"
#include "platform/crash_reporter.h"
#include "platform/data_folder.h"
#include "platform/desktop_device.h"
#include "platform/desktop_plugins.h"
#include "shell/app_delegate.h"
#include "shell/options.h"
#include "shell/splash_screen.h"

namespace {

// The order of the locals matters, since they are destroyed in reverse: the app goes first and its
// destructor still uses the director, which in turn was given the clock and the speakers.
void play(const shell::Options& options) {
    const common::Settings& settings = options.settings;
    platform::prepareDataFolder(settings.dataFolder);
    platform::loadCrashReporter(engine::programFolder(), settings.dataFolder / "crash-report.txt",
                                "Velkor " + common::appVersion());

    platform::DesktopDevice device(settings.dataFolder, settings.serverHost, settings.serverPort);
    if (options.fromNotification) device.markOpenedThroughNotification();
    platform::NoAds ads;
    platform::NoSocial social(engine::Window::setClipboard);
    platform::ClipboardShare share(engine::Window::setClipboard);
    platform::LoggedAnalytics analytics;

    const engine::Clock clock;
    const auto speakers = engine::openSpeakers();
    // A given seed repeats the same draws in each run; without one, the seed itself is random.
    base::SeededRandom random(options.seed.value_or(base::entropy()));
    engine::Director director(engine::Assets::defaultFolder(), settings.dataFolder, clock,
                              *speakers);
    director.textures().decodeAhead(shell::splashScreen::kPicture);
    engine::Window window("Velkor", director);
    shell::AppDelegate app(director, settings, random, {device, ads, social, share, analytics});

    director.dispatch([&] { app.applicationDidFinishLaunching(); });
    window.run({.minimised = [&] { app.applicationDidEnterBackground(); },
                .restored = [&] { app.applicationWillEnterForeground(); }});
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = shell::parseOptions(argc, argv, "Velkor, a property-trading board game");
    // An int means that there is nothing to play, as after a request for help or a wrong option,
    // and it is the exit status.
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    // Otherwise a write to a connection that the other side has closed would end the process; now
    // the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        play(std::get<shell::Options>(parsed));
    } catch (const std::exception& error) {
        logging::error("{}", error.what());
        return 1;
    }
    return 0;
}
