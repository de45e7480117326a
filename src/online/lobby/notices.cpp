/*
 * Shows message boards and finds them again in the scene by their tags, without keeping pointers
 * to them. The alert and the waiting text share one tag, so closing or asking for an alert covers
 * both. Button presses end in member functions that call back into the scene's own code, which
 * decides where to go next.
 */
#include "online/lobby/notices.h"

#include "common/dialog.h"
#include "common/popups.h"

namespace online {
namespace {

using namespace common::Utilities;
using common::Dialog;
namespace palette = common::palette;

enum class Tag {
    Alert = 20181,
    AlertPanel = 201844,
    Header = 10104,
    Title = 10103,
    Ok = 20182,
    VersionDialog = 201821,
    Update = 201822,
    NotNow = 201823,
};

constexpr int kVersionZ = 7;
// The spinner lies over the version dialog at 7 but under an alert at 13, so a failure message is
// not hidden by a busy overlay.
constexpr int kBusyZ = 12;
constexpr int kAlertZ = 13;
constexpr engine::TextStyle kMessageStyle{.size = 20, .color = palette::kNavy};

Dialog openBoard(engine::Node& scene, Tag tag, int z, float height) {
    return {scene,
            {.tag = tag, .z = z, .size = {420, height}, .panel = "exitgameboard.png", .band = ""}};
}

/// A board with a header plate on its top edge and a message, and room for buttons below.
Dialog openMessage(engine::Node& scene, Tag tag, int z, const std::string& title,
                   const std::string& message) {
    const Dialog dialog = openBoard(scene, tag, z, 270);
    addPanel(dialog.body(), "Login_bg.png", dialog.at(0, 4), {260, 62}).setTag(Tag::Header);
    dialog.addText(title, {.size = 34, .color = palette::kPink}, 4, 50).setTag(Tag::Title);
    dialog.addText(message, kMessageStyle, 114, 130);
    return dialog;
}

}  // namespace

void Notices::goToHome(const std::string& message, std::function<void()> onOk) {
    const Dialog dialog = openMessage(scene_, Tag::Alert, kAlertZ, "Oopss!!", message);
    dialog.body().setTag(Tag::AlertPanel);
    // The alert has to go before the callback runs: `onOk` may open another alert under the same
    // tag, and a removal afterwards would hit the new one.
    dialog.addButton(0, 1, "yes.png", "OK", Tag::Ok, dialog.closing([this, onOk = std::move(onOk)] {
        okAlertButtonclicked(onOk);
    }));
}

void Notices::okAlertButtonclicked(const std::function<void()>& onOk) {
    context_.playClick();
    // Calling an empty std::function throws, and `onOk` is empty by default.
    if (onOk) onOk();
}

void Notices::showWaitingText(const std::string& message) {
    const Dialog dialog = openBoard(scene_, Tag::Alert, kAlertZ, 150);
    dialog.body().setTag(Tag::AlertPanel);
    dialog.addText(message, kMessageStyle, 75, 110);
}

void Notices::closeAlert() {
    scene_.removeChild(Tag::Alert);
}

bool Notices::isAlertShown() const {
    return scene_.child(Tag::Alert) != nullptr;
}

void Notices::LoadActivityIndicator() {
    common::LoadActivityIndicator(scene_, kBusyZ, {0, 53, 107, 50});
}

void Notices::removeActivityIndicator() {
    scene_.removeChild(common::PopupTag::ActivityIndicator);
}

bool Notices::isBusy() const {
    return scene_.child(common::PopupTag::ActivityIndicator) != nullptr;
}

void Notices::renderVersionUpdateLayout(const std::string& message,
                                        const std::function<void()>& onLeave) {
    const Dialog dialog = openMessage(scene_, Tag::VersionDialog, kVersionZ, "UPDATE", message);
    // This handler is not wrapped in `closing`, so the dialog is still in the scene while
    // `onLeave` runs. NOT NOW closes it first.
    dialog.addButton(0, 2, "yes.png", "UPDATE", Tag::Update,
                     [this, onLeave] { versionUpdateButtonClicked(true, onLeave); });
    dialog.addButton(1, 2, "no.png", "NOT NOW", Tag::NotNow, dialog.closing([this, onLeave] {
        versionUpdateButtonClicked(false, onLeave);
    }));
}

void Notices::versionUpdateButtonClicked(bool update, const std::function<void()>& onLeave) {
    // `onLeave` is called unchecked, so it must not be empty. It also must not destroy this object
    // at once, since the context is still needed to open the store page.
    onLeave();
    if (update) context_.device.openUrl(context_.settings.ownStorePageAddress);
}

}  // namespace online
