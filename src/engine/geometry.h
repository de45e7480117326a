#pragma once

#include <cstdint>

/// Lengths are points; x runs to the right and y upward, from the bottom left of the view.
namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    bool operator==(const Vec2&) const = default;
    float length() const;
};

struct Size {
    float width = 0;
    float height = 0;

    /// The point at these fractions of the width and the height.
    constexpr Vec2 at(float fractionX, float fractionY) const {
        return {width * fractionX, height * fractionY};
    }
    constexpr Vec2 center() const { return at(0.5f, 0.5f); }
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Vec2 farCorner() const { return origin + size.at(1, 1); }
    constexpr Vec2 center() const { return origin + size.center(); }
    constexpr bool empty() const { return size.width <= 0 || size.height <= 0; }
    bool contains(Vec2 point) const;
    Rect intersection(const Rect& other) const;
    Rect grown(float byX, float byY) const;
};

namespace anchor {
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Vec2 kRight{1, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kBottomLeft{0, 0};
}  // namespace anchor

/// The visible area. Its origin is always (0, 0); the window letterboxes it.
inline constexpr Size kVisibleSize{480, 480.f * 16 / 9};
/// Picture pixels in a point.
inline constexpr float kContentScale = 1024.f / 480;

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kClear{0, 0, 0, 0};

/// An affine map: a point goes to origin + x * xAxis + y * yAxis.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    constexpr Vec2 operator()(Vec2 point) const {
        return origin + xAxis * point.x + yAxis * point.y;
    }
    /// The smallest upright rectangle around the mapped one.
    Rect operator()(const Rect& rect) const;
    /// `inner` first, then this.
    Transform operator*(const Transform& inner) const;
    /// A flattened map has no inverse; its result sends every point far away.
    Transform inverse() const;
};

/// From points to the pixels, counted from the top left, of a window that letterboxes the view.
Transform viewToPixels(Size window);

}  // namespace engine
