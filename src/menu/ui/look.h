#pragma once

#include <string>

#include "common/context.h"
#include "common/palette.h"
#include "common/utilities.h"

/// The colours, text styles and small pieces that all screens of the menu share.
namespace menu {

namespace key = common::key;
namespace palette = common::palette;
namespace Utilities = common::Utilities;

using engine::kVisibleSize;
using engine::Size;
using engine::Vec2;
using Utilities::Click;

inline constexpr engine::Color kMuted{96, 104, 122};
/// Darker than in the games: the home screen is colourful enough to compete with a dialog.
inline constexpr engine::Color kDim = palette::kNavy.withAlpha(190);
inline constexpr engine::Color kWarning{206, 44, 49};

constexpr engine::TextStyle textStyle(float size, engine::Color color = palette::kNavy) {
    return {.size = size, .color = color};
}

/// A text that starts at `left` and fits into `box`.
engine::Label& addLeftLabel(engine::Node& parent, std::string text, engine::TextStyle style,
                            Vec2 left, Size box);

/// A picture as large as fits into `box`.
engine::Sprite& addPicture(engine::Node& parent, std::string_view picture, Vec2 position, Size box);

/// A button that is only a picture, as large as fits into `box`.
engine::Button& addPictureButton(engine::Node& parent, std::string_view picture, Vec2 position,
                                 Size box, engine::Tag tag, Click onClick);

/// Marks a button as one of the social login, with a sign at its left.
engine::Button& withSocialSign(engine::Button& button);

/// Whether a player's picture came from the social login.
bool isDownloadedPicture(std::string_view picture);

/// A player's round picture. The default one stands in for whatever cannot be shown.
engine::Sprite& addPlayerPicture(common::Context& context, engine::Node& parent,
                                 const std::string& picture, Vec2 position, float diameter);

/// The sign on a button that leads further; it points to the right.
engine::Label& addChevron(engine::Node& button, engine::Color color);

/// A disc, for the ring around a round picture.
engine::Layout& addDisc(engine::Node& parent, Vec2 position, float diameter, engine::Color color);

}  // namespace menu
