#pragma once

#include <span>
#include <utility>

#include "engine/gpu_cache.h"

namespace engine {

class Director;
class Node;

/// Draws the node tree with a renderer. Nodes call the shapes in their own coordinates.
class Canvas {
public:
    explicit Canvas(Renderer& renderer) : renderer_(renderer), cache_(renderer) {}

    /// Submits a whole frame, letterboxed in the renderer's output, without presenting it.
    void drawFrame(Director& director);
    void drawTree(const Node& node);

    void fill(const Rect& rect, Color color, float cornerRadius = 0);
    void drawPicture(const Picture& picture, const Rect& rect, Color tint);
    /// A picture whose edges fall on whole pixels, so that neighbours leave no seam.
    void drawTile(const Picture& picture, const Rect& rect, Color tint);
    void drawNineSlice(const Picture& picture, const Rect& rect, Color tint);
    /// The circle inside `rect`, cut from the middle of the picture.
    void drawDisc(const Picture& picture, const Rect& rect, Color tint);
    /// The part between twelve o'clock and `turns` clockwise, or anticlockwise if negative.
    void drawSweep(const Picture& picture, const Rect& rect, float turns, Color tint);
    void drawText(const std::shared_ptr<const TextBlock>& text, Vec2 center, Color tint);

    /// Runs `draw` with a further transform, or with a clip.
    template <class Draw>
    void transformed(const Transform& transform, Draw draw) {
        const Transform outer = std::exchange(toPixels_, toPixels_ * transform);
        draw();
        toPixels_ = outer;
    }
    template <class Draw>
    void clipped(const Rect& rect, Draw draw) {
        const Rect outer = clip_;
        setClip(clip_.intersection(toPixels_(rect)));
        if (!clip_.empty()) draw();
        setClip(outer);
    }

private:
    void setClip(const Rect& pixels);
    bool shows(const Rect& rect) const;
    float density() const;
    Color faded(Color color) const;
    Renderer::Image imageOf(const Picture& picture, Size shown);
    /// `uv` is in fractions of the texture, from its top left.
    void quad(const Renderer::Image& image, const Rect& rect, const Rect& uv, Color color,
              bool snap);
    /// A convex fan around the rectangle's centre, with a soft rim if `smooth`.
    void fan(const Renderer::Image& image, const Rect& rect, const Rect& uv,
             std::span<const Vec2> rim, Color color, bool smooth);

    Renderer& renderer_;
    GpuCache cache_;
    Transform toPixels_;
    Rect clip_;
    float opacity_ = 1;
};

}  // namespace engine
