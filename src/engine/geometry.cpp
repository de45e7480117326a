/*
 * Computes lengths, overlaps and affine maps as plain values without shared state, including the
 * map from the view, where y runs upward, to window pixels, where it runs downward.
 */
#include "engine/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

bool Rect::contains(Vec2 point) const {
    const Vec2 end = farCorner();
    return !empty() && point.x >= origin.x && point.x <= end.x && point.y >= origin.y &&
           point.y <= end.y;
}

Rect Rect::intersection(const Rect& other) const {
    const Vec2 low{std::max(origin.x, other.origin.x), std::max(origin.y, other.origin.y)};
    const Vec2 high{std::min(farCorner().x, other.farCorner().x),
                    std::min(farCorner().y, other.farCorner().y)};
    // Rectangles that lie apart get a size of zero, not a negative one.
    return {low, {std::max(0.f, high.x - low.x), std::max(0.f, high.y - low.y)}};
}

Rect Rect::grown(float byX, float byY) const {
    return {origin - Vec2{byX, byY}, {size.width + 2 * byX, size.height + 2 * byY}};
}

Rect Transform::operator()(const Rect& rect) const {
    const Vec2 across = xAxis * rect.size.width;
    const Vec2 up = yAxis * rect.size.height;
    // Each axis adds its absolute extent: a 4 by 2 rectangle turned by 90 degrees becomes 2 by 4.
    const Size size{std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)};
    return {(*this)(rect.center()) - size.center(), size};
}

Transform Transform::operator*(const Transform& inner) const {
    // Axes are directions, so the outer origin must not shift them; it applies to the inner origin
    // alone.
    const Transform linear{xAxis, yAxis, {}};
    return {linear(inner.xAxis), linear(inner.yAxis), (*this)(inner.origin)};
}

Transform Transform::inverse() const {
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (determinant == 0) return {{}, {}, {-1e9f, -1e9f}};
    const Transform linear{Vec2{yAxis.y, -xAxis.y} * (1 / determinant),
                           Vec2{-yAxis.x, xAxis.x} * (1 / determinant),
                           {}};
    return {linear.xAxis, linear.yAxis, linear(origin) * -1};
}

Transform viewToPixels(Size window) {
    const float scale =
        std::min(window.width / kVisibleSize.width, window.height / kVisibleSize.height);
    // The view's bottom left corner in pixels. A 960 by 1000 window gives a scale of 1.171875 and
    // the corner (198.75, 1000), rounded to (199, 1000).
    const Vec2 corner = window.center() + (kVisibleSize * scale).at(-0.5f, 0.5f);
    return {{scale, 0}, {0, -scale}, {std::round(corner.x), std::round(corner.y)}};
}

}  // namespace engine
