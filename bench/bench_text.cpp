// Text costs per frame: laying out a label's rich text, and turning its runs into
// bitmaps with the glyph-run cache cold (first frame) or warm (every later frame).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/software_renderer.h"
#include "engine/text/font_library.h"
#include "engine/text/font_table.h"
#include "engine/text/text_layout.h"

namespace {

// About 200 visible characters with every kind of tag a card text uses.
const std::string RICH_TEXT =
    "[center][b]MARKET ORDER[/b][/center]\n"
    "Buy [color=green]3[/color] shares of the [color=Paleturquoise]cheapest[/color] stock. "
    "If its price rises [shake rate=20 level=5]tomorrow[/shake], gain [color=gold]+2 "
    "TOKENS[/color] "
    "and draw a card. [i]Otherwise[/i] lose [color=firebrick]$500[/color] from your balance "
    "[font_size=12](once per day)[/font_size].";

eng::LayoutOptions options() {
  eng::LayoutOptions o;
  o.face = eng::FontTable::face_for("en", eng::FontRole::Pixel);
  o.font_size = 16;
  o.width = 360.0f;
  return o;
}

// Each run's bitmap, as draw_text fetches them.
void render_runs(eng::FontLibrary& fonts, const eng::TextLayout& layout) {
  for (const eng::PlacedRun& run : layout.runs())
    benchmark::DoNotOptimize(fonts.glyph_run(*run.font, run.text));
}

void BM_LayoutRichText(benchmark::State& state) {
  eng::FontLibrary fonts;
  const eng::LayoutOptions o = options();
  for (auto _ : state) benchmark::DoNotOptimize(eng::TextLayout::build(fonts, RICH_TEXT, o));
}
BENCHMARK(BM_LayoutRichText);

void BM_LayoutAndRenderRunsColdCache(benchmark::State& state) {
  eng::FontLibrary fonts;
  const eng::LayoutOptions o = options();
  for (auto _ : state) {
    state.PauseTiming();
    fonts.glyph_cache().clear();
    state.ResumeTiming();
    render_runs(fonts, eng::TextLayout::build(fonts, RICH_TEXT, o));
  }
}
BENCHMARK(BM_LayoutAndRenderRunsColdCache);

void BM_LayoutAndRenderRunsWarmCache(benchmark::State& state) {
  eng::FontLibrary fonts;
  const eng::LayoutOptions o = options();
  render_runs(fonts, eng::TextLayout::build(fonts, RICH_TEXT, o));
  for (auto _ : state) render_runs(fonts, eng::TextLayout::build(fonts, RICH_TEXT, o));
  state.counters["cache_hits"] = static_cast<double>(fonts.glyph_cache().hits());
}
BENCHMARK(BM_LayoutAndRenderRunsWarmCache);

// A whole label drawn into a software target, warm cache: the blending cost on top.
void BM_DrawRichTextWarmCache(benchmark::State& state) {
  eng::FontLibrary fonts;
  eng::SoftwareRenderer target(400, 200);
  const eng::TextLayout layout = eng::TextLayout::build(fonts, RICH_TEXT, options());
  target.draw_text(layout, {10, 10});
  for (auto _ : state) target.draw_text(layout, {10, 10}, eng::Color{}, 0.25f);
}
BENCHMARK(BM_DrawRichTextWarmCache);

}  // namespace
