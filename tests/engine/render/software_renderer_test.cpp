/*
 * Each test draws on a small in-memory surface and then reads pixels back, so the renderer is
 * judged by its output alone. The fixture clears the surface to one known colour first, and its
 * two helpers count matching pixels inside and outside a box, which lets a test prove both that a
 * shape was drawn and that nothing spilled around it. State pushed for clips, transforms and
 * modulation lives in the renderer, so tests pop what they push before checking later draws. The
 * text tests add a font library whose glyph cache counters they also read. The PNG tests write
 * real files and load them again for comparison.
 */
#include "engine/render/software_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "engine/render/render_test_util.h"
#include "engine/text/font_library.h"
#include "engine/text/font_table.h"
#include "engine/text/text_layout.h"

namespace {

using eng::Color;
using eng::Rect2;
using eng::Vec2;
using render_test::count_pixels;
using render_test::near;

// The three channels differ and none is 0 or 255, so a blend over this colour gives a distinct
// value in each channel.
constexpr Color BACKGROUND = Color::rgb8(10, 20, 30);
constexpr Color RED = Color::rgb8(255, 0, 0);
constexpr Color BLUE = Color::rgb8(0, 0, 255);
constexpr Color WHITE = Color::rgb8(255, 255, 255);

class SoftwareRendererTest : public ::testing::Test {
 protected:
  // The clear must come before any drawing, because the helpers take every pixel that differs from
  // BACKGROUND as drawn.
  SoftwareRendererTest() : r(64, 48) { r.clear(BACKGROUND); }

  // Pixels inside `box` that pass, and pixels outside it that pass.
  std::pair<int, int> split(const Rect2& box, const std::function<bool(Color)>& test) const {
    // Pixels are judged by their centres, so a box at whole coordinates has no centre on its
    // edges: {4, 4} with size {10, 6} takes columns 4 to 13 and rows 4 to 9.
    int inside = 0, outside = 0;
    const int w = static_cast<int>(r.logical_size().x), h = static_cast<int>(r.logical_size().y);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (!test(r.pixel(x, y))) continue;
        (box.has_point({x + 0.5f, y + 0.5f}) ? inside : outside) += 1;
      }
    }
    return {inside, outside};
  }
  // A tolerance of 0 makes even a one-level change outside the box count. This only means
  // something while the surface was last cleared to BACKGROUND; after a clear to WHITE every pixel
  // would count as touched.
  bool untouched_outside(const Rect2& box) const {
    return split(box, [](Color c) { return !near(c, BACKGROUND, 0); }).second == 0;
  }

  eng::SoftwareRenderer r;
};

TEST_F(SoftwareRendererTest, FillsRectanglesOnPixelCentres) {
  // Columns 4 to 13 and rows 4 to 9 are filled, so (13, 9) is the last red pixel and its right and
  // lower neighbours stay as they were.
  r.fill_rect({{4, 4}, {10, 6}}, RED);
  EXPECT_EQ(r.pixel(4, 4), RED);
  EXPECT_EQ(r.pixel(13, 9), RED);
  EXPECT_EQ(r.pixel(14, 9), BACKGROUND);
  EXPECT_EQ(r.pixel(13, 10), BACKGROUND);
  EXPECT_TRUE(untouched_outside({{4, 4}, {10, 6}}));
  // Half-pixel edges take the pixels whose centres they cover, a centre on the left
  // edge included and on the right edge not, so neighbours never overlap.
  r.fill_rect({{20.5f, 20.0f}, {2.0f, 1.0f}}, BLUE);
  // Starts at x = 22.5, exactly where the blue one ends. Pixel 22 has its centre there and goes to
  // this rectangle, while pixel 23, centred on the right edge at 23.5, goes to neither.
  r.fill_rect({{22.5f, 20.0f}, {1.0f, 1.0f}}, RED);
  EXPECT_EQ(r.pixel(19, 20), BACKGROUND);
  EXPECT_EQ(r.pixel(20, 20), BLUE);
  EXPECT_EQ(r.pixel(21, 20), BLUE);
  EXPECT_EQ(r.pixel(22, 20), RED);
  EXPECT_EQ(r.pixel(23, 20), BACKGROUND);
  // Off the surface: nothing, and no crash.
  r.fill_rect({{-100, -100}, {50, 50}}, BLUE);
  // Only the 4x8 corner from (60, 40) is on the surface, so the last pixel, (63, 47), must still
  // be painted.
  r.fill_rect({{60, 40}, {100, 100}}, BLUE);
  EXPECT_EQ(r.pixel(63, 47), BLUE);
}

