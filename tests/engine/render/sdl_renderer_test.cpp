#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/render_test_util.h"
#include "engine/render/software_renderer.h"
#include "engine/text/font_library.h"
#include "engine/text/font_table.h"
#include "engine/text/text_layout.h"

namespace {

using eng::Color;
using eng::Rect2;
using eng::SdlRenderer;
using eng::Vec2;

constexpr Vec2 SCREEN{1920, 1080};

TEST(SdlLetterbox, FitsTheLogicalScreenCentredWithBars) {
  struct Case {
    int w, h;
    Rect2 box;
  };
  const std::vector<Case> cases = {
      {1920, 1080, {{0, 0}, {1920, 1080}}},
      {1280, 720, {{0, 0}, {1280, 720}}},
      {3840, 2160, {{0, 0}, {3840, 2160}}},
      {1920, 1200, {{0, 60}, {1920, 1080}}},   // 16:10: bars above and below
      {2560, 1080, {{320, 0}, {1920, 1080}}},  // ultra-wide: bars at the sides
      {800, 600, {{0, 75}, {800, 450}}},
      {1000, 1000, {{0, 219}, {1000, 562}}},  // 562.5 rounded down, centred in whole pixels
      {1366, 768, {{0, 0}, {1365, 768}}},     // near 16:9: side bars of under a pixel
      {0, 0, {}},
      {-5, 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const Rect2 got = SdlRenderer::letterbox(c.w, c.h, SCREEN);
    EXPECT_EQ(got.position, c.box.position);
    EXPECT_EQ(got.size, c.box.size);
  }
}

TEST(SdlLetterbox, MapsWindowPointsToLogicalOnes) {
  EXPECT_EQ(SdlRenderer::window_to_logical({960, 600}, 1920, 1200, SCREEN), (Vec2{960, 540}));
  EXPECT_EQ(SdlRenderer::window_to_logical({0, 60}, 1920, 1200, SCREEN), (Vec2{0, 0}));
  EXPECT_EQ(SdlRenderer::window_to_logical({640, 360}, 1280, 720, SCREEN), (Vec2{960, 540}));
  EXPECT_EQ(SdlRenderer::window_to_logical({320, 0}, 2560, 1080, SCREEN), (Vec2{0, 0}));
  EXPECT_LT(SdlRenderer::window_to_logical({100, 10}, 1920, 1200, SCREEN).y, 0.0f);  // on a bar
  EXPECT_EQ(SdlRenderer::window_to_logical({5, 5}, 0, 0, SCREEN), (Vec2{}));
}

// SDL's own software renderer draws into a surface with no window, so the window back
// end can be checked pixel by pixel.
class SdlSurfaceTarget {
 public:
  SdlSurfaceTarget(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  }
  ~SdlSurfaceTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SDL_Renderer* renderer() const { return renderer_; }
  Color pixel(int x, int y) const {
    SDL_RenderFlush(renderer_);
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
    return Color::rgb8((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF, (v >> 24) & 0xFF);
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST(SdlRenderer, LetterboxMatchesWhereSdlDraws) {
  for (auto [w, h] : {std::pair{200, 150}, std::pair{320, 120}, std::pair{192, 108}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    SdlSurfaceTarget target(w, h);
    ASSERT_NE(target.renderer(), nullptr) << SDL_GetError();
    SdlRenderer r(target.renderer(), SCREEN);
    r.begin_frame();
    r.clear(Color::rgb8(0, 0, 0));
    r.fill_rect({{0, 0}, SCREEN}, Color::rgb8(255, 255, 255));
    r.end_frame();
    const Rect2 box = r.viewport();
    EXPECT_EQ(box, SdlRenderer::letterbox(w, h, SCREEN));
    const int drawn = render_test::count_pixels(w, h, [&](int x, int y) {
      const bool white = target.pixel(x, y).r8() == 255;
      EXPECT_EQ(white, box.has_point({x + 0.5f, y + 0.5f})) << x << "," << y;
      return white;
    });
    EXPECT_EQ(drawn, static_cast<int>(box.size.x * box.size.y));
  }
}

// One piece of screen code, drawn by both back ends.
void draw_scene(eng::Renderer& r, eng::FontLibrary& fonts) {
  r.begin_frame();
  r.clear(Color::rgb8(18, 22, 30));
  r.fill_rect({{4, 4}, {40, 20}}, Color::rgb8(200, 40, 40));
  r.fill_rect({{20, 10}, {40, 20}}, Color{0.1f, 0.8f, 0.3f, 0.5f});
  r.fill_gradient({{64, 4}, {50, 40}}, Color::rgb8(255, 255, 0), Color::rgb8(0, 0, 255));
  r.fill_gradient({{120, 4}, {60, 20}}, Color::rgb8(255, 255, 255), Color::rgb8(0, 0, 0),
                  eng::GradientDirection::Horizontal);
  r.draw_outline({{4, 50}, {50, 30}}, Color::rgb8(230, 190, 60), 3.0f);
  r.draw_line({70, 60}, {180, 60}, Color::rgb8(120, 128, 140), 4.0f);
  const std::uint32_t px[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu};
  r.draw_texture(eng::Texture::from_pixels(2, 2, px), {{120, 70}, {16, 16}}, Color{1, 1, 1, 1},
                 eng::Flip::Vertical);

  eng::LayoutOptions o;
  o.face = eng::FontTable::face_for("en", eng::FontRole::Pixel);
  o.font_size = 16;
  r.draw_text(eng::TextLayout::build(fonts, "[b]QUILL[/b] [color=Paleturquoise]more", o), {4, 90},
              Color::rgb8(255, 255, 255));

  r.push_clip({{140, 90}, {30, 20}});
  r.push_modulate({1, 0.5f, 0.5f, 0.75f});
  r.push_transform({130, 85}, {2, 2});
  r.fill_rect({{0, 0}, {30, 30}}, Color::rgb8(255, 255, 255));
  r.draw_text(eng::TextLayout::build(fonts, "Ab", o), {5, 5}, Color::rgb8(0, 0, 0));
  r.pop_transform();
  r.pop_modulate();
  r.pop_clip();
  r.end_frame();
}

TEST(SdlRenderer, DrawsTheSamePictureAsTheSoftwareBackEnd) {
  constexpr int W = 192, H = 120;
  eng::FontLibrary fonts;
  eng::SoftwareRenderer soft(W, H);
  draw_scene(soft, fonts);

  SdlSurfaceTarget target(W, H);
  ASSERT_NE(target.renderer(), nullptr) << SDL_GetError();
  SdlRenderer sdl(target.renderer(), {static_cast<float>(W), static_cast<float>(H)});
  draw_scene(sdl, fonts);
  EXPECT_GT(sdl.uploaded_count(), 0u);

  int differing = 0;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (!render_test::near(soft.pixel(x, y), target.pixel(x, y), 3)) ++differing;
    }
  }
  // Blending rounds differently by a step or two; rasterisers may disagree on the odd
  // edge pixel of a slanted shape, never on areas.
  EXPECT_LE(differing, W * H / 500) << differing << " pixels differ";
}

TEST(SdlRenderer, DropsUploadsOfImagesThatAreGone) {
  SdlSurfaceTarget target(32, 32);
  ASSERT_NE(target.renderer(), nullptr);
  SdlRenderer r(target.renderer(), {32, 32});
  const std::uint32_t px[1] = {0xFFFFFFFFu};
  eng::Texture kept = eng::Texture::from_pixels(1, 1, px);
  {
    eng::Texture gone = eng::Texture::from_pixels(1, 1, px);
    r.draw_texture(kept, {{0, 0}, {4, 4}});
    r.draw_texture(gone, {{4, 0}, {4, 4}});
    r.draw_texture(kept, {{8, 0}, {4, 4}});
    EXPECT_EQ(r.uploaded_count(), 2u);
  }
  r.end_frame();
  EXPECT_EQ(r.uploaded_count(), 1u);
}

}  // namespace
