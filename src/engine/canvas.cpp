/*
 * Walks the node tree and turns every shape into triangles in output pixels for the renderer. The
 * current transform, clip and opacity act as a stack: each subtree narrows or multiplies them, and
 * the outer values are put back afterwards. Shapes are given in node coordinates, where y points
 * up, while texture coordinates start at the top left, so the code flips y between them. Pictures
 * and text come from the cache at a resolution chosen for their size on screen.
 */
#include "engine/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/director.h"

namespace engine {
namespace {

constexpr Color kLetterbox{0, 14, 28};
constexpr float kTurn = 2 * std::numbers::pi_v<float>;

Vec2 rounded(Vec2 point) {
    return {std::round(point.x), std::round(point.y)};
}

/// The direction of a clock's hand after that many turns.
Vec2 hand(float turns) {
    return {std::sin(turns * kTurn), std::cos(turns * kTurn)};
}

// The soft rim of a fan reaches past its rectangle, so its texture coordinates are clamped to the
// texture.
Vertex vertex(Vec2 pixel, Vec2 uv, Color color) {
    return {pixel, color, {std::clamp(uv.x, 0.f, 1.f), std::clamp(uv.y, 0.f, 1.f)}};
}

// Converts a region in texture pixels to fractions: 64 pixels of 256 become 0.25.
Rect uvOf(const Picture& picture, const Rect& region) {
    const Size whole = picture.texture->pixels;
    return Transform{{1 / whole.width, 0}, {0, 1 / whole.height}, {}}(region);
}

/// Clockwise, and closed.
std::vector<Vec2> roundedOutline(const Rect& rect, float radius) {
    constexpr int kStepsPerCorner = 12;
    // What remains inside the radius on all sides. For a rectangle of 100 by 40 and radius 10 it
    // is 80 by 20, so the first arc has its centre at (90, 30) and runs from (90, 40) to (100,
    // 30). The straight sides come from joining one arc's end to the next one's start.
    const Size inner = rect.grown(-radius, -radius).size;
    const std::array<Vec2, 4> corners{inner.at(1, 1), inner.at(1, 0), inner.at(0, 0),
                                      inner.at(0, 1)};
    std::vector<Vec2> outline;
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kStepsPerCorner; ++step) {
            const float turns = float(corner * kStepsPerCorner + step) / (4 * kStepsPerCorner);
            outline.push_back(rect.origin + corners[corner] + (Vec2{1, 1} + hand(turns)) * radius);
        }
    }
    outline.push_back(outline.front());
    return outline;
}

}  // namespace

void Canvas::drawFrame(Director& director) {
    toPixels_ = viewToPixels(renderer_.clear(kLetterbox));
    // Keeps nodes that reach past the visible area from painting over the letterbox. It needs the
    // transform set just before.
    setClip(toPixels_(Rect{{}, kVisibleSize}));
    director.draw(*this);
    cache_.endFrame();
}

// Opacity multiplies down the tree, so a half-clear child of a half-clear parent shows at about a
// quarter. The children must be sorted by z order: the first loop stops at the first one that is
// not negative, and the node itself is painted at that point.
void Canvas::drawTree(const Node& node) {
    if (!node.visible() || node.opacity() <= 0) return;
    const float outerOpacity = opacity_;
    opacity_ *= static_cast<float>(std::min(node.opacity(), 255)) / 255;

    const auto paint = [&] {
        const auto& children = node.children();
        auto child = children.begin();
        for (; child != children.end() && (*child)->zOrder() < 0; ++child) drawTree(**child);
        node.draw(*this);
        for (; child != children.end(); ++child) drawTree(**child);
    };
    transformed(node.toParent(), [&] {
        if (node.clipping()) {
            clipped({{}, node.size()}, paint);
        } else {
            paint();
        }
    });
    opacity_ = outerOpacity;
}

void Canvas::setClip(const Rect& pixels) {
    clip_ = pixels;
    const Vec2 low = rounded(pixels.origin);
    const Vec2 extent = rounded(pixels.farCorner()) - low;
    renderer_.setClip({low, {extent.x, extent.y}});
}

bool Canvas::shows(const Rect& rect) const {
    return !rect.empty() && !clip_.intersection(toPixels_(rect)).empty();
}

// Output pixels per node unit, along the more stretched axis.
float Canvas::density() const {
    return std::max(toPixels_.xAxis.length(), toPixels_.yAxis.length());
}