TEST_F(SoftwareRendererTest, AbsurdCoordinatesDrawNothingOrClampToTheSurface) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  r.fill_rect({{nan, 0}, {10, 10}}, RED);
  r.fill_gradient({{0, nan}, {10, nan}}, RED, BLUE);
  r.draw_line({nan, nan}, {10, 10}, RED, 2.0f);
  // Near the surface this line is halfway between its ends, at about y = 2.5. It may be drawn or
  // dropped, so the check below allows rows 0 to 5 either way.
  r.draw_line({1e30f, 0}, {-1e30f, 5}, RED, 1.0f);
  // A clip made of NaN must let nothing through. If it were treated as no clip, the fill of the
  // whole surface below would turn the rows under the line red.
  r.push_clip({{nan, nan}, {nan, nan}});
  r.fill_rect({{0, 0}, {64, 48}}, RED);
  r.pop_clip();
  EXPECT_TRUE(untouched_outside({{-1e9f, 0}, {2e9f, 6}}));  // at most the long, flat line
  // The right edge is -inf + inf, which is NaN. The pixels read below lie in rows 44 to 47, which
  // the next fill covers.
  r.fill_rect({{-inf, 40}, {inf, 1e30f}}, BLUE);
  // The edges are finite but far beyond the range of an int, so they have to be limited to the
  // surface before they become pixel indices. What is left is every column of rows 44 to 47.
  r.fill_rect({{-1e30f, 44}, {2e30f, 1e30f}}, RED);
  EXPECT_EQ(r.pixel(0, 47), RED);
  EXPECT_EQ(r.pixel(63, 45), RED);
}

TEST_F(SoftwareRendererTest, BlendsTranslucentColoursOver) {
  r.clear(WHITE);
  // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way. The target was opaque
  // and has to stay so.
  r.fill_rect({{0, 0}, {8, 8}}, Color{0.0f, 0.0f, 0.0f, 0.5f});
  EXPECT_TRUE(near(r.pixel(3, 3), Color::rgb8(128, 128, 128), 1));
  EXPECT_EQ(r.pixel(3, 3).a8(), 255);
  // Onto a transparent target the colour keeps its own hue and alpha.
  r.clear({0, 0, 0, 0});
  // Colour is stored apart from alpha: red stays 255 with alpha 128. A result multiplied by its
  // alpha would read back as 128 red and fail.
  r.fill_rect({{0, 0}, {8, 8}}, Color{1.0f, 0.0f, 0.0f, 0.5f});
  EXPECT_TRUE(near(r.pixel(3, 3), Color::rgb8(255, 0, 0, 128), 1));
}

TEST_F(SoftwareRendererTest, GradientsRunFromOneColourToTheOther) {
  // Colours are taken at pixel centres, so the end rows are not quite pure: row 0 lies 0.5 / 48 of
  // the way down, about 3 levels off red. Row 24 lies at 24.5 / 48, just past the middle, hence
  // the tolerances.
  r.fill_gradient({{0, 0}, {64, 48}}, RED, BLUE);  // top to bottom
  EXPECT_TRUE(near(r.pixel(10, 0), RED, 6));
  EXPECT_TRUE(near(r.pixel(10, 47), BLUE, 6));
  EXPECT_TRUE(near(r.pixel(10, 24), Color{0.5f, 0.0f, 0.5f, 1.0f}, 4));
  EXPECT_EQ(r.pixel(0, 24), r.pixel(63, 24));  // constant along a row

  r.fill_gradient({{0, 0}, {64, 48}}, WHITE, Color::rgb8(0, 0, 0),
                  eng::GradientDirection::Horizontal);
  EXPECT_GT(r.pixel(0, 10).r8(), 250);
  EXPECT_LT(r.pixel(63, 10).r8(), 5);
  EXPECT_EQ(r.pixel(32, 0), r.pixel(32, 47));  // constant down a column
  // Each pixel may equal its left neighbour but never be brighter, which catches a step backwards
  // that checks at the two ends would miss.
  for (int x = 1; x < 64; ++x) EXPECT_LE(r.pixel(x, 5).r8(), r.pixel(x - 1, 5).r8());
}

