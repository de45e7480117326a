#pragma once

#include <memory>
#include <span>

#include "engine/bitmap.h"

struct SDL_Window;

namespace engine {

struct Vertex {
    /// In pixels from the top left.
    Vec2 position;
    Color color;
    Vec2 uv;
};

/// What puts textured triangles into pixels: the graphics card, or the processor.
class Renderer {
public:
    /// A renderer's own form of a bitmap. It must not outlive the renderer.
    using Image = std::shared_ptr<void>;

    virtual ~Renderer() = default;

    virtual Image upload(Bitmap bitmap) = 0;
    /// Starts a frame, and returns its size in pixels.
    virtual Size clear(Color color) = 0;
    virtual void setClip(const Rect& pixels) = 0;
    /// Three vertices for each triangle; without an image they are filled with their colours.
    virtual void draw(const Image& image, std::span<const Vertex> vertices) = 0;
    virtual void present() = 0;
};

/// The graphics card if there is one, else the processor.
std::unique_ptr<Renderer> rendererFor(SDL_Window* window);

}  // namespace engine
