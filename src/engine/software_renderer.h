#pragma once

#include <vector>

#include "engine/renderer.h"

namespace engine {

/// Draws into memory by a graphics card's rules, so that a screenshot shows what a window would.
/// Like a card's driver, it only queues what it is given until present().
class SoftwareRenderer : public Renderer {
public:
    SoftwareRenderer(int width, int height) { resize(width, height); }

    Image upload(Bitmap bitmap) override { return std::make_shared<Bitmap>(std::move(bitmap)); }
    Size clear(Color color) override;
    void setClip(const Rect& pixels) override { clip_ = pixels; }
    void draw(const Image& image, std::span<const Vertex> vertices) override;
    void present() override;

    const Bitmap& frame() const { return frame_; }

protected:
    void resize(int width, int height);

private:
    struct Batch {
        Image image;
        Rect clip;
        std::size_t end;
    };

    void fillTriangle(const Batch& batch, const Vertex* corners);

    Bitmap frame_;
    Color background_;
    Rect clip_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace engine
