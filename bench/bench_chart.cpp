// Chart costs: drawing a stock's chart of 500 candles with the software renderer (all of
// them in view, and at the normal zoom with about half in view), and one autoscale.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "engine/io/temp_data_dir.h"
#include "engine/render/software_renderer.h"
#include "engine/ui/canvas_walk.h"
#include "game/market/stock_chart.h"

namespace {

constexpr int CANDLES = 500;

// The price falls 2% on each third day and rises 1.5% on the others, so three days gain about
// 0.96% and the 501 candles climb from 100 to roughly 495. Day 1 is stored as close 101.5, volume
// 501, open 100, high 102.515, low 99.
std::unique_ptr<qm::StockChart> chart_of_500(double zoom) {
  auto s = std::make_unique<qm::stock>();
  s->full_name = "BENCH STOCK";
  s->rand_id = 7;
  double price = 100.0;
  for (int day = 1; day <= CANDLES + 1; ++day) {
    const double close = price * (day % 3 == 0 ? 0.98 : 1.015);
    s->my_data[day] = {close, 500.0 + day, price, std::max(price, close) * 1.01,
                       std::min(price, close) * 0.99};
    // Each day opens at the previous close, which leaves no gaps between candles.
    price = close;
  }
  // The chart takes ownership and `s` is null afterwards, so the history has to be filled before
  // this line.
  auto chart = std::make_unique<qm::StockChart>(std::move(s));
  chart->set_chart_screen({60.0, 1860.0, 100.0, 900.0});
  chart->enter_screen();
  chart->change_bar_zoom(zoom);
  chart->add_bar(CANDLES - 1);
  return chart;
}

// Building the chart stays outside the timed loop, so only clearing and drawing are measured. The
// counter reports how many candles the zoom left in view.
void draw_chart(benchmark::State& state, double zoom) {
  eng::TempDataDir data;
  auto chart = chart_of_500(zoom);
  eng::SoftwareRenderer renderer(1920, 1080);
  for (auto _ : state) {
    renderer.begin_frame();
    renderer.clear({0.05f, 0.06f, 0.08f, 1.0f});
    eng::draw_tree(*chart, renderer);
    renderer.end_frame();
  }
  state.counters["candles_in_view"] = static_cast<double>(
      std::count(chart->scale().shown.begin(), chart->scale().shown.end(), true));
}

void BM_DrawChart500AllInView(benchmark::State& state) {
  draw_chart(state, 0.5);
}
BENCHMARK(BM_DrawChart500AllInView)->Unit(benchmark::kMicrosecond);

void BM_DrawChart500NormalZoom(benchmark::State& state) {
  draw_chart(state, 1.0);
}
BENCHMARK(BM_DrawChart500NormalZoom)->Unit(benchmark::kMicrosecond);

void BM_AutoscaleChart500(benchmark::State& state) {
  eng::TempDataDir data;
  auto chart = chart_of_500(0.5);
  // The history never changes between iterations, so each pass rescales the same candles and
  // nothing is drawn.
  for (auto _ : state) chart->update_bars();
}
BENCHMARK(BM_AutoscaleChart500)->Unit(benchmark::kMicrosecond);

}  // namespace
