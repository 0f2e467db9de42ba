// Small value types shared by every engine layer: points, rectangles and colours.
// Screen space is the logical 1920x1080 screen; colours are linear 0..1 floats.
#pragma once

#include <algorithm>
#include <cstdint>

namespace eng {

// Operators and queries return new values and change nothing, so calls need no order. A rectangle
// is kept as a corner plus a size, and its tests go through the derived edges. Colours multiply as
// plain floats and may leave 0..1 until they are read as bytes.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Rect2 {
  Vec2 position;
  Vec2 size;

  constexpr float left() const { return position.x; }
  constexpr float top() const { return position.y; }
  constexpr float right() const { return position.x + size.x; }
  constexpr float bottom() const { return position.y + size.y; }
  constexpr Vec2 center() const { return position + size * 0.5f; }
  // Left and top edges count as inside, right and bottom as outside, so a rectangle of zero size
  // holds no point.
  constexpr bool has_point(Vec2 p) const {
    return p.x >= left() && p.x < right() && p.y >= top() && p.y < bottom();
  }
  constexpr Rect2 intersection(const Rect2& o) const {
    float l = std::max(left(), o.left()), t = std::max(top(), o.top());
    float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Without overlap the size stops at zero instead of going negative: x spans 0..10 and 20..30
    // give l = 20, r = 10, width 0.
    return {{l, t}, {std::max(0.0f, r - l), std::max(0.0f, b - t)}};
  }
  constexpr bool operator==(const Rect2&) const = default;
};

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color rgb8(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                              std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr std::uint8_t r8() const { return to8(r); }
  constexpr std::uint8_t g8() const { return to8(g); }
  constexpr std::uint8_t b8() const { return to8(b); }
  constexpr std::uint8_t a8() const { return to8(a); }
  constexpr bool operator==(const Color&) const = default;

 private:
  static constexpr std::uint8_t to8(float v) {
    // Clamped first, since casting a float outside the byte range is undefined; adding 0.5 rounds
    // to nearest, so 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
};

}  // namespace eng
