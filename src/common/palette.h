/*
 * Holds the colours shared by dialogs and notices as compile-time constants.
 */
#pragma once

#include "engine/geometry.h"

namespace common::palette {

// Also the base of kDim, so a change here changes the veil behind dialogs.
inline constexpr engine::Color kNavy{0, 29, 57};
inline constexpr engine::Color kCream{255, 246, 226};
inline constexpr engine::Color kPink{239, 54, 113};
inline constexpr engine::Color kGold{255, 196, 54};
inline constexpr engine::Color kSlate{44, 74, 110};
inline constexpr engine::Color kRed{205, 40, 56};
/// Laid over the screen behind a dialog.
inline constexpr engine::Color kDim = kNavy.withAlpha(128);

}  // namespace common::palette
