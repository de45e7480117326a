#pragma once

#include "engine/geometry.h"

namespace engine {

enum class Font {
    Bold,    ///< Stands for "fonts/Arial Bold.ttf".
    Marker,  ///< Stands for "fonts/Marker Felt.ttf".
    Plain,
};

/// How the lines of one text line up. Left and right swap for a right-to-left text.
enum class Align { Center, Left, Right };

struct TextStyle {
    float size = 16;
    Color color = kWhite;
    Font font = Font::Bold;
    Align align = Align::Center;
    float outline = 0;
    Color outlineColor = kWhite;
    /// No shadow while this is (0, 0).
    Vec2 shadow;
    Color shadowColor = kBlack;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