TEST_F(SoftwareRendererTest, OutlinesDrawInsideTheRectangleAtTheirWidth) {
  // The box covers columns 10 to 29 and rows 10 to 25. With 3 pixels taken from each side, the
  // hole is columns 13 to 26 and rows 13 to 22.
  const Rect2 box{{10, 10}, {20, 16}};
  r.draw_outline(box, RED, 3.0f);
  for (Vec2 p : {Vec2{10, 10}, Vec2{12, 18}, Vec2{29, 25}, Vec2{20, 23}, Vec2{27, 15}}) {
    EXPECT_EQ(r.pixel(int(p.x), int(p.y)), RED) << p.x << "," << p.y;
  }
  // The first two points are opposite corners of the hole, so an outline one pixel too wide would
  // reach them.
  for (Vec2 p : {Vec2{13, 13}, Vec2{26, 22}, Vec2{20, 18}}) {
    EXPECT_EQ(r.pixel(int(p.x), int(p.y)), BACKGROUND) << p.x << "," << p.y;
  }
  EXPECT_TRUE(untouched_outside(box));
  // 20x16 minus the 14x10 hole.
  EXPECT_EQ(split(box, [](Color c) { return c == RED; }).first, 20 * 16 - 14 * 10);
}

TEST_F(SoftwareRendererTest, LinesCoverTheirLengthAndWidth) {
  // The width is centred on the line: y = 10 with width 2 spans 9 to 11, which holds the centres
  // of rows 9 and 10 only.
  r.draw_line({4, 10}, {40, 10}, RED, 2.0f);
  EXPECT_EQ(r.pixel(4, 9), RED);
  EXPECT_EQ(r.pixel(39, 10), RED);
  EXPECT_EQ(r.pixel(20, 8), BACKGROUND);
  EXPECT_EQ(r.pixel(20, 11), BACKGROUND);
  EXPECT_EQ(r.pixel(41, 10), BACKGROUND);

  // The length is sqrt(30² + 24²), about 38.4, and times 3 that gives some 115 pixels. The bounds
  // below leave room for how the slanted edges and the ends are rounded.
  r.draw_line({10, 20}, {40, 44}, BLUE, 3.0f);
  EXPECT_EQ(r.pixel(25, 32), BLUE);  // the midpoint
  EXPECT_EQ(r.pixel(35, 24), BACKGROUND);
  const int drawn = split({{0, 0}, {64, 48}}, [](Color c) { return c == BLUE; }).first;
  // About length x width (38 x 3).
  EXPECT_GT(drawn, 90);
  EXPECT_LT(drawn, 140);
}

