#pragma once

#include "engine/list_view.h"
#include "menu/ui/look.h"
#include "menu/ui/tags.h"

namespace menu {

inline constexpr float kDialogWidth = 420;
/// The width of what stands on a dialog.
inline constexpr float kContentWidth = 360;
inline constexpr Size kWideButton{300, 62};
inline constexpr Size kHalfButton{168, 58};

struct DialogLook {
    std::string_view frame = "exitgameboard.png";
    float height = 0;
    std::string title;
    Tag tag = Tag::None;
    Tag overlayTag = Tag::None;
    int z = layer::kDialog;
};

/// A titled card in the middle of the view, on a panel that takes every touch.
class Dialog : public engine::Layout {
public:
    /// Shows a dialog on a dimmed overlay of its own, in place of one with the same overlay tag.
    static Dialog& open(common::Context& context, engine::Node& scene, const DialogLook& look);

    Dialog(common::Context& context, const DialogLook& look);

    /// Removes the dialog, with its overlay if it has one of its own.
    void close();
    /// A handler that closes the dialog and then calls `then`.
    Click closing(Click then = {});

    /// The point `x` right of the card's middle and `down` from its top edge.
    Vec2 at(float x, float down) const;
    /// Only for a dialog made by open().
    engine::Layout& overlay() const { return *overlay_; }
    engine::Sprite& frame() const { return frame_; }
    engine::Label& title() const { return title_; }

    /// It clicks, closes the dialog and then calls `onClosed`.
    void addCloseButton(Tag tag, Click onClosed = {});
    engine::Button& addButton(std::string picture, std::string title, Vec2 position, Size size,
                              Tag tag, Click onClick);
    /// The button that starts a game, at the foot of the card. It clicks.
    void addPlayButton(Tag tag, Click onPlay);
    /// A message on a white field below the title; returns the field.
    engine::Sprite& addMessage(std::string text, float height);
    /// A list from `down` to the foot of the card.
    engine::ListView& addList(float down, float gap);

private:
    common::Context& context_;
    engine::Sprite& frame_;
    engine::Label& title_;
    engine::Layout* overlay_ = nullptr;
};

}  // namespace menu
