// The screen effects' pass over a whole frame, as the window runs it on its read-back
// each frame and the software back end on its pixels: every effect on (the settings'
// defaults), then each effect alone, so each one's share of the cost shows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/render/screen_effects.h"

namespace {

enum Which { ALL, LINES, NOISE, GLOW, SATURATION };

eng::ScreenEffects effects(int which) {
  eng::ScreenEffects fx;
  if (which == ALL || which == LINES) {
    fx.scanlines_opacity = 0.2f;
    fx.scanlines_width = 0.1f;
    fx.grille_opacity = 0.1f;
  }
  if (which == ALL || which == NOISE) fx.static_noise_intensity = 0.06f;
  if (which == ALL || which == GLOW) fx.glow = true;
  if (which == ALL || which == SATURATION) fx.saturation = 1.2f;
  return fx;
}

// A frame like the run screen's: a dark backdrop with coloured bands and bright specks.
std::vector<std::uint32_t> frame(int w, int h) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t r = 20 + (x * 7 / w) * 20, g = 30 + (y * 5 / h) * 30, b = 40;
      if ((x / 37 + y / 23) % 11 == 0) r = g = b = 250;
      px[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  }
  return px;
}

// Args: the frame's width and height in pixels (the logical screen is 1920x1080 and
// the window's read-back has the window's size), and which effects.
void BM_ScreenEffectsPass(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const eng::ScreenEffects fx = effects(static_cast<int>(state.range(2)));
  const std::vector<std::uint32_t> source = frame(w, h);
  std::vector<std::uint32_t> pixels = source;
  eng::screen_fx::Pass pass;
  std::uint32_t seed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pixels = source;  // the window reads a fresh frame back each time
    state.ResumeTiming();
    pass.run(pixels.data(), w, h, w * 4, fx, ++seed, 1920, 1080);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * w * h);
  state.SetLabel(state.range(2) == ALL          ? "every effect"
                 : state.range(2) == LINES      ? "scan lines and grille"
                 : state.range(2) == NOISE      ? "noise"
                 : state.range(2) == GLOW       ? "glow"
                                                : "saturation");
}
BENCHMARK(BM_ScreenEffectsPass)
    ->ArgsProduct({{1280}, {720}, {ALL, LINES, NOISE, GLOW, SATURATION}})
    ->ArgsProduct({{1920}, {1080}, {ALL, LINES, NOISE, GLOW, SATURATION}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