TEST_F(SoftwareRendererTest, ClipsStackAndIntersect) {
  r.push_clip({{10, 10}, {30, 20}});
  // The first clip spans x 10 to 40 and y 10 to 30, this one x 20 to 60 and y 0 to 25. Both apply,
  // which leaves x 20 to 40 and y 10 to 25.
  r.push_clip({{20, 0}, {40, 25}});
  r.fill_rect({{0, 0}, {64, 48}}, RED);
  EXPECT_TRUE(untouched_outside({{20, 10}, {20, 15}}));
  EXPECT_EQ(split({{20, 10}, {20, 15}}, [](Color c) { return c == RED; }).first, 20 * 15);
  // Popping brings back the first clip whole, not the intersection, so the blue fill reaches (12,
  // 12).
  r.pop_clip();
  r.fill_rect({{0, 0}, {64, 48}}, BLUE);
  EXPECT_TRUE(untouched_outside({{10, 10}, {30, 20}}));
  EXPECT_EQ(r.pixel(12, 12), BLUE);
  // An empty clip draws nothing; clear ignores the clip.
  r.push_clip({{50, 50}, {10, 10}});
  r.fill_rect({{0, 0}, {64, 48}}, WHITE);
  EXPECT_EQ(split({{0, 0}, {64, 48}}, [](Color c) { return c == WHITE; }).first, 0);
  r.clear(WHITE);
  EXPECT_EQ(r.pixel(0, 0), WHITE);
  r.pop_clip();
  r.pop_clip();
  // Both remaining clips are gone by now, so a fill reaches the corner again.
  r.fill_rect({{0, 0}, {64, 48}}, RED);
  EXPECT_EQ(r.pixel(0, 0), RED);
}

TEST_F(SoftwareRendererTest, ModulateMultipliesAndNests) {
  r.clear(WHITE);
  r.push_modulate({1.0f, 1.0f, 1.0f, 0.5f});
  r.fill_rect({{0, 0}, {10, 10}}, Color::rgb8(0, 0, 0));
  r.push_modulate({1.0f, 0.0f, 1.0f, 0.5f});  // composes: alpha 0.25, no green
  r.fill_rect({{20, 0}, {10, 10}}, Color::rgb8(0, 255, 0));
  // Red has no green to lose, so only the alpha of 0.25 shows: over white, red stays 255 and the
  // other channels fall to three quarters, 191.
  r.fill_rect({{40, 0}, {10, 10}}, RED);
  r.pop_modulate();
  r.pop_modulate();
  // With both modulations popped, black must land at full strength, which shows that the pops
  // restore the earlier state.
  r.fill_rect({{0, 20}, {10, 10}}, Color::rgb8(0, 0, 0));
  EXPECT_TRUE(near(r.pixel(5, 5), Color::rgb8(128, 128, 128), 1));
  // Green modulated by 0 green is black, at a quarter of its opacity.
  EXPECT_TRUE(near(r.pixel(25, 5), Color::rgb8(191, 191, 191), 1));
  EXPECT_TRUE(near(r.pixel(45, 5), Color::rgb8(255, 191, 191), 1));
  EXPECT_EQ(r.pixel(5, 25), Color::rgb8(0, 0, 0));

  // Fully transparent: nothing is drawn at all.
  r.push_modulate({1, 1, 1, 0});
  r.fill_rect({{0, 0}, {64, 48}}, BLUE);
  r.pop_modulate();
  EXPECT_EQ(split({{0, 0}, {64, 48}}, [](Color c) { return c == BLUE; }).first, 0);
}

TEST_F(SoftwareRendererTest, TransformsTranslateScaleAndCompose) {
  r.push_transform({10, 5}, {2, 2});
  r.fill_rect({{0, 0}, {4, 3}}, RED);  // lands at (10,5) size 8x6
  // The new offset is scaled by the outer transform and the scales multiply: 2 * 0.5 = 1, so the
  // next rectangle keeps its own size.
  r.push_transform({5, 5}, {0.5f, 0.5f});
  r.fill_rect({{0, 0}, {4, 4}}, BLUE);  // (10 + 5*2, 5 + 5*2) = (20,15), size 4x4
  r.push_clip({{0, 0}, {2, 2}});        // clips are transformed too: (20,15) size 2x2
  // Large enough to cover the surface, so only the clip can hold it to 2x2 pixels.
  r.fill_rect({{0, 0}, {64, 64}}, WHITE);
  r.pop_clip();
  r.pop_transform();
  r.pop_transform();
  EXPECT_EQ(split({{10, 5}, {8, 6}}, [](Color c) { return c == RED; }).first, 48);
  // The 4x4 square holds 4 white pixels from the clipped fill and 12 blue ones around them.
  EXPECT_EQ(split({{20, 15}, {4, 4}}, [](Color c) { return c == BLUE || c == WHITE; }).first, 16);
  EXPECT_EQ(split({{20, 15}, {2, 2}}, [](Color c) { return c == WHITE; }), std::make_pair(4, 0));
  // With every transform popped, a point maps to itself.
  EXPECT_EQ(r.to_target(Vec2{1, 1}), (Vec2{1, 1}));
  // A negative scale mirrors but still fills.
  r.push_transform({40, 40}, {-1, -1});
  // The corners map to (40, 40) and (36, 36), so the width and height come out negative and the
  // edges must be put in order. Pixels 36 to 39 are filled each way.
  r.fill_rect({{0, 0}, {4, 4}}, BLUE);
  r.pop_transform();
  EXPECT_EQ(r.pixel(37, 37), BLUE);
  EXPECT_EQ(r.pixel(40, 40), BACKGROUND);
}