Color Canvas::faded(Color color) const {
    return color.withAlpha(static_cast<std::uint8_t>(std::lround(float(color.a) * opacity_)));
}

// Asks for the resolution that the screen needs: a region 100 pixels wide, shown 50 units wide at
// density 2, gives a scale of 1. Callers must test the result, because a null image is how fill
// asks for plain colour.
Renderer::Image Canvas::imageOf(const Picture& picture, Size shown) {
    if (!picture.texture) return nullptr;
    const float stretch = std::max(shown.width / picture.region.size.width,
                                   shown.height / picture.region.size.height);
    return cache_.picture(picture.texture, density() * stretch).image;
}

void Canvas::quad(const Renderer::Image& image, const Rect& rect, const Rect& uv, Color color,
                  bool snap) {
    std::array<Vertex, 4> vertices{};
    for (int corner = 0; corner < 4; ++corner) {
        const float x = corner % 2 == 0 ? 0 : 1;
        const float y = corner < 2 ? 0 : 1;
        // Corners run top left, top right, bottom left, bottom right in the texture; 1 - y finds
        // the same corner in node coordinates.
        const Vec2 pixel = toPixels_(rect.origin + rect.size.at(x, 1 - y));
        vertices[corner] =
            vertex(snap ? rounded(pixel) : pixel, uv.origin + uv.size.at(x, y), faded(color));
    }
    const auto& [topLeft, topRight, bottomLeft, bottomRight] = vertices;
    renderer_.draw(image,
                   std::array{topLeft, topRight, bottomLeft, bottomLeft, topRight, bottomRight});
}

// Draws one triangle from the centre for each pair of neighbouring rim points, so a rim of a
// single point draws nothing. Texture coordinates follow from each point's place in the rectangle.
void Canvas::fan(const Renderer::Image& image, const Rect& rect, const Rect& uv,
                 std::span<const Vec2> rim, Color color, bool smooth) {
    const auto at = [&](Vec2 point, Color shade) {
        const Vec2 inside = point - rect.origin;
        return vertex(
            toPixels_(point),
            uv.origin + uv.size.at(inside.x / rect.size.width, 1 - inside.y / rect.size.height),
            shade);
    };
    // The soft rim is the outline once more, a pixel further out and clear.
    const Vec2 center = rect.center();
    // At the middle of a side the spoke divided by the size is 0.5, and half of two pixels is the
    // one pixel wanted.
    const float twoPixels = 2 / density();
    const auto outside = [&](Vec2 point) {
        const Vec2 spoke = point - center;
        return at(point + Vec2{spoke.x / rect.size.width, spoke.y / rect.size.height} * twoPixels,
                  color.withAlpha(0));
    };
    const Color solid = faded(color);
    std::vector<Vertex> vertices;
    for (std::size_t index = 1; index < rim.size(); ++index) {
        const Vertex from = at(rim[index - 1], solid);
        const Vertex to = at(rim[index], solid);
        vertices.insert(vertices.end(), {at(center, solid), from, to});
        if (!smooth) continue;
        const Vertex beyond = outside(rim[index]);
        // Two triangles join this stretch of the rim to its clear copy, and the fade between them
        // smooths the edge.
        vertices.insert(vertices.end(), {from, to, beyond, from, beyond, outside(rim[index - 1])});
    }
    renderer_.draw(image, vertices);
}

void Canvas::fill(const Rect& rect, Color color, float cornerRadius) {
    if (color.a == 0 || !shows(rect)) return;
    if (cornerRadius <= 0) return quad(nullptr, rect, {}, color, true);
    // Capped at half the shorter side, so a larger radius gives a pill shape and the arcs never
    // overlap.
    const float radius = std::min({cornerRadius, rect.size.width / 2, rect.size.height / 2});
    fan(nullptr, rect, {}, roundedOutline(rect, radius), color, true);
}

void Canvas::drawPicture(const Picture& picture, const Rect& rect, Color tint) {
    if (!shows(rect)) return;
    if (const Renderer::Image image = imageOf(picture, rect.size)) {
        quad(image, rect, uvOf(picture, picture.region), tint, false);
    }
}

void Canvas::drawTile(const Picture& picture, const Rect& rect, Color tint) {
    if (const Renderer::Image image = imageOf(picture, rect.size)) {
        quad(image, rect, uvOf(picture, picture.region), tint, true);
    }
}

