/*
 * Checks the SDL back end pixel by pixel, drawing into memory surfaces instead of a window. First
 * come the letterbox sums that fit the logical screen into a window. Then frames drawn through the
 * renderer are compared with the same frame made from plain SDL calls, or with the software back
 * end's picture. The number of back-end calls is checked too, since merging draws must save calls
 * without changing a pixel. Pixels are read after the frame has ended, because draws may wait in a
 * batch until then.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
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
  // The smaller of the two scales wins. For 1366x768 that is 768/1080 = 0.711, which makes the
  // width 1365.33, cut to 1365; the 0.33 left over gives a side bar of 0. For 1000x1000 the height
  // is 562 and the top bar (1000 - 562) / 2 = 219. A window without area gives an empty box.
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
  // The scale is 1280/1920 = 2/3, so 640 / (2/3) = 960 and 360 / (2/3) = 540.
  EXPECT_EQ(SdlRenderer::window_to_logical({640, 360}, 1280, 720, SCREEN), (Vec2{960, 540}));
  EXPECT_EQ(SdlRenderer::window_to_logical({320, 0}, 2560, 1080, SCREEN), (Vec2{0, 0}));
  // Points on a bar are not clamped to the screen: 10 - 60 gives a y of -50, so a caller can tell
  // that the point lies outside.
  EXPECT_LT(SdlRenderer::window_to_logical({100, 10}, 1920, 1200, SCREEN).y, 0.0f);  // on a bar
  EXPECT_EQ(SdlRenderer::window_to_logical({5, 5}, 0, 0, SCREEN), (Vec2{}));
}

// SDL's own software renderer draws into a surface with no window, so the window back
// end can be checked pixel by pixel.
class SdlSurfaceTarget {
 public:
  // If either step fails, the renderer stays null; tests check for that before they draw.
  SdlSurfaceTarget(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  }
  ~SdlSurfaceTarget() {
    // The renderer draws into the surface, so it has to go first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SDL_Renderer* renderer() const { return renderer_; }
  Color pixel(int x, int y) const {
    // SDL queues draw commands; without the flush the surface could still hold the picture from
    // before them.
    SDL_RenderFlush(renderer_);
    // The pitch is in bytes and may be larger than four times the width, so the row is found in
    // bytes before the pixels are read as 32-bit values.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
    // ARGB8888 keeps alpha in the top byte, then red, green and blue.
    return Color::rgb8((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF, (v >> 24) & 0xFF);
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST(SdlRenderer, LetterboxMatchesWhereSdlDraws) {
  // One size for each shape of bars: 200x150 has them above and below, 320x120 at the sides, and
  // 192x108 has none. For 200x150 the box is 200x112 and starts at y = 19.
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
      // Tests the centre of the pixel, so a pixel that touches the border of the box is never in
      // doubt.
      EXPECT_EQ(white, box.has_point({x + 0.5f, y + 0.5f})) << x << "," << y;
      return white;
    });
    // Together with the check on each pixel this shows that the white area is the whole box: 200 *
    // 112 = 22400 pixels at 200x150.
    EXPECT_EQ(drawn, static_cast<int>(box.size.x * box.size.y));
  }
}

// A screen's backdrop, an opaque fill over the whole screen, becomes the clear's colour
// where the clear would paint just those pixels; everywhere else both are drawn.
TEST(SdlRenderer, FoldsAnOpaqueBackdropIntoTheClearWithoutChangingAPixel) {
  const Color clear = Color::rgb8(10, 12, 18), backdrop = Color::rgb8(8, 11, 16);
  const Color patch = Color::rgb8(200, 40, 40);
  struct Case {
    const char* name;
    int w, h;
    Color backdrop;
    std::optional<Rect2> clip;
    bool modulated;  // under a modulate that leaves it translucent
    // Unfolded, the three calls are the clear, the backdrop and the patch.
    int calls;       // back-end calls the frame makes: 2 when folded
  };
  const Color half{backdrop.r, backdrop.g, backdrop.b, 0.5f};
  // SDL's clear ignores the clip and also paints the bars, while a fill stays inside both. Folding
  // is therefore right only when there are no bars, the clip holds the whole screen and the final
  // colour is opaque.
  const std::vector<Case> cases = {
      {"16:9, no bars: folded", 192, 108, backdrop, std::nullopt, false, 2},
      {"bars above and below: both drawn", 200, 150, backdrop, std::nullopt, false, 3},
      {"translucent backdrop: both drawn", 192, 108, half, std::nullopt, false, 3},
      {"clipped to part of the screen: both drawn", 192, 108, backdrop, Rect2{{0, 0}, {960, 1080}},
       false, 3},
      {"clip around the whole screen: folded", 192, 108, backdrop, Rect2{{-10, -10}, {2000, 1200}},
       false, 2},
      {"made translucent by a modulate: both drawn", 192, 108, backdrop, std::nullopt, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // What the frame must look like: each call made as it comes.
    SdlSurfaceTarget want(c.w, c.h);
    ASSERT_NE(want.renderer(), nullptr) << SDL_GetError();
    SDL_RenderSetLogicalSize(want.renderer(), 1920, 1080);
    SDL_SetRenderDrawBlendMode(want.renderer(), SDL_BLENDMODE_BLEND);
    const auto fill = [&](Color col, const SDL_FRect& r) {
      SDL_SetRenderDrawColor(want.renderer(), col.r8(), col.g8(), col.b8(), col.a8());
      SDL_RenderFillRectF(want.renderer(), &r);
    };
    SDL_SetRenderDrawColor(want.renderer(), clear.r8(), clear.g8(), clear.b8(), 255);
    SDL_RenderClear(want.renderer());
    if (c.clip) {
      const SDL_Rect clip{static_cast<int>(c.clip->left()), static_cast<int>(c.clip->top()),
                          static_cast<int>(c.clip->size.x), static_cast<int>(c.clip->size.y)};
      SDL_RenderSetClipRect(want.renderer(), &clip);
    }
    // A modulate with alpha 0.5 over the opaque backdrop comes to the same colour as half, so the
    // reference needs no modulate of its own.
    fill(c.modulated ? half : c.backdrop, {0, 0, 1920, 1080});
    const SDL_Rect patch_clip{300, 300, 600, 300};  // keeps the patch a call of its own
    // This replaces any clip set above, just as the renderer under test pops its clip before it
    // pushes the patch's.
    SDL_RenderSetClipRect(want.renderer(), &patch_clip);
    fill(patch, {300, 300, 600, 300});

    SdlSurfaceTarget got(c.w, c.h);
    SdlRenderer r(got.renderer(), SCREEN);
    r.begin_frame();
    r.clear(clear);
    if (c.clip) r.push_clip(*c.clip);
    if (c.modulated) r.push_modulate({1, 1, 1, 0.5f});
    r.fill_rect({{0, 0}, SCREEN}, c.backdrop);
    if (c.modulated) r.pop_modulate();
    if (c.clip) r.pop_clip();
    // With the same clip as the backdrop, the patch would join its batch, and the call count could
    // not tell a folded backdrop from one that was drawn.
    r.push_clip({{300, 300}, {600, 300}});
    r.fill_rect({{300, 300}, {600, 300}}, patch);
    r.pop_clip();
    r.end_frame();

    EXPECT_EQ(r.draw_calls(), c.calls);
    const int differing = render_test::count_pixels(
        c.w, c.h, [&](int x, int y) { return got.pixel(x, y) != want.pixel(x, y); });
    EXPECT_EQ(differing, 0);
  }
}

// Shapes that follow one another, and images of one texture, go out as one geometry
// call; the picture is the one that drawing each shape by itself gives, overlaps, clips
// and tints included.
TEST(SdlRenderer, BatchedDrawsGiveThePixelsOfOneCallAShape) {
  constexpr int W = 160, H = 90;
  const Color clear = Color::rgb8(18, 22, 30);
  // Both are half transparent, so where they overlap the result depends on the order: a batch that
  // reordered its shapes would show.
  const Color red{0.9f, 0.1f, 0.1f, 0.5f}, green{0.1f, 0.8f, 0.3f, 0.5f};
  const Color blue = Color::rgb8(40, 60, 220), tint{1.0f, 0.5f, 0.25f, 0.75f};
  const std::uint32_t px[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu};
  const eng::Texture image = eng::Texture::from_pixels(2, 2, px);
  const Rect2 clip{{20, 10}, {60, 40}};

  SdlSurfaceTarget got(W, H);
  ASSERT_NE(got.renderer(), nullptr) << SDL_GetError();
  // The logical size equals the surface's, so coordinates are pixels and no scaling blurs the
  // comparison.
  SdlRenderer r(got.renderer(), {W, H});
  r.begin_frame();
  r.clear(clear);
  r.fill_rect({{4, 4}, {40, 20}}, red);  // call 2: these three shapes
  r.fill_rect({{20, 10}, {40, 20}}, green);
  r.fill_gradient({{64, 4}, {40, 30}}, Color::rgb8(255, 255, 0), blue);
  r.draw_texture(image, {{10, 40}, {16, 16}}, tint);  // call 3: the image twice
  // Overlaps the first copy between (18, 48) and (26, 56), so the order inside the image batch
  // shows as well.
  r.draw_texture(image, {{18, 48}, {16, 16}}, Color{}, eng::Flip::Horizontal);
  r.fill_rect({{24, 44}, {8, 8}}, blue);  // call 4: a shape over the images
  for (int i = 0; i < 3; ++i) {           // the same clip again and again, as controls push it
    r.push_clip(clip);
    r.push_modulate({1, 1, 1, 0.5f});
    // The fills start at x = 10, 30 and 50 and are 30 wide, so neighbours overlap by 10 pixels and
    // blend twice there. The clip cuts off the left end of the first and everything below y = 50.
    r.fill_rect({{10 + 20.0f * i, 20}, {30, 50}}, blue);  // call 5: clipped
    r.pop_modulate();
    r.pop_clip();
  }
  r.end_frame();
  EXPECT_EQ(r.draw_calls(), 5);

  // From here on the same frame is made with one SDL call for each shape.
  SdlSurfaceTarget want(W, H);
  SDL_Renderer* s = want.renderer();
  SDL_SetRenderDrawBlendMode(s, SDL_BLENDMODE_BLEND);
  const auto fill = [&](Color c, SDL_FRect rect) {
    SDL_SetRenderDrawColor(s, c.r8(), c.g8(), c.b8(), c.a8());
    SDL_RenderFillRectF(s, &rect);
  };
  const auto copy = [&](SDL_Texture* t, Color c, SDL_FRect dest, SDL_RendererFlip flip) {
    SDL_SetTextureColorMod(t, c.r8(), c.g8(), c.b8());
    SDL_SetTextureAlphaMod(t, c.a8());
    const SDL_Rect src{0, 0, 2, 2};
    SDL_RenderCopyExF(s, t, &src, &dest, 0.0, nullptr, flip);
  };
  SDL_SetRenderDrawColor(s, clear.r8(), clear.g8(), clear.b8(), 255);
  SDL_RenderClear(s);
  fill(red, {4, 4, 40, 20});
  fill(green, {20, 10, 40, 20});
  const SDL_Color yellow{255, 255, 0, 255}, to{blue.r8(), blue.g8(), blue.b8(), 255};
  // The top corners are yellow and the bottom ones blue, so SDL's blending between vertices makes
  // the vertical gradient.
  const SDL_Vertex v[4] = {{{64, 4}, yellow, {0, 0}},
                           {{104, 4}, yellow, {0, 0}},
                           {{104, 34}, to, {0, 0}},
                           {{64, 34}, to, {0, 0}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(s, nullptr, v, 4, indices, 6);
  SDL_Texture* t = SDL_CreateTextureFromSurface(s, image.bitmap()->surface());
  ASSERT_NE(t, nullptr) << SDL_GetError();
  // Needed for the fourth texel, which is half transparent, to mix with what lies below it.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  copy(t, tint, {10, 40, 16, 16}, SDL_FLIP_NONE);
  copy(t, Color{}, {18, 48, 16, 16}, SDL_FLIP_HORIZONTAL);
  fill(blue, {24, 44, 8, 8});
  const SDL_Rect sdl_clip{20, 10, 60, 40};
  for (int i = 0; i < 3; ++i) {
    SDL_RenderSetClipRect(s, &sdl_clip);
    // The 0.5 stands for the modulate pushed on the other side.
    fill({blue.r, blue.g, blue.b, 0.5f}, {10 + 20.0f * i, 20, 30, 50});
    SDL_RenderSetClipRect(s, nullptr);
  }

  const int differing = render_test::count_pixels(
      W, H, [&](int x, int y) { return got.pixel(x, y) != want.pixel(x, y); });
  // The texture belongs to the reference renderer, so it has to be destroyed before that renderer
  // goes at the end of the test.
  SDL_DestroyTexture(t);
  EXPECT_EQ(differing, 0);
}

TEST(SdlRenderer, AFrameOfOnlyAClearStillClears) {
  SdlSurfaceTarget target(32, 18);
  SdlRenderer r(target.renderer(), SCREEN);
  r.begin_frame();
  r.clear(Color::rgb8(0, 128, 255));
  r.end_frame();
  // A clear that can merge with the fill after it must still go out when no fill follows.
  EXPECT_EQ(r.draw_calls(), 1);
  EXPECT_EQ(target.pixel(5, 5), Color::rgb8(0, 128, 255));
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

  // The clip is pushed before the transform, so it is in untransformed coordinates. The 30x30
  // square, doubled in size from (130, 85), reaches well past the clip, which leaves only 30x20
  // pixels of it. The pops run in the reverse order of the pushes.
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
  // Same size as the surface, so neither back end scales and pixels can be compared one to one.
  SdlRenderer sdl(target.renderer(), {static_cast<float>(W), static_cast<float>(H)});
  draw_scene(sdl, fonts);
  // The scene draws an image and text, so at least one texture must have gone up to SDL.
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
    // The second draw of the same image must reuse its upload, so three draws make two uploads.
    r.draw_texture(kept, {{8, 0}, {4, 4}});
    EXPECT_EQ(r.uploaded_count(), 2u);
  }
  // The image called gone has already been destroyed here, yet its draw belongs to this frame. Its
  // upload is dropped as the frame ends, and the one for kept stays.
  r.end_frame();
  EXPECT_EQ(r.uploaded_count(), 1u);
}

}  // namespace

namespace {

// Every screen effect on, over a flat colour, a grey patch and a white square.
void draw_effects_frame(eng::Renderer& r) {
  r.begin_frame();
  r.clear(Color::rgb8(90, 150, 60));
  r.fill_rect({{10, 60}, {30, 30}}, Color::rgb8(128, 128, 128));
  r.fill_rect({{80, 30}, {16, 16}}, Color::rgb8(255, 255, 255));
  eng::ScreenEffects fx;
  // These are strong enough to measure: a width of 0.1 darkens one row in ten, by the opacity of
  // 20%.
  fx.scanlines_opacity = 0.2f;
  fx.scanlines_width = 0.1f;
  fx.grille_opacity = 0.1f;
  fx.static_noise_intensity = 0.06f;
  fx.glow = true;
  fx.saturation = 1.2f;
  // Effects hold for one frame only, so they are named again in each frame, between its begin and
  // its end.
  r.set_screen_effects(fx);
  r.end_frame();
}

// The window's read-back draws what a screenshot shows, from its second frame on: the
// first picture goes up plain, so the start-up never waits for the pass.
TEST(SdlRenderer, DrawsTheScreenEffectsAsTheSoftwareBackEnd) {
  constexpr int W = 160, H = 96;
  eng::SoftwareRenderer soft(W, H);
  SdlSurfaceTarget target(W, H);
  ASSERT_NE(target.renderer(), nullptr) << SDL_GetError();
  SdlRenderer sdl(target.renderer(), {static_cast<float>(W), static_cast<float>(H)});
  // Both back ends must draw the same number of frames, because the noise pattern changes from one
  // frame to the next.
  for (int frame = 0; frame < 2; ++frame) {
    draw_effects_frame(soft);
    draw_effects_frame(sdl);
    sdl.present();
    if (frame == 0) {
      // The exact flat colour shows that no effect touched the first picture: with the effects on,
      // saturation alone would change this pixel.
      EXPECT_EQ(target.pixel(31, 5), Color::rgb8(90, 150, 60)) << "the first picture";
    }
  }
  int differing = 0, far_off = 0;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (!render_test::near(soft.pixel(x, y), target.pixel(x, y), 3)) ++differing;
      if (!render_test::near(soft.pixel(x, y), target.pixel(x, y), 12)) ++far_off;
    }
  }
  EXPECT_EQ(differing, 0) << differing << " pixels differ";
  EXPECT_EQ(far_off, 0);
  // The saturation came through: the flat green is greener than drawn.
  const Color c = target.pixel(31, 5);
  // As drawn, green leads red by 60. The noise lifts all channels by the same amount, so a wider
  // gap can only come from the saturation.
  EXPECT_GT(c.g8() - c.r8(), 150 - 90);
  // And the scan lines: row 10 is one, row 11 is not.
  const auto sum = [](Color p) { return p.r8() + p.g8() + p.b8(); };
  // The flat colour's channels add up to 300, so a scan line takes away about 60, twice the margin
  // of 30 asked for here.
  EXPECT_LT(sum(target.pixel(31, 10)) + 30, sum(target.pixel(31, 11)));
}

}  // namespace
