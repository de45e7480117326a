/*
 * Shows frames of coloured and textured triangles in an SDL window, through one of two classes
 * behind the same interface. rendererFor asks SDL for an accelerated renderer first, and falls
 * back to one that draws in memory and copies the finished frame to the window's surface. With
 * both, a frame begins with clear, which tells its size in pixels, goes on with setClip and draw,
 * and ends with present.
 */
#include "engine/renderer.h"

#include <SDL.h>

#include "base/log.h"
#include "engine/software_renderer.h"

namespace engine {
namespace {

class GpuRenderer final : public Renderer {
public:
    explicit GpuRenderer(SDL_Renderer* renderer) : renderer_(renderer, SDL_DestroyRenderer) {
        // This mode governs triangles without a texture; textured ones follow the mode of their
        // texture, set in upload.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    Image upload(Bitmap bitmap) override {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              bitmap.width, bitmap.height);
        // draw passes an empty image on as no texture, so the triangles then show their plain
        // vertex colours.
        if (texture == nullptr) return nullptr;
        SDL_UpdateTexture(texture, nullptr, bitmap.pixels.data(), bitmap.width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return {texture, SDL_DestroyTexture};
    }

    Size clear(Color color) override {
        // A clip stays set across frames, so without this the last clip of one frame would cut the
        // first draws of the next.
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
        SDL_RenderClear(renderer_.get());
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
        return {static_cast<float>(width), static_cast<float>(height)};
    }

    void setClip(const Rect& pixels) override {
        const SDL_Rect area{int(pixels.origin.x), int(pixels.origin.y), int(pixels.size.width),
                            int(pixels.size.height)};
        SDL_RenderSetClipRect(renderer_.get(), &area);
    }

    void draw(const Image& image, std::span<const Vertex> vertices) override {
        // front() needs at least one vertex.
        if (vertices.empty()) return;
        const Vertex& first = vertices.front();
        // Positions, colours and uv are read in place from the interleaved vertices, each with the
        // size of a Vertex as stride. Without indices, every three vertices in a row make a
        // triangle. The cast needs Color to be laid out as four bytes in the order r, g, b, a.
        SDL_RenderGeometryRaw(renderer_.get(), static_cast<SDL_Texture*>(image.get()),
                              &first.position.x, sizeof first,
                              reinterpret_cast<const SDL_Color*>(&first.color), sizeof first,
                              &first.uv.x, sizeof first, int(vertices.size()), nullptr, 0, 0);
    }

    void present() override { SDL_RenderPresent(renderer_.get()); }

private:
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
};

/// SDL's own software renderer reads outside large textures, so ours stands in for it.
class WindowSoftwareRenderer final : public SoftwareRenderer {
public:
    explicit WindowSoftwareRenderer(SDL_Window* window) : SoftwareRenderer(1, 1), window_(window) {}

    Size clear(Color color) override {
        // The window may have changed its size since the last frame. Without a surface the frame
        // keeps the size it had, 1 by 1 at first.
        if (const SDL_Surface* surface = SDL_GetWindowSurface(window_))
            resize(surface->w, surface->h);
        return SoftwareRenderer::clear(color);
    }

    void present() override {
        // This fills frame(), so it has to come before the copy.
        SoftwareRenderer::present();
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        // A window resized since clear has a surface of another size, and copying by that size
        // could read past the frame. Such a frame is dropped, and the next clear takes up the new
        // size.
        if (surface == nullptr || surface->w != frame().width || surface->h != frame().height)
            return;
        SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_RGBA32, frame().pixels.data(),
                          surface->w * 4, surface->format->format, surface->pixels, surface->pitch);
        SDL_UpdateWindowSurface(window_);
    }

private:
    SDL_Window* window_;
};

}  // namespace

std::unique_ptr<Renderer> rendererFor(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info{};
    // A failed creation gives a null renderer, for which SDL reports an error here, so it ends in
    // the fallback just like a renderer without the accelerated flag.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0) {
        return std::make_unique<GpuRenderer>(renderer);
    }
    // SDL does not allow a window's surface to be used together with a renderer on that window, so
    // the renderer goes first.
    SDL_DestroyRenderer(renderer);
    logging::info("Drawing without a graphics card");
    return std::make_unique<WindowSoftwareRenderer>(window);
}

}  // namespace engine
