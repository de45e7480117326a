#pragma once

#include "menu/ui/dialog_parts.h"

namespace menu {

inline constexpr std::string_view kErrorTitle = "Ooppss...!";
inline constexpr std::string_view kGoodNewsTitle = "Congratulation";

/// What sets one of the menu's dialogs apart; width and head are the same for all.
struct DialogPlan {
    std::string_view frame = "exitgameboard.png";
    float height = 0;
    std::string title;
    Tag tag = Tag::None;
    Tag overlayTag = Tag::None;
    Tag titleTag = Tag::None;
    int z = layer::kDialog;
    engine::Color dim = kDim;
};

/// Where the menu's collaborators show things: the scene, with its shared pop-ups. It has no
/// state of its own and is passed by value.
class Stage {
public:
    Stage(common::Context& appContext, engine::Node& menuScene)
        : context(appContext), storage(appContext.storage), scene(menuScene) {}

    /// Shows a dialog, in place of one with the same overlay tag.
    Dialog open(const DialogPlan& plan) const;
    /// It clicks, closes the dialog and then calls `onClosed`.
    void addCloseButton(const Dialog& dialog, Tag tag, Click onClosed = {}) const;
    /// The menu's one close handler, which every close button has.
    Click cancelBtnClick(const Dialog& dialog, Click onClosed) const;
    /// The close handler of the private-room dialog.
    Click loginCancelBtnClick(const Dialog& dialog) const { return cancelBtnClick(dialog, {}); }

    /// A message with an OK button. It replaces the alert on screen.
    void renderAlertView(std::string_view title, std::string text) const;
    /// The alert's OK: it clicks and closes the alert.
    Click alertLayer_okClicked(const Dialog& alert) const { return cancelBtnClick(alert, {}); }
    /// A short notice. It is dropped while another is showing.
    void renderToastLayout(std::string text) const;

    /// Shows the spinner, which takes every touch, unless it is up already.
    void LoadActivityIndicator() const;
    void removeActivityIndicator() const;

    /// Asks whether to leave the app; `onStay` follows a No.
    void renderQuitLayout(Click onStay) const;
    void menuCloseCallback() const { context.director.end(); }

    bool InternetConnectionAvailable() const { return context.device.isConnectionTypeFast(); }
    /// The question of the menu's start. No answer is kept: every later caller asks afresh.
    bool checkInternetAvailable() const { return InternetConnectionAvailable(); }
    bool loggedIn() const { return storage.getBoolForKey(key::kIsFirstLaunch); }

    common::Context& context;
    common::StorageWrapper& storage;
    engine::Node& scene;
};

}  // namespace menu
