/*
 * Builds the settings dialog as four rows at a fixed spacing: links at the top and bottom, two
 * switches between them. A switch keeps no state of its own: its picture is chosen from the stored
 * flag when the row is drawn, and a tap flips that flag and changes the picture to match.
 */
#include "menu/options/settings_dialog.h"

namespace menu {

namespace {

constexpr Size kRow{kContentWidth, 68};

// Rows are 78 apart and 68 high, which leaves a gap of 10. Row 0 lies at 126 and row 3 at 126 +
// 234 = 360; a fifth row would lie at 438, beyond the dialog's height of 428.
Vec2 rowPlace(const Dialog& dialog, int row) {
    return dialog.at(0, 126 + 78.f * row);
}

void addRowLabel(const Dialog& dialog, int row, std::string text) {
    addLeftLabel(dialog.body(), std::move(text), textStyle(21),
                 rowPlace(dialog, row) + Vec2{22 - kRow.width / 2, 0}, {240, kRow.height - 12});
}

void addLinkRow(const Dialog& dialog, int row, std::string text, Tag tag, Click onClick) {
    auto& button = addTitledButton(dialog, "SettingBg.png", "", rowPlace(dialog, row), kRow, tag,
                                   std::move(onClick));
    addChevron(button, kMuted);
    addRowLabel(dialog, row, std::move(text));
}

std::string_view switchPicture(bool on) {
    return on ? "Check-with.png" : "check-without.png";
}

// Starts from the stored flag and not from the picture, so the two agree again after a tap even if
// the flag was changed elsewhere.
void checkBoxButtonClick(common::StorageWrapper& storage, key::Flag flag, engine::Button& button) {
    const bool on = !storage.getBoolForKey(flag);
    storage.setBoolForKey(flag, on);
    button.setPicture(switchPicture(on));
}

void addSwitchRow(const Dialog& dialog, int row, std::string text, Tag tag,
                  common::StorageWrapper& storage, key::Flag flag) {
    const Vec2 place = rowPlace(dialog, row);
    Utilities::addPanel(dialog.body(), "SettingBg.png", place, kRow);
    addRowLabel(dialog, row, std::move(text));
    auto& button = addPictureButton(dialog.body(), switchPicture(storage.getBoolForKey(flag)),
                                    place + Vec2{128, 0}, {68, 42}, tag, {});
    // The handler needs the button itself to change its picture, so the button is made with an
    // empty click and gets its handler here.
    button.onClick([&storage, flag, &button] { checkBoxButtonClick(storage, flag, button); });
}

}  // namespace

void renderSettinglayout(Stage stage, Click editProfile) {
    auto& context = stage.context;
    const Dialog dialog = stage.open({.frame = "selectplayer_bg.png",
                                      .height = 428,
                                      .title = context.text("mainscreen_settings_btn"),
                                      .tag = Tag::SettingsDialog,
                                      .overlayTag = Tag::SettingsOverlay});
    stage.addCloseButton(dialog, Tag::SettingsDialog);
    addLinkRow(dialog, 0, context.text("mainscreen_profile_btn"), Tag::ProfileRow,
               context.withClick(dialog.closing(std::move(editProfile))));
    addSwitchRow(dialog, 1, context.text("mainscreen_sound_btn"), Tag::SoundSwitch, stage.storage,
                 key::kSound);
    addSwitchRow(dialog, 2, context.text("mainscreen_vibration_btn"), Tag::VibrationSwitch,
                 stage.storage, key::kVibration);
    addLinkRow(dialog, 3, context.text("mainscreen_privacypolicy_btn"), Tag::PrivacyRow,
               [&context] { context.device.openUrl(context.settings.privacyPolicyAddress); });
}

}  // namespace menu
