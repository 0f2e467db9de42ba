// The screen effects as the software back end draws them, read from its pixels: a flat
// area of known colour, a grey patch, a dark patch and a small white square, drawn with
// one effect on and then with every effect off.
#include "engine/render/screen_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/software_renderer.h"

namespace {

using eng::Color;
using eng::Rect2;
using eng::ScreenEffects;
using eng::SoftwareRenderer;

constexpr int W = 240, H = 180;
constexpr Color FLAT = Color::rgb8(90, 150, 60);
constexpr Color GREY = Color::rgb8(128, 128, 128);
constexpr Color DARK = Color::rgb8(20, 24, 28);
constexpr Color WHITE = Color::rgb8(255, 255, 255);
const Rect2 GREY_PATCH{{10, 110}, {30, 30}};
const Rect2 DARK_PATCH{{165, 110}, {70, 65}};
const Rect2 SHAPE{{30, 30}, {16, 16}};

// `frames` frames of the picture, each ending with the pass; the renderer as it stands.
std::unique_ptr<SoftwareRenderer> draw(const ScreenEffects& fx, int frames = 1) {
  auto r = std::make_unique<SoftwareRenderer>(W, H);
  for (int i = 0; i < frames; ++i) {
    r->begin_frame();
    r->clear(FLAT);
    r->fill_rect(GREY_PATCH, GREY);
    r->fill_rect(DARK_PATCH, DARK);
    r->fill_rect(SHAPE, WHITE);
    r->set_screen_effects(fx);
    r->end_frame();
  }
  return r;
}

int sum(Color c) {
  return c.r8() + c.g8() + c.b8();
}

double saturation_of(Color c) {
  const int hi = std::max({c.r8(), c.g8(), c.b8()}), lo = std::min({c.r8(), c.g8(), c.b8()});
  return hi == 0 ? 0.0 : static_cast<double>(hi - lo) / hi;
}

std::uint8_t times(std::uint8_t v, double f) {
  return static_cast<std::uint8_t>(v * f + 0.5);
}

// Every pixel of the flat area (nothing else is drawn there) equal to FLAT.
void expect_flat(const SoftwareRenderer& r) {
  int differing = 0;
  for (int y = 20; y < 100; ++y) {
    for (int x = 100; x < 220; ++x) differing += r.pixel(x, y) == r.pixel(100, 20) ? 0 : 1;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(r.pixel(100, 20), FLAT);
}

struct Case {
  const char* setting;
  ScreenEffects on;
  std::function<void(const SoftwareRenderer& on, const SoftwareRenderer& off)> check;
};

TEST(ScreenEffects, EachEffectShowsWhileOnAndLeavesThePictureAsDrawnWhileOff) {
  ScreenEffects filter;
  filter.scanlines_opacity = 0.2f;
  filter.scanlines_width = 0.1f;
  filter.grille_opacity = 0.1f;
  ScreenEffects noise;
  noise.static_noise_intensity = 0.06f;
  ScreenEffects glow;
  glow.glow = true;
  ScreenEffects vivid;
  vivid.saturation = 1.2f;
  ScreenEffects dull;
  dull.saturation = 0.8f;

  const std::vector<Case> cases = {
      {"filter", filter,
       [](const SoftwareRenderer& on, const SoftwareRenderer&) {
         // One row in ten (the first) is 20% darker; in a row between them, one column
         // in three (the last) is 10% darker.
         const Color line = Color::rgb8(times(90, 0.8), times(150, 0.8), times(60, 0.8));
         const Color column = Color::rgb8(times(90, 0.9), times(150, 0.9), times(60, 0.9));
         int dark_rows = 0;
         for (int y = 20; y < 100; ++y) {
           SCOPED_TRACE("row " + std::to_string(y));
           const Color c = on.pixel(102, y);  // a column outside the grille's dark ones
           if (y % eng::screen_fx::SCANLINE_PERIOD == 0) {
             EXPECT_EQ(c, line);
             ++dark_rows;
           } else {
             EXPECT_EQ(c, FLAT);
           }
         }
         EXPECT_EQ(dark_rows, 8);
         int dark_columns = 0;
         for (int x = 100; x < 220; ++x) {
           SCOPED_TRACE("column " + std::to_string(x));
           const Color c = on.pixel(x, 25);
           if (x % eng::screen_fx::GRILLE_PERIOD == 2) {
             EXPECT_EQ(c, column);
             ++dark_columns;
           } else {
             EXPECT_EQ(c, FLAT);
           }
         }
         EXPECT_EQ(dark_columns, 40);
       }},
      {"noise", noise,
       [noise](const SoftwareRenderer& on, const SoftwareRenderer&) {
         // Each pixel lightened by 0 to 6% of full white, grey static, varying pixel to
         // pixel; the next frame draws another pattern, a fresh renderer the same one.
         std::set<int> lifts;
         const auto again = draw(noise);
         const auto next = draw(noise, 2);
         int changed_next = 0, changed_again = 0;
         for (int y = 20; y < 100; ++y) {
           for (int x = 100; x < 220; ++x) {
             const Color c = on.pixel(x, y);
             const int lift = c.r8() - 90;
             ASSERT_GE(lift, 0);
             ASSERT_LE(lift, 16);
             EXPECT_EQ(c.g8() - 150, lift);
             EXPECT_EQ(c.b8() - 60, lift);
             lifts.insert(lift);
             changed_next += next->pixel(x, y) == c ? 0 : 1;
             changed_again += again->pixel(x, y) == c ? 0 : 1;
           }
         }
         EXPECT_GE(lifts.size(), 14u);
         EXPECT_GT(changed_next, 120 * 80 / 2);
         EXPECT_EQ(changed_again, 0);
       }},
      {"glow", glow,
       [](const SoftwareRenderer& on, const SoftwareRenderer& off) {
         // Just outside the white square it is brighter; far away, on the dark patch,
         // nothing changes.
         for (auto [x, y] : {std::pair{SHAPE.left() - 2, SHAPE.top() + 8},
                             std::pair{SHAPE.right() + 1, SHAPE.top() + 8},
                             std::pair{SHAPE.left() + 8, SHAPE.bottom() + 2}}) {
           SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
           const int xi = static_cast<int>(x), yi = static_cast<int>(y);
           EXPECT_GT(sum(on.pixel(xi, yi)), sum(off.pixel(xi, yi)) + 15);
         }
         for (int y = 130; y < 155; ++y) {
           for (int x = 185; x < 215; ++x) EXPECT_EQ(on.pixel(x, y), DARK);
         }
       }},
      {"desaturate off (1.2)", vivid,
       [](const SoftwareRenderer& on, const SoftwareRenderer&) {
         EXPECT_GT(saturation_of(on.pixel(150, 60)), saturation_of(FLAT) + 0.05);
         EXPECT_EQ(on.pixel(20, 120), GREY);
       }},
      {"desaturate on (0.8)", dull,
       [](const SoftwareRenderer& on, const SoftwareRenderer&) {
         EXPECT_LT(saturation_of(on.pixel(150, 60)), saturation_of(FLAT) - 0.05);
         EXPECT_EQ(on.pixel(20, 120), GREY);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    const auto on = draw(c.on);
    const auto off = draw(ScreenEffects{});
    c.check(*on, *off);
    // Off, the picture is exactly as drawn.
    expect_flat(*off);
    expect_flat(*draw(ScreenEffects{}, 2));
    EXPECT_EQ(off->pixel(20, 120), GREY);
    EXPECT_EQ(off->pixel(SHAPE.left() - 2, 38), FLAT);
  }
}

// The effects belong to the frame that named them: the next frame, which names none,
// is drawn plain.
TEST(ScreenEffects, AFrameThatNamesNoEffectsIsDrawnPlain) {
  SoftwareRenderer r(W, H);
  ScreenEffects fx;
  fx.scanlines_opacity = 0.2f;
  fx.scanlines_width = 0.1f;
  fx.static_noise_intensity = 0.06f;
  fx.saturation = 0.8f;
  r.begin_frame();
  r.clear(FLAT);
  r.set_screen_effects(fx);
  r.end_frame();
  EXPECT_NE(r.pixel(102, 20), FLAT);
  r.begin_frame();
  EXPECT_FALSE(r.screen_effects().any());
  r.clear(FLAT);
  r.end_frame();
  expect_flat(r);
}

// A scan line's share of its period may cover part of a row: that row darkens by the
// share it covers.
TEST(ScreenEffects, AWiderScanLineDarkensTheRowsItCovers) {
  using eng::screen_fx::scanline_level;
  EXPECT_EQ(scanline_level(0, 0.2f, 0.25f), 204);  // rows 0 and 1 whole
  EXPECT_EQ(scanline_level(1, 0.2f, 0.25f), 204);
  EXPECT_EQ(scanline_level(2, 0.2f, 0.25f), 230);  // half of row 2
  EXPECT_EQ(scanline_level(3, 0.2f, 0.25f), 255);
  EXPECT_EQ(scanline_level(10, 0.2f, 0.25f), 204);
  EXPECT_EQ(scanline_level(0, 0.0f, 0.1f), 255);
  EXPECT_EQ(scanline_level(0, 0.2f, 0.0f), 255);
}

}  // namespace