TEST_F(SoftwareRendererTest, UnbalancedPopsAreReportedAndHarmless) {
  // Has to exist before the pops, since it counts the warnings logged while it is alive: one for
  // each of the three empty stacks.
  eng::LogCapture log;
  r.pop_clip();
  r.pop_transform();
  r.pop_modulate();
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 3u);
  r.fill_rect({{0, 0}, {1, 1}}, RED);
  EXPECT_EQ(r.pixel(0, 0), RED);
  // begin_frame forgets whatever the last frame left pushed.
  r.push_clip({{0, 0}, {1, 1}});
  // Either the 1x1 clip or the zero alpha would be enough to hide the pixel at (5, 5), so it turns
  // red only if begin_frame drops both.
  r.push_modulate({1, 1, 1, 0});
  r.begin_frame();
  r.fill_rect({{5, 5}, {1, 1}}, RED);
  EXPECT_EQ(r.pixel(5, 5), RED);
}

TEST_F(SoftwareRendererTest, TexturesScaleFlipTintAndCrop) {
  // 2x2: red, blue / white, transparent.
  const std::uint32_t px[4] = {0xFFFF0000u, 0xFF0000FFu, 0xFFFFFFFFu, 0x00000000u};
  // Pixels are packed with alpha in the top byte, then red, green and blue, and run row by row
  // from the top left.
  const eng::Texture t = eng::Texture::from_pixels(2, 2, px);
  ASSERT_TRUE(t.valid());
  // Each texel grows to 10x10 pixels. The exact matches need sampling that doesn't mix
  // neighbouring texels.
  r.draw_texture(t, {{0, 0}, {20, 20}});
  EXPECT_EQ(r.pixel(5, 5), RED);
  EXPECT_EQ(r.pixel(15, 5), BLUE);
  EXPECT_EQ(r.pixel(5, 15), WHITE);
  EXPECT_EQ(r.pixel(15, 15), BACKGROUND);  // transparent texels leave the target alone

  // Mirroring puts the blue texel on the left and the transparent one below it. The tint
  // multiplies, so 255 becomes 128.
  r.draw_texture(t, {{20, 0}, {20, 20}}, {0.5f, 0.5f, 0.5f, 1.0f}, eng::Flip::Horizontal);
  EXPECT_EQ(r.pixel(25, 5), Color::rgb8(0, 0, 128));
  EXPECT_EQ(r.pixel(35, 5), Color::rgb8(128, 0, 0));
  EXPECT_EQ(r.pixel(25, 15), BACKGROUND);

  // The last rectangle is the source in texels: one texel at column 1, row 0, the blue one.
  r.draw_texture_region(t, {{40, 0}, {10, 10}}, {{1, 0}, {1, 1}});
  EXPECT_EQ(r.pixel(45, 5), BLUE);
  EXPECT_TRUE(untouched_outside({{0, 0}, {50, 20}}));
  // An invalid texture draws nothing.
  r.draw_texture(eng::Texture(), {{0, 30}, {10, 10}});
  EXPECT_EQ(r.pixel(5, 35), BACKGROUND);
}

