#pragma once

#include <functional>

#include "platform/plugins.h"

/// The plugins as far as a desktop has them: no ad network, no social provider, a clipboard.
namespace platform {

/// Puts a text on the clipboard; false if that failed.
using Clipboard = std::function<bool(const std::string&)>;

class NoAds final : public Ads {
public:
    bool init() override { return true; }
    void cache(const std::string& /*unit*/) override {}
    bool isAvailable(const std::string& /*unit*/) override { return false; }
    void show(const std::string& /*unit*/) override {}
    void hide(const std::string& /*unit*/) override {}
};

/// A login says that it is unavailable and ends as cancelled; a share goes to the clipboard.
class NoSocial final : public Social {
public:
    explicit NoSocial(Clipboard clipboard) : clipboard_(std::move(clipboard)) {}

    void login(const std::vector<std::string>& permissions) override;
    void logout() override {}
    bool isLoggedIn() override { return false; }
    void shareDialog(const LinkShare& share) override;

private:
    Clipboard clipboard_;
};

class ClipboardShare final : public Share {
public:
    explicit ClipboardShare(Clipboard clipboard) : clipboard_(std::move(clipboard)) {}
    void nativeShare(const ShareInfo& share) override;

private:
    Clipboard clipboard_;
};

/// Nothing leaves the machine.
class LoggedAnalytics final : public Analytics {
public:
    void setCollectionEnabled(bool enabled) override;
    void setUserProperty(const std::string& name, const std::string& value) override;
    void logEvent(const std::string& name, const Parameters& parameters) override;
};

}  // namespace platform
