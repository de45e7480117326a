#pragma once

#include <filesystem>

#include "engine/canvas.h"
#include "engine/software_renderer.h"

namespace engine {

/// A canvas in memory, for drawing without a window.
class Offscreen {
public:
    Offscreen(int width, int height) : renderer_(width, height) {}

    /// Builds the frame's drawing commands, as for a window, without executing them.
    void submit(Director& director) { canvas_.drawFrame(director); }
    /// Executes what was last submitted.
    Bitmap finish();

private:
    SoftwareRenderer renderer_;
    Canvas canvas_{renderer_};
};

Bitmap screenshot(Director& director, int width, int height);
bool savePng(Bitmap bitmap, const std::filesystem::path& file);

}  // namespace engine
