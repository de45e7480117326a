/*
 * Draws a director's frame in memory and writes bitmaps as PNG files through SDL.
 */
#include "engine/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

Bitmap Offscreen::finish() {
    renderer_.present();
    return renderer_.frame();
}

Bitmap screenshot(Director& director, int width, int height) {
    Offscreen offscreen(width, height);
    offscreen.submit(director);
    return offscreen.finish();
}

bool savePng(Bitmap bitmap, const std::filesystem::path& file) {
    // The surface borrows the bitmap's pixels without copying them, so it must not outlive the
    // bitmap. Rows are packed at 4 bytes a pixel.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(bitmap.pixels.data(), bitmap.width, bitmap.height, 32,
                                           bitmap.width * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

}  // namespace engine
