#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {

/// Pixels in rows from the top, with straight alpha.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Bitmap halved() const;
    /// Gives clear pixels a neighbour's colour, so that filtering leaves no dark fringe.
    void bleedEdges();
};

/// The size that a PNG or JPEG declares, read without decoding it.
std::optional<Size> encodedSize(std::string_view bytes);
/// Knows PNG and JPEG only.
std::optional<Bitmap> decodeBitmap(std::string_view bytes);

}  // namespace engine
