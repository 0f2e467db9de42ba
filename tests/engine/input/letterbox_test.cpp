/*
 * Checks the mapping between window pixels and a 1920x1080 logical screen that is scaled evenly
 * and centred, with bars filling the rest. Points are mapped there and back, and windows without a
 * usable size fall back to an unscaled mapping.
 */
#include "engine/input/letterbox.h"

#include <gtest/gtest.h>

namespace {

using eng::Letterbox;
using eng::Vec2;

struct MapCase {
  const char* what;
  Vec2 window;
  Vec2 window_point;
  Vec2 logical_point;
};

// Points on a bar are not clamped: a 2560x1080 window has 320-pixel side bars, so x = 100 maps to
// 100 - 320 = -220.
TEST(Letterbox, MapsWindowPointsToTheLogicalScreen) {
  const MapCase cases[] = {
      {"same size", {1920, 1080}, {100, 200}, {100, 200}},
      {"smaller, same shape: centre", {1280, 720}, {640, 360}, {960, 540}},
      {"smaller, same shape: corner", {1280, 720}, {1280, 720}, {1920, 1080}},
      {"twice as large", {3840, 2160}, {3840, 0}, {1920, 0}},
      {"taller: bars above and below", {1920, 1200}, {0, 60}, {0, 0}},
      {"taller: on the upper bar", {1920, 1200}, {960, 30}, {960, -30}},
      {"wider: bars at the sides", {2560, 1080}, {320, 0}, {0, 0}},
      {"wider: on the left bar", {2560, 1080}, {100, 540}, {-220, 540}},
      {"wider and smaller", {1600, 450}, {800, 225}, {960, 540}},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.what);
    Letterbox box(c.window);
    Vec2 p = box.to_logical(c.window_point);
    EXPECT_NEAR(p.x, c.logical_point.x, 1e-3);
    EXPECT_NEAR(p.y, c.logical_point.y, 1e-3);
    Vec2 back = box.to_window(p);
    EXPECT_NEAR(back.x, c.window_point.x, 1e-3);
    EXPECT_NEAR(back.y, c.window_point.y, 1e-3);
  }
}

TEST(Letterbox, GeometryOfTheBars) {
  // The width limits the scale: 2560 / 1920 = 4/3, less than 1640 / 1080. The picture is 1440
  // high, and the 200 pixels left make two bars of 100.
  Letterbox box({2560, 1440 + 200});
  EXPECT_FLOAT_EQ(box.scale().x, 2560.0f / 1920.0f);
  EXPECT_FLOAT_EQ(box.scale().y, 2560.0f / 1920.0f);
  EXPECT_FLOAT_EQ(box.viewport().position.x, 0.0f);
  EXPECT_FLOAT_EQ(box.viewport().position.y, 100.0f);
  EXPECT_FLOAT_EQ(box.viewport().size.y, 1440.0f);
  EXPECT_FLOAT_EQ(box.delta_to_logical({4, 8}).x, 3.0f);
}

TEST(Letterbox, AMinimisedWindowMapsWithoutDividingByZero) {
  // One side at zero or below is enough to trigger the fallback, even if the other is valid.
  for (Vec2 window : {Vec2{0, 0}, Vec2{0, 720}, Vec2{1280, -1}}) {
    Letterbox box(window);
    EXPECT_FLOAT_EQ(box.scale().x, 1.0f);
    Vec2 p = box.to_logical({10, 20});
    EXPECT_FLOAT_EQ(p.x, 10.0f);
    EXPECT_FLOAT_EQ(p.y, 20.0f);
  }
  Letterbox same = Letterbox::identity();
  EXPECT_FLOAT_EQ(same.to_logical({-5, 1100}).y, 1100.0f);
}

}  // namespace
