#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/gauges.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/text_field.h"

/// The widget factory. Each builder adds what it makes to `parent`, centred on `position`.
namespace common::Utilities {

using Click = std::function<void()>;

/// Covers the scene with "background.png" and makes the frames of the shared atlas known.
engine::Sprite& addBackground(engine::Node& scene);

/// A dimmed layer over the whole view that takes every touch: the ground of a dialog.
engine::Layout& addOverlay(engine::Node& scene, engine::Tag tag, int z);

engine::Sprite& addSprite(engine::Node& parent, std::string_view picture, engine::Vec2 position,
                          int z = 0);
engine::Sprite& addSpriteInLayout(engine::Layout& parent, std::string_view picture,
                                  engine::Vec2 position, int z = 0);
/// A frame of an atlas that is already known.
engine::Sprite& addSpriteInLayoutFromPlist(engine::Node& parent, std::string_view frame,
                                           engine::Vec2 position, int z = 0);

/// A nine-slice picture stretched to `size`.
engine::Sprite& addPanel(engine::Node& parent, std::string_view picture, engine::Vec2 position,
                         engine::Size size, int z = 0);

/// The text wraps and shrinks to fit `box`; a side of 0 has no limit.
engine::Label& addtitleLabel(engine::Node& parent, std::string text, const engine::TextStyle& style,
                             engine::Vec2 position, engine::Size box = {}, int z = 0);
engine::Label& addtitleLabelInLayout(engine::Layout& parent, std::string text,
                                     const engine::TextStyle& style, engine::Vec2 position,
                                     engine::Size box = {}, int z = 0);

/// What a button shows. With a size, the picture is stretched to it as a nine-slice.
struct ButtonLook {
    std::string picture;
    std::string title;
    engine::TextStyle style;
    engine::Size size;
};

engine::Button& addButton(engine::Node& parent, const ButtonLook& look, engine::Vec2 position,
                          engine::Tag tag, Click onClick, int z = 0);
engine::Button& addButtonInLayout(engine::Layout& parent, const ButtonLook& look,
                                  engine::Vec2 position, engine::Tag tag, Click onClick, int z = 0);

struct LabelledButton {
    engine::Button& button;
    engine::Label& label;
};

/// An icon at the button's left and the title, as a label, beside it; without a title the icon
/// is centred.
LabelledButton addButtonWithLabelInLayout(engine::Node& parent, const ButtonLook& look,
                                          std::string_view icon, engine::Vec2 position,
                                          engine::Tag tag, Click onClick, int z = 0);
/// The same as a display that takes no touches; its label is there to be rewritten.
LabelledButton addButtonWithReturnLabel(engine::Node& parent, const ButtonLook& look,
                                        std::string_view icon, engine::Vec2 position,
                                        engine::Tag labelTag, int z = 0);
/// The same with a touchable button.
LabelledButton addButtonWithReturnLabelAndClickableButton(
    engine::Node& parent, const ButtonLook& look, std::string_view icon, engine::Vec2 position,
    engine::Tag labelTag, Click onClick, int z = 0);

engine::TextField& addTextFieldInLayout(engine::Node& parent, std::string placeholder,
                                        std::string text, const engine::TextStyle& style,
                                        engine::Vec2 position, engine::Size size, int z = 0);

inline constexpr engine::Tag kRadialClipTag = 148;

/// A radial timer inside a clipping node tagged kRadialClipTag. The picture gives it its shape.
engine::RadialTimer& addProgressRadialInLayout(engine::Node& parent, std::string_view picture,
                                               bool reversed, float percent, engine::Vec2 position,
                                               engine::Size size, int z = 0);

/// A round avatar, downloaded from `url`.
engine::Sprite& imageClipper(engine::Node& parent, const std::string& url, engine::Vec2 position,
                             float diameter);

/// A player's picture, safe for whatever another player sent: an address is downloaded, a known
/// name is shown, and anything else gives "user.png".
engine::Sprite& addAvatar(engine::Node& parent, const std::string& picture, engine::Vec2 position,
                          float diameter, int z = 0);

/// A country's flag ("1.png" to "195.png") fitted into `box`; anything else gives the default.
engine::Sprite& addFlag(engine::Node& parent, std::string_view flag, engine::Vec2 position,
                        engine::Size box, int z = 0);

inline constexpr std::string_view kDefaultAvatar = "user.png";
inline constexpr std::string_view kDefaultFlag = "77.png";
inline constexpr int kFlagCount = 195;

}  // namespace common::Utilities
