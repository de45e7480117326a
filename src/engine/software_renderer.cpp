/*
 * Fills textured triangles on the processor, pixel by pixel, into an RGBA bitmap. draw appends
 * corners to one list and adds a batch that holds the image, the clip and the place where its
 * corners end. present paints the background and replays the batches in order, so later triangles
 * cover earlier ones. clear empties both lists and has to come before the draws of each frame.
 */
#include "engine/software_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

/// Red, green, blue and alpha, from 0 to 255, worked on at once.
using Channels = float __attribute__((vector_size(4 * sizeof(float))));

Channels channels(Color color) {
    return Channels{float(color.r), float(color.g), float(color.b), float(color.a)};
}

Channels bilinear(const Bitmap& image, Vec2 uv) {
    // Pixel centres lie at halves, hence the 0.5. In an image 4 wide, u = 0.5 gives x = 1.5, an
    // even mix of columns 1 and 2, while u = 0 is clamped to column 0 alone.
    const float x = std::clamp(uv.x * float(image.width) - 0.5f, 0.f, float(image.width - 1));
    const float y = std::clamp(uv.y * float(image.height) - 0.5f, 0.f, float(image.height - 1));
    const int left = int(x);
    const int top = int(y);
    const auto row = [&](int index) {
        const Color* pixels = &image.pixels[index * image.width];
        const Channels near = channels(pixels[left]);
        // The last column, like the last row below, is its own neighbour, so nothing is read
        // beyond the image.
        const Channels far = channels(pixels[std::min(left + 1, image.width - 1)]);
        return near + (far - near) * (x - float(left));
    };
    const Channels upper = row(top);
    return upper + (row(std::min(top + 1, image.height - 1)) - upper) * (y - float(top));
}

void blend(Color& pixel, Channels over) {
    const Channels under = channels(pixel);
    // The added 0.5 makes the later cut to int round to the nearest: 200 over 100 at alpha 128
    // gives 150.7, stored as 150.
    const Channels mixed = under + (over - under) * (over[3] / 255) + 0.5f;
    pixel = {std::uint8_t(int(mixed[0])), std::uint8_t(int(mixed[1])), std::uint8_t(int(mixed[2]))};
}

/// The first pixel whose centre lies at or beyond that coordinate. Using it for both ends of a
/// span draws a pixel on an edge that two triangles share exactly once.
int firstPixel(float coordinate, float low, float high) {
    // An edge at 3.2 gives 3, whose centre 3.5 lies beyond it, and an edge at 3.6 gives 4. The
    // clamp keeps the result within the clip: with a high of 100, an edge at 120 gives 100, which
    // serves as an end that is not drawn itself.
    return int(std::ceil(std::clamp(coordinate, low, high) - 0.5f));
}

// Needs two points of different height. fillTriangle only asks for rows whose centre lies at or
// below the upper point and above the lower one, which rules out a division by zero.
float crossing(Vec2 upper, Vec2 lower, float y) {
    return upper.x + (lower.x - upper.x) * (y - upper.y) / (lower.y - upper.y);
}

}  // namespace

void SoftwareRenderer::resize(int width, int height) {
    frame_.width = width;
    frame_.height = height;
    frame_.pixels.resize(static_cast<std::size_t>(width) * height);
}

Size SoftwareRenderer::clear(Color color) {
    background_ = color;
    vertices_.clear();
    batches_.clear();
    clip_ = {{}, {float(frame_.width), float(frame_.height)}};
    return clip_.size;
}

void SoftwareRenderer::draw(const Image& image, std::span<const Vertex> vertices) {
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    const Rect whole{{}, {float(frame_.width), float(frame_.height)}};
    // Cutting the clip to the frame here is what keeps fillTriangle from writing outside the
    // pixels, as it checks nothing else. The end counts all corners so far: draws of 6 and 3
    // vertices end at 6 and 9. The batch shares the image, which therefore lives at least until
    // the next clear.
    batches_.push_back({image, clip_.intersection(whole), vertices_.size()});
}

void SoftwareRenderer::present() {
    std::ranges::fill(frame_.pixels, background_);
    std::size_t next = 0;
    for (const Batch& batch : batches_) {
        // `next` runs on from batch to batch, so each draw must bring a multiple of three vertices
        // to keep the corners of later triangles together.
        for (; next < batch.end; next += 3) fillTriangle(batch, &vertices_[next]);
    }
}

void SoftwareRenderer::fillTriangle(const Batch& batch, const Vertex* corners) {
    const Vertex &a = corners[0], &b = corners[1], &c = corners[2];
    // A pixel's weights of the second and third corner.
    const Transform toWeights =
        Transform{b.position - a.position, c.position - a.position, a.position}.inverse();
    // The counterpart of toWeights: weights (0, 0) give the uv of a, (1, 0) that of b and (0, 1)
    // that of c.
    const Transform toUv{b.uv - a.uv, c.uv - a.uv, a.uv};
    const Channels base = channels(a.color);
    const Channels towardB = channels(b.color) - base;
    const Channels towardC = channels(c.color) - base;
    const auto* image = static_cast<const Bitmap*>(batch.image.get());

    std::array points{a.position, b.position, c.position};
    // Only this copy is sorted, for walking the edges. The weights still refer to the corners in
    // their given order.
    std::ranges::sort(points, {}, &Vec2::y);
    const auto& [top, middle, bottom] = points;
    const Vec2 low = batch.clip.origin;
    const Vec2 high = batch.clip.farCorner();

    for (int y = firstPixel(top.y, low.y, high.y); y < firstPixel(bottom.y, low.y, high.y); ++y) {
        const float centre = float(y) + 0.5f;
        const float one = crossing(top, bottom, centre);
        // The edge from top to bottom bounds every row on one side. The other side is the upper
        // short edge until the middle corner, and the lower one from there on.
        const float other =
            centre < middle.y ? crossing(top, middle, centre) : crossing(middle, bottom, centre);
        const int end = firstPixel(std::max(one, other), low.x, high.x);
        for (int x = firstPixel(std::min(one, other), low.x, high.x); x < end; ++x) {
            Vec2 weights = toWeights(Vec2{float(x) + 0.5f, centre});
            // Rounding can put a pixel on an edge slightly outside the triangle. The clamps keep
            // all three weights from going negative, so colours stay in range and uv within the
            // triangle.
            weights.x = std::clamp(weights.x, 0.f, 1.f);
            weights.y = std::clamp(weights.y, 0.f, 1 - weights.x);
            Channels color = base + towardB * weights.x + towardC * weights.y;
            if (image != nullptr) color *= bilinear(*image, toUv(weights)) / 255;
            blend(frame_.pixels[y * frame_.width + x], color);
        }
    }
}

}  // namespace engine
