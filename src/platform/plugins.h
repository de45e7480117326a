#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/weak_ref.h"

/// The outside services of the app. Listeners are called on the engine's thread, never from
/// within the call that caused them. A listener that is destroyed is forgotten by itself; derive
/// a collaborator from it, not a node.
namespace platform {

template <class Listener>
class Plugin {
public:
    virtual ~Plugin() = default;
    void setListener(Listener& listener) { listener_ = listener; }
    void removeListener() { listener_ = nullptr; }
    Listener* listener() const { return listener_.get(); }

private:
    base::WeakRef<Listener> listener_;
};

class AdsListener : public base::Referable {
public:
    virtual ~AdsListener() = default;
    virtual void adViewDidReceiveAd(const std::string& /*name*/) {}
    virtual void adViewDidFailToReceiveAdWithError(const std::string& /*name*/,
                                                   const std::string& /*message*/) {}
    virtual void adViewWillPresentScreen(const std::string& /*name*/) {}
    virtual void adViewDidDismissScreen(const std::string& /*name*/) {}
    virtual void adViewWillDismissScreen(const std::string& /*name*/) {}
    virtual void adViewWillLeaveApplication(const std::string& /*name*/) {}
    virtual void reward(const std::string& /*name*/, const std::string& /*currency*/,
                        double /*amount*/) {}
};

class Ads : public Plugin<AdsListener> {
public:
    virtual bool init() = 0;
    virtual void cache(const std::string& unit) = 0;
    virtual bool isAvailable(const std::string& unit) = 0;
    virtual void show(const std::string& unit) = 0;
    virtual void hide(const std::string& unit) = 0;

    /// Starts the plugin, trying a second time if the first fails.
    void start() {
        if (!init()) init();
    }
};

struct SocialUser {
    std::string id;
    std::string firstName;
    std::string email;
    std::string pictureAddress;
};

struct LinkShare {
    std::string title;
    std::string text;
    std::string link;
    std::string image;
};

/// The message of a login that the player gave up.
inline constexpr const char* kLoginCancelled = "cancelled";

class SocialListener : public base::Referable {
public:
    virtual ~SocialListener() = default;
    virtual void onLogin(bool /*success*/, const std::string& /*message*/) {}
    /// Follows a successful onLogin.
    virtual void onGetUserInfo(const SocialUser& /*user*/) {}
    virtual void onSharedSuccess(const std::string& /*message*/) {}
    virtual void onSharedFailed(const std::string& /*message*/) {}
    virtual void onSharedCancel() {}
};

class Social : public Plugin<SocialListener> {
public:
    virtual void login(const std::vector<std::string>& permissions) = 0;
    virtual void logout() = 0;
    virtual bool isLoggedIn() = 0;
    virtual void shareDialog(const LinkShare& share) = 0;
};

struct ShareInfo {
    /// The target that lets the player pick one.
    static constexpr int kChooser = 3;

    std::string title;
    std::string text;
    std::string link;
    std::string image;
    int platform = kChooser;
    bool showDialog = true;
};

enum class ShareState { Success, Failure, Cancelled };

class ShareListener : public base::Referable {
public:
    virtual ~ShareListener() = default;
    virtual void onShareState(ShareState state, const std::string& error) = 0;
};

/// The outcome of every share is logged by the plugin itself.
class Share : public Plugin<ShareListener> {
public:
    virtual void nativeShare(const ShareInfo& share) = 0;
};

class Analytics {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~Analytics() = default;
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void logEvent(const std::string& name, const Parameters& parameters) = 0;
};

}  // namespace platform
