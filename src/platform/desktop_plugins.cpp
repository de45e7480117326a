/*
 * Stands in for the outside services on a desktop: shares go to the clipboard, logins are declined
 * and analytics become debug log lines. Logins and shares show a banner at once, then tell their
 * listener through an action queued on the engine's overlay. That delay keeps the promise that a
 * listener is never called from within the call that caused it.
 */
#include "platform/desktop_plugins.h"

#include "base/log.h"
#include "base/text.h"
#include "engine/director.h"
#include "platform/notice_banner.h"

namespace platform {
namespace {

constexpr const char* kCopyFailed = "The clipboard is not available.";

/// Tells the plugin's listener, whoever it is by then, in the next frame.
template <class Listener, class Tell>
void answer(const Plugin<Listener>& plugin, Tell tell) {
    // The listener is looked up when the action runs, so one that was removed or destroyed
    // meanwhile is skipped. The plugin is captured by reference and must outlive the queued
    // action.
    engine::Director::get().overlay().run([&plugin, tell] {
        if (Listener* listener = plugin.listener()) tell(*listener);
    });
}

bool copyLines(const Clipboard& clipboard, std::vector<std::string> lines) {
    // Empty parts would leave blank lines: title "A", no text and link "L" become two lines, not
    // three.
    std::erase(lines, "");
    const bool copied = clipboard(base::join(lines, "\n"));
    showBanner(copied ? "Copied to the clipboard. Paste it to share it." : kCopyFailed);
    logging::debug("share: {}", copied ? "success" : "failure");
    return copied;
}

}  // namespace

void NoSocial::login(const std::vector<std::string>& /*permissions*/) {
    showBanner("Social login is not available on this device.");
    // Success is never reported, so no onGetUserInfo follows.
    answer(*this, [](SocialListener& listener) { listener.onLogin(false, kLoginCancelled); });
}

void NoSocial::shareDialog(const LinkShare& share) {
    // The share's image is not copied, since the clipboard function takes only text.
    const bool copied = copyLines(clipboard_, {share.title, share.text, share.link});
    answer(*this, [copied](SocialListener& listener) {
        copied ? listener.onSharedSuccess("copied") : listener.onSharedFailed(kCopyFailed);
    });
}

void ClipboardShare::nativeShare(const ShareInfo& share) {
    const bool copied = copyLines(clipboard_, {share.title, share.text, share.link});
    answer(*this, [copied](ShareListener& listener) {
        listener.onShareState(copied ? ShareState::Success : ShareState::Failure,
                              copied ? "" : kCopyFailed);
    });
}

void LoggedAnalytics::setCollectionEnabled(bool enabled) {
    logging::debug("analytics: collection {}", enabled ? "on" : "off");
}

void LoggedAnalytics::setUserProperty(const std::string& name, const std::string& value) {
    logging::debug("analytics: {} is {}", name, value);
}

void LoggedAnalytics::logEvent(const std::string& name, const Parameters& parameters) {
    std::string line = name;
    // The map iterates in key order, so event "buy" with b=2 and a=1 is logged as "buy a=1 b=2".
    for (const auto& [key, value] : parameters) line += fmt::format(" {}={}", key, value);
    logging::debug("analytics: {}", line);
}

}  // namespace platform
