#pragma once

#include "common/dialog.h"
#include "engine/list_view.h"
#include "menu/ui/look.h"
#include "menu/ui/tags.h"

/// What the menu puts on its dialogs.
namespace menu {

using common::Dialog;

inline constexpr float kDialogWidth = Dialog::kHeadWidth;
/// The width of what stands on a dialog.
inline constexpr float kContentWidth = 360;
inline constexpr Size kWideButton{300, 62};

/// A button with a white title that is as large as its height allows.
engine::Button& addTitledButton(const Dialog& dialog, std::string picture, std::string title,
                                Vec2 position, Size size, Tag tag, Click onClick);

/// The button that starts a game, at the foot of the panel. It clicks.
void addPlayButton(common::Context& context, const Dialog& dialog, Tag tag, Click onPlay);

/// A message on a white field between the head and the foot; returns the field.
engine::Sprite& addMessage(const Dialog& dialog, std::string text);

/// A list from `down` to the foot of the panel.
engine::ListView& addList(const Dialog& dialog, float down, float gap);

}  // namespace menu
