#pragma once

#include <filesystem>
#include <memory>

#include "engine/canvas.h"

struct SDL_Surface;

namespace engine {

/// A canvas in memory, for drawing without a window.
class Offscreen {
public:
    Offscreen(int width, int height);

    /// Builds the frame's drawing commands, as for a window, without executing them.
    void submit(Director& director) { canvas_.drawFrame(director); }
    /// Executes what was submitted.
    Bitmap finish();

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
    Canvas canvas_;
};

/// The current frame, smoothed by drawing it at twice the size.
Bitmap screenshot(Director& director, int width, int height);
bool savePng(Bitmap bitmap, const std::filesystem::path& file);

}  // namespace engine
