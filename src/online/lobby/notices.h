#pragma once

#include <functional>
#include <string>

#include "common/context.h"

namespace online {

/// What the online scene lays over everything else: the alert, the busy overlay and the dialog
/// that asks for a newer version.
class Notices {
public:
    Notices(common::Context& context, engine::Node& scene) : context_(context), scene_(scene) {}

    /// An alert, in place of an earlier one. Its OK closes it and then calls `onOk`, if given.
    void goToHome(const std::string& message, std::function<void()> onOk = {});
    /// An alert of nothing but its text, which stays until it is closed.
    void showWaitingText(const std::string& message);
    void closeAlert();
    bool isAlertShown() const;

    /// The spinner, which takes every touch.
    void LoadActivityIndicator();
    void removeActivityIndicator();
    bool isBusy() const;

    /// Both of its buttons call `onLeave`; UPDATE also opens the store page.
    void renderVersionUpdateLayout(const std::string& message,
                                   const std::function<void()>& onLeave);

private:
    /// The alert's OK, after the alert has gone.
    void okAlertButtonclicked(const std::function<void()>& onOk);
    /// UPDATE leaves for the store page; NOT NOW, after the dialog has gone, only leaves.
    void versionUpdateButtonClicked(bool update, const std::function<void()>& onLeave);

    common::Context& context_;
    engine::Node& scene_;
};

}  // namespace online
