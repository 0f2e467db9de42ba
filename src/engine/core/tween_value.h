// The value types a tween can animate (double, float, Vec2, Color) and the two
// operations it needs on them: blending between two values and adding an offset
// (for relative tweens).
#pragma once

#include "engine/core/math.h"

namespace eng {

// Blending: a at 0, b at 1; amounts outside 0..1 overshoot.
inline double tween_lerp(double a, double b, double t) {
  return a + (b - a) * t;
}
inline float tween_lerp(float a, float b, double t) {
  return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}
inline Vec2 tween_lerp(Vec2 a, Vec2 b, double t) {
  return {tween_lerp(a.x, b.x, t), tween_lerp(a.y, b.y, t)};
}
inline Color tween_lerp(const Color& a, const Color& b, double t) {
  return {tween_lerp(a.r, b.r, t), tween_lerp(a.g, b.g, t), tween_lerp(a.b, b.b, t),
          tween_lerp(a.a, b.a, t)};
}

// Offsets
inline double tween_add(double a, double b) {
  return a + b;
}
inline float tween_add(float a, float b) {
  return a + b;
}
inline Vec2 tween_add(Vec2 a, Vec2 b) {
  return a + b;
}
inline Color tween_add(const Color& a, const Color& b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

template <class T>
concept TweenValue = requires(T a, T b, double t) {
  {tween_lerp(a, b, t)};
  {tween_add(a, b)};
};

}  // namespace eng
