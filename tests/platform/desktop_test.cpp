/*
 * Checks the desktop platform layer against real folders, file descriptors, ports and a process
 * that dies. What has to last from one run to the next, or beyond a crash, is looked for in a
 * temporary folder. The smoothing of probe results is tested on its own, without a network.
 */
#include <gmock/gmock.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "base/breadcrumb.h"
#include "platform/crash_reporter.h"
#include "platform/desktop_device.h"
#include "support/http_stub.h"
#include "support/stage.h"

namespace platform {
namespace {

TEST(DesktopDevice, KeepsItsIdAndAFollowedNotificationAcrossRuns) {
    const support::TempFolder mine;
    const support::TempFolder theirs;
    // Stands for one run of the program: the device is gone by the end of the statement that made
    // it, so the id and the mark have to come from the folder.
    const auto start = [](const support::TempFolder& data) {
        return DesktopDevice(data.path(), "127.0.0.1", 1);
    };
    const std::string id = start(mine).getDeviceId();
    EXPECT_EQ(start(mine).getDeviceId(), id);
    EXPECT_NE(start(theirs).getDeviceId(), id);

    EXPECT_FALSE(start(mine).openThroughNotification());
    start(mine).markOpenedThroughNotification();
    EXPECT_TRUE(start(mine).openThroughNotification());
    EXPECT_FALSE(start(mine).openThroughNotification());
}

TEST(DesktopDevice, ANotificationThatNoDesktopShowsIsOnlyLogged) {
    // No session bus, so nothing that could show it. Set before any thread of this test runs.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    const support::TempFolder data;
    DesktopDevice device(data.path(), "127.0.0.1", 1);
    const auto log = data.path() / "log";
    const int terminal = dup(STDERR_FILENO);
    const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    dup2(file, STDERR_FILENO);
    device.showLocalNotification("Come back", 0, 1);
    std::string logged;
    // The line may come after the call has returned, so the log is read again every 50 ms, at most
    // 400 times, which makes 20 seconds.
    for (int wait = 0; wait < 400 && logged.find("No desktop notifications") == std::string::npos;
         ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        logged = engine::Assets(data.path()).read("log");
    }
    // Nothing between the redirection and this line may return early, or later output would still
    // go to the log file.
    dup2(terminal, STDERR_FILENO);
    close(file);
    close(terminal);
    EXPECT_THAT(logged, testing::HasSubstr("--from-notification collects the bonus"));
    EXPECT_FALSE(device.openThroughNotification());
}

TEST(Reachability, DoesNotFlap) {
    Reachability server;
    std::string answers;
    // One success makes the server reachable and wipes out the failures before it. Two failures in
    // a row change nothing after that; the third, at the eighth probe, turns the answer.
    for (const char probe : std::string_view("-+--+---+")) {
        server.record(probe == '+');
        answers += server.reachable() ? '+' : '-';
    }
    EXPECT_EQ(answers, "-++++++-+");
}

TEST(ConnectionWatch, TellsAListeningPortFromAClosedOne) {
    const support::HttpStub server([](const auto&) { return support::HttpStub::Reply{}; });
    const ConnectionWatch open("127.0.0.1", server.port());
    const ConnectionWatch closed("127.0.0.1", 1);
    while (closed.reachable()) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(open.reachable());
}

TEST(DesktopPlugins, SayWhatHappened) {
    struct Listener : SocialListener {
        void onLogin(bool success, const std::string& message) override {
            heard = success ? "success" : message;
        }
        std::string heard;
    } listener;
    // Declared after the listener, so the stage is destroyed first and the listener outlives the
    // app it is registered with.
    support::Stage stage;
    common::Context& context = stage.app.context();

    context.social.setListener(listener);
    context.social.login({"email"});
    stage.app.frame();
    EXPECT_EQ(listener.heard, "cancelled");
    EXPECT_TRUE(stage.app.showsText("not available"));

    context.share.nativeShare({.text = "Join 1234", .link = "there"});
    EXPECT_EQ(stage.app.clipboard(), "Join 1234\nthere");
    EXPECT_TRUE(stage.app.showsText("Copied"));
}

TEST(CrashReporterDeathTest, WritesTheLastBreadcrumbs) {
    const support::TempFolder data;
    const auto report = data.path() / "report";
    EXPECT_FALSE(loadCrashReporter(data.path(), report, "Velkor"));

    // Runs in the child process of the death test, so the report file is what brings the result
    // back.
    const auto crash = [&] {
        loadCrashReporter(engine::programFolder() / "..", report, "Velkor");
        for (int step = 0; step < 1000; ++step) base::breadcrumb("step/" + std::to_string(step));
        std::abort();
    };
    EXPECT_EXIT(crash(), testing::KilledBySignal(SIGABRT), "");
    const std::string text = engine::Assets(data.path()).read("report");
    // Of the 1000 breadcrumbs the last 64 are kept, 936 to 999, oldest first.
    EXPECT_THAT(text, testing::StartsWith("Velkor\nAborted\nstep/936\n"));
    EXPECT_THAT(text, testing::EndsWith("step/999\n"));
}

}  // namespace
}  // namespace platform