// Adds a font library and plain options: the pixel face at 16 px without wrapping, so each text
// stays on one line.
class SoftwareTextTest : public SoftwareRendererTest {
 protected:
  eng::LayoutOptions options() const {
    eng::LayoutOptions o;
    o.face = eng::FontTable::face_for("en", eng::FontRole::Pixel);
    o.font_size = 16;
    o.wrap = eng::WrapMode::None;
    return o;
  }
  // Drawing a layout goes through this library's glyph cache, as the counters show. Layouts are
  // locals of the test body, so they are gone before this member is destroyed.
  eng::FontLibrary fonts;
};

TEST_F(SoftwareTextTest, TextPixelsLieInsideTheTextBox) {
  const eng::TextLayout layout = eng::TextLayout::build(fonts, "Hi!", options());
  const Vec2 origin{8, 12};
  r.draw_text(layout, origin, RED);
  // BACKGROUND has only 10 in red, so the loose test picks out text pixels without matching the
  // surface itself.
  const auto [inside, outside] =
      split({origin, layout.size()}, [](Color c) { return c.r8() > 150 && c.g8() < 60; });
  EXPECT_GT(inside, 15);
  EXPECT_EQ(outside, 0);
  EXPECT_TRUE(untouched_outside({origin, layout.size()}));
  // Unifont's pixels are whole: every touched pixel is fully the text colour.
  EXPECT_EQ(
      split({origin, layout.size()}, [](Color c) { return !near(c, BACKGROUND, 0) && c != RED; })
          .first,
      0);
}

TEST_F(SoftwareTextTest, LaterFramesRenderNoGlyphs) {
  const eng::TextLayout layout =
      eng::TextLayout::build(fonts, "[b]BUY[/b] [shake]NOW[/shake] [color=gold]+2", options());
  r.draw_text(layout, {0, 0}, WHITE, 0.0f);
  // Taken after the first draw, when the runs have been rendered. Place, colour and shake must not
  // be part of the cache key, or the second draw would raise this number.
  const auto misses = fonts.glyph_cache().misses();
  EXPECT_GT(misses, 0u);
  r.draw_text(layout, {0, 20}, RED, 1.5f);  // another place, colour and shake step
  EXPECT_EQ(fonts.glyph_cache().misses(), misses);
  EXPECT_GT(fonts.glyph_cache().hits(), 0u);
}

TEST_F(SoftwareTextTest, MarkupColoursOverrideTheLabelColour) {
  const eng::TextLayout layout = eng::TextLayout::build(fonts, "AA[color=#0000ff]BB", options());
  r.draw_text(layout, {0, 0}, WHITE);
  ASSERT_EQ(layout.runs().size(), 2u);
  // The layout was drawn at the origin, so run positions serve as surface coordinates unchanged.
  const Rect2 white_box{{0, 0}, layout.runs()[0].size};
  const Rect2 blue_box{layout.runs()[1].position, layout.runs()[1].size};
  EXPECT_GT(split(white_box, [](Color c) { return c == WHITE; }).first, 10);
  EXPECT_GT(split(blue_box, [](Color c) { return c == BLUE; }).first, 10);
  EXPECT_EQ(split(blue_box, [](Color c) { return c == WHITE; }).first, 0);
}

TEST_F(SoftwareTextTest, PlainStringsDrawWithFontSizeAndColour) {
  const eng::FontFace face = eng::FontTable::face_for("en", eng::FontRole::Pixel);
  r.draw_text(fonts, "[b]x", {2, 2}, face, 16, BLUE);  // no markup here: 4 characters
  const Rect2 box{{2, 2}, {32, 16}};
  // Characters are 8 pixels wide, so the fourth starts at 2 + 3 * 8 = 26. Had the markup been
  // parsed, the 'x' would stand at 2 and this box would be empty.
  EXPECT_GT(split({{26, 2}, {8, 16}}, [](Color c) { return c == BLUE; }).first, 3);  // the 'x'
  EXPECT_TRUE(untouched_outside(box));
}

