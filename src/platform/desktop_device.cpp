/*
 * Implements the device for a desktop with libnotify, the engine's window and a few files in the
 * data folder. A notification is shown from a thread of its own, and following it creates a mark
 * file. The menu's later question removes that file, so the file is the only link between the two
 * and also works across runs.
 */
#include "platform/desktop_device.h"

#include <libnotify/notify.h>

#include <fstream>
#include <thread>

#include "base/log.h"
#include "engine/window.h"
#include "platform/data_folder.h"
#include "platform/notice_banner.h"

namespace platform {
namespace {

/// Shows the notification and waits, on a GLib loop of this thread's own, until it is closed.
void notifyAndWait(const std::string& text, std::filesystem::path mark) {
    GMainContext* context = g_main_context_new();
    // GDBus delivers signals to the context that was the thread's default when its proxy was made,
    // so this precedes every libnotify call.
    g_main_context_push_thread_default(context);
    notify_init("Velkor");
    NotifyNotification* note = notify_notification_new("Velkor", text.c_str(), "velkor");
    notify_notification_add_action(
        note, "default", "Collect",
        [](NotifyNotification*, char*, gpointer file) {
            const std::ofstream created(*static_cast<const std::filesystem::path*>(file));
        },
        &mark, nullptr);
    // The action receives a pointer to this function's own `mark`, which stays valid because the
    // loop does not end before the notification is closed. The reason is -1 until then, and TRUE
    // makes each iteration sleep until there is an event.
    if (notify_notification_show(note, nullptr)) {
        while (notify_notification_get_closed_reason(note) == -1) {
            g_main_context_iteration(context, TRUE);
        }
    } else {
        logging::info("No desktop notifications here; --from-notification collects the bonus");
    }
    g_object_unref(note);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
}

}  // namespace

DesktopDevice::DesktopDevice(const std::filesystem::path& dataFolder, std::string serverHost,
                             int serverPort)
    : deviceId_(keptDeviceId(dataFolder)),
      followedMark_(dataFolder / "notification-followed"),
      connection_(std::move(serverHost), serverPort) {}

void DesktopDevice::markOpenedThroughNotification() const {
    const std::ofstream created(followedMark_);
}

bool DesktopDevice::openThroughNotification() {
    std::error_code ignored;
    // remove returns true only if the file existed, so asking uses up the mark. Following two
    // notifications before the question counts once, and an error counts as not followed.
    return std::filesystem::remove(followedMark_, ignored);
}

void DesktopDevice::showLocalNotification(const std::string& text, int delaySeconds, int /*id*/) {
    // Detached: the desktop may take long to answer, and the player longer.
    std::thread([text, delaySeconds, mark = followedMark_] {
        std::this_thread::sleep_for(std::chrono::seconds(delaySeconds));
        notifyAndWait(text, mark);
    }).detach();
}

void DesktopDevice::setKeepScreenOn(bool on) {
    engine::Window::allowScreenSaver(!on);
}

void DesktopDevice::openUrl(const std::string& address) {
    if (address.empty()) return showBanner("No address is set up for this page.");
    if (!engine::Window::openInBrowser(address)) showBanner("Cannot open " + address);
}

}  // namespace platform