void Canvas::drawNineSlice(const Picture& picture, const Rect& rect, Color tint) {
    if (!shows(rect) || !picture.texture) return;
    const Size source = picture.region.size;
    // The border is a third of the region's shorter side, in whole texture pixels: 20 for a region
    // of 90 by 60.
    const float cap = std::floor(std::min(source.width, source.height) / 3);
    const float corner = std::min({cap / kContentScale, rect.size.width / 2, rect.size.height / 2});
    // The size passed on scales the whole region as its corners are scaled, so the stretched
    // middle does not raise the resolution. The lower bound of 1 avoids dividing by zero for
    // regions under three pixels.
    const Renderer::Image image = imageOf(picture, source * (corner / std::max(cap, 1.f)));
    if (!image) return;

    // The cell in a column and row of a rectangle whose border is `edge` wide.
    const auto cell = [](const Rect& whole, float edge, int column, int row) {
        const std::array<float, 4> xs{0, edge, whole.size.width - edge, whole.size.width};
        const std::array<float, 4> ys{0, edge, whole.size.height - edge, whole.size.height};
        return Rect{whole.origin + Vec2{xs[column], ys[row]},
                    {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Source rows count from the top and shown rows from the bottom, hence 2 - row.
            const Rect shown = cell(rect, corner, column, 2 - row);
            // The middle cells vanish when the rectangle has room for nothing but its corners.
            if (shown.empty()) continue;
            quad(image, shown, uvOf(picture, cell(picture.region, cap, column, row)), tint, true);
        }
    }
}

void Canvas::drawDisc(const Picture& picture, const Rect& rect, Color tint) {
    const Renderer::Image image = shows(rect) ? imageOf(picture, rect.size) : nullptr;
    if (!image) return;
    const auto square = [](const Rect& around) {
        const float side = std::min(around.size.width, around.size.height);
        return Rect{around.center(), {}}.grown(side / 2, side / 2);
    };
    // Both the rectangle and the region are cut to their central squares, so the picture is not
    // distorted.
    const Rect disc = square(rect);
    fan(image, disc, uvOf(picture, square(picture.region)),
        roundedOutline(disc, disc.size.width / 2), tint, true);
}

void Canvas::drawSweep(const Picture& picture, const Rect& rect, float turns, Color tint) {
    const Renderer::Image image = shows(rect) ? imageOf(picture, rect.size) : nullptr;
    if (!image) return;
    const auto onEdge = [&](float swept) {
        const Vec2 way = hand(std::copysign(swept, turns));
        // Scales the direction until its longer part is 0.5, which puts it on the border: an
        // eighth of a turn lands exactly on the top right corner.
        const Vec2 edge = way * (0.5f / std::max(std::abs(way.x), std::abs(way.y)));
        return rect.center() + rect.size.at(edge.x, edge.y);
    };
    std::vector<Vec2> rim;
    // Stops at every eighth, so that the rim includes the corners it passes: 0.3 turns gives
    // points at 0, 0.125, 0.25 and 0.3. With 0 turns only one point is left and nothing is drawn.
    for (int eighth = 0; float(eighth) / 8 < std::abs(turns); ++eighth) {
        rim.push_back(onEdge(float(eighth) / 8));
    }
    rim.push_back(onEdge(std::abs(turns)));
    fan(image, rect, uvOf(picture, picture.region), rim, tint, false);
}

// The text must not be null. Its ink area is measured from the block's top left with y down, so
// the vertical offset changes sign here.
void Canvas::drawText(const std::shared_ptr<const TextBlock>& text, Vec2 center, Color tint) {
    const Rect ink = text->inkArea();
    const Vec2 topLeft = center + text->size().at(-0.5f, 0.5f) + Vec2{ink.origin.x, -ink.origin.y};
    if (!shows({topLeft - ink.size.at(0, 1), ink.size})) return;
    const GpuCache::Entry& raster = cache_.text(text, density());
    if (!raster.image) return;

    // Upright text is sharp only when its pixels are the screen's.
    const Size size = raster.pixels * (1 / raster.density);
    // True for turns by multiples of 90 degrees, where one part of the axis is almost zero; other
    // angles are not snapped.
    const bool upright = std::abs(toPixels_.xAxis.x * toPixels_.xAxis.y) < 1e-3f;
    quad(raster.image, {topLeft - size.at(0, 1), size}, {{}, {1, 1}}, tint, upright);
}

}  // namespace engine