TEST_F(SoftwareTextTest, ClipAndModulateApplyToText) {
  const eng::TextLayout layout = eng::TextLayout::build(fonts, "MMMM", options());
  // Four letters of 8 pixels need 32, so the clip cuts the text after the second one.
  r.push_clip({{0, 0}, {16, 48}});
  r.push_modulate({1, 1, 1, 0.5f});
  r.draw_text(layout, {0, 0}, WHITE);
  r.pop_modulate();
  r.pop_clip();
  EXPECT_TRUE(untouched_outside({{0, 0}, {16, 16}}));
  // For red this is (255 + 10) / 2 = 132.5, and the other channels follow the same way; the
  // tolerance of 1 covers the rounding.
  const Color half = Color::rgb8(133, 138, 143);  // white at 0.5 over the background
  EXPECT_GT(split({{0, 0}, {16, 16}}, [&](Color c) { return near(c, half, 1); }).first, 10);
  EXPECT_EQ(split({{0, 0}, {16, 16}}, [](Color c) { return c == WHITE; }).first, 0);
}

TEST_F(SoftwareTextTest, ShakingTextStaysNearItsBoxAndMovesWithTime) {
  const eng::TextLayout layout =
      eng::TextLayout::build(fonts, "[shake rate=20 level=4]SHAKE", options());
  // Clears before drawing, so two pictures can differ only through the time passed in.
  auto picture = [&](float time) {
    r.clear(BACKGROUND);
    r.draw_text(layout, {10, 10}, WHITE, time);
    std::vector<Color> out;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) out.push_back(r.pixel(x, y));
    }
    return out;
  };
  const auto a = picture(0.0f);
  // Checks the picture still on the surface, so it has to run before the next call. The box is the
  // text's own, grown by 2 pixels on each side.
  EXPECT_TRUE(untouched_outside({{8, 8}, layout.size() + Vec2{4, 4}}));
  EXPECT_EQ(picture(0.01f), a);  // same shake step
  EXPECT_NE(picture(0.5f), a);
}

TEST_F(SoftwareRendererTest, PngRoundTripsThroughAFile) {
  r.fill_rect({{0, 0}, {32, 48}}, RED);
  // The surface now has three areas, solid red, blue blended over the background and bare
  // background, and the points compared below take one from each.
  r.fill_rect({{32, 0}, {32, 24}}, Color{0, 0, 1, 0.5f});
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qm_png_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(r.save_png(path));
  // A finished save must leave no temporary file beside the picture.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  const eng::Texture back = eng::Texture::from_surface(loaded);
  // The texture is still read after this, so it must hold pixels of its own.
  SDL_FreeSurface(loaded);
  ASSERT_EQ(back.width(), 64);
  ASSERT_EQ(back.height(), 48);
  for (Vec2 p : {Vec2{5, 5}, Vec2{40, 5}, Vec2{40, 40}}) {
    EXPECT_EQ(back.pixel(int(p.x), int(p.y)), r.pixel(int(p.x), int(p.y))) << p.x << "," << p.y;
  }

  // A folder that does not exist: false, a message, and nothing half-written.
  eng::LogCapture log;
  EXPECT_FALSE(r.save_png((dir / "missing" / "shot.png").string()));
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "shot.png"));
  std::filesystem::remove_all(dir);
}

TEST_F(SoftwareRendererTest, PngSavesIntoTheDataFolderAtomically) {
  eng::TempDataDir data;
  r.fill_rect({{0, 0}, {64, 48}}, BLUE);
  // The name is relative to the data folder, which is the temporary one while `data` lives.
  ASSERT_TRUE(r.save_png_data("shot.png"));
  SDL_Surface* loaded = IMG_Load((data.path() / "shot.png").c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(eng::Texture::from_surface(loaded).pixel(10, 10), BLUE);
  SDL_FreeSurface(loaded);
  eng::LogCapture log;
  // A path that climbs out of the data folder must be refused, and the next check makes sure that
  // no file appeared there.
  EXPECT_FALSE(r.save_png_data("../outside.png"));
  EXPECT_FALSE(std::filesystem::exists(data.path().parent_path() / "outside.png"));
}

}  // namespace
