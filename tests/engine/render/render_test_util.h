// Pixel helpers shared by the render tests.
#pragma once

#include <cstdlib>
#include <functional>

#include "engine/core/math.h"

namespace render_test {

// Channels within `tolerance` of each other, in 0..255 steps.
inline bool near(eng::Color a, eng::Color b, int tolerance = 2) {
  return std::abs(a.r8() - b.r8()) <= tolerance && std::abs(a.g8() - b.g8()) <= tolerance &&
         std::abs(a.b8() - b.b8()) <= tolerance && std::abs(a.a8() - b.a8()) <= tolerance;
}

// How many pixels of a w x h picture satisfy `test`.
inline int count_pixels(int w, int h, const std::function<bool(int, int)>& test) {
  int n = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) n += test(x, y) ? 1 : 0;
  }
  return n;
}

}  // namespace render_test
