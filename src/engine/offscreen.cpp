#include "engine/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

Offscreen::Offscreen(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
               SDL_FreeSurface),
      renderer_(SDL_CreateSoftwareRenderer(surface_.get()), SDL_DestroyRenderer),
      canvas_(renderer_.get()) {}

Bitmap Offscreen::finish() {
    SDL_RenderFlush(renderer_.get());
    const auto* first = static_cast<const Color*>(surface_->pixels);
    Bitmap bitmap{surface_->w, surface_->h, {first, first + surface_->w * surface_->h}};
    for (Color& pixel : bitmap.pixels) pixel.a = 255;
    return bitmap;
}

Bitmap screenshot(Director& director, int width, int height) {
    Offscreen offscreen(2 * width, 2 * height);
    offscreen.submit(director);
    return offscreen.finish().halved();
}

bool savePng(Bitmap bitmap, const std::filesystem::path& file) {
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(bitmap.pixels.data(), bitmap.width, bitmap.height, 32,
                                           bitmap.width * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

}  // namespace engine
