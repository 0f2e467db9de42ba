// Market: how many candles the price generator writes per second, in each price mode a
// card can ask for and in the title screen's endless walk. Each iteration writes one
// batch into the stock's history, then drops it down to its newest candle, as a long
// run's history would otherwise grow without bound here.
#include <benchmark/benchmark.h>

#include "engine/io/random.h"
#include "game/market/stock.h"
#include "game/market/stock_host.h"

namespace {

constexpr int BATCH = 1000;

// The run screen (or the title screen) with a displayed price that follows the stock.
struct BenchHost : qm::StockHost {
  bool real_main() const override { return run_screen; }
  double current_price() const override { return watched ? watched->next_close : 100.0; }
  double remaining_tick() const override { return 1e9; }

  bool run_screen = true;
  const qm::stock* watched = nullptr;
};

struct BenchStock {
  BenchHost host;
  eng::Rng rng{1234};
  qm::stock s;

  explicit BenchStock(bool run_screen) {
    host.run_screen = run_screen;
    host.watched = &s;
    s.main_screen = &host;
    s.rng = &rng;
    s.setup_generator_state();
    s.last_stock_data_dic_index = 100;  // past the start rule
    s.base_volatility = 0.01;
    s.my_data[1] = qm::Candle{100, 5000, 100, 100, 100};
  }

  void trim() {
    const auto newest = *s.my_data.rbegin();
    s.my_data.clear();
    s.my_data.insert(newest);
  }
};

void run_mode(benchmark::State& state, bool run_screen, int mode) {
  BenchStock b(run_screen);
  double sign = 1.0;
  for (auto _ : state) {
    if (mode == qm::stock::MODE_RELATIVE) b.s.base_volatility = 0.03 * sign;
    if (mode == qm::stock::MODE_ABSOLUTE) b.s.base_volatility = sign > 0 ? 120.0 : 80.0;
    sign = -sign;
    b.s.add_stock_data(BATCH, mode);
    benchmark::DoNotOptimize(b.s.next_close);
    b.trim();
  }
  state.SetItemsProcessed(state.iterations() * BATCH);
}

void BM_CandlesRandomWalkRunScreen(benchmark::State& state) {
  run_mode(state, true, qm::stock::MODE_RANDOM_WALK);
}
BENCHMARK(BM_CandlesRandomWalkRunScreen);

void BM_CandlesRandomWalkTitleScreen(benchmark::State& state) {
  run_mode(state, false, qm::stock::MODE_RANDOM_WALK);
}
BENCHMARK(BM_CandlesRandomWalkTitleScreen);

void BM_CandlesRelativeMove(benchmark::State& state) {
  run_mode(state, true, qm::stock::MODE_RELATIVE);
}
BENCHMARK(BM_CandlesRelativeMove);

void BM_CandlesAbsolutePrice(benchmark::State& state) {
  run_mode(state, true, qm::stock::MODE_ABSOLUTE);
}
BENCHMARK(BM_CandlesAbsolutePrice);

// One candle per request, the way a card's play step asks for the next day's candle.
void BM_CandlePerCardRequest(benchmark::State& state) {
  BenchStock b(true);
  b.s.day = 1;
  for (auto _ : state) {
    b.s.base_volatility = (b.s.day % 2 == 0) ? 0.02 : -0.02;
    b.s.check_data(1, qm::stock::MODE_RELATIVE);
    ++b.s.day;
    if (b.s.my_data.size() >= BATCH) {
      const qm::Candle newest = b.s.my_data.rbegin()->second;
      b.s.my_data.clear();
      b.s.my_data[1] = newest;
      b.s.day = 1;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CandlePerCardRequest);

}  // namespace
