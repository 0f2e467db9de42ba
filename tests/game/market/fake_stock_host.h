#pragma once
// A screen for a stock in tests: every answer a plain field, the run screen by default.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/random.h"
#include "game/market/stock.h"
#include "game/market/stock_host.h"

namespace qm::testing {

struct FakeStockHost : StockHost {
  bool real_main() const override { return is_run_screen; }
  double current_price() const override { return price; }
  double remaining_tick() const override { return ticks_left; }
  int temp_tick() const override { return temp; }
  std::vector<const stock*> all_stocks() const override { return stocks; }
  const std::vector<std::string>& possible_sectors() const override { return sectors; }
  int save_number() const override { return slot; }
  bool is_archived() const override { return archived; }
  std::int64_t archive_id() const override { return archive; }

  bool is_run_screen = true;
  double price = 100.0;
  double ticks_left = 100.0;
  int temp = 0;
  std::vector<const stock*> stocks;
  std::vector<std::string> sectors;
  int slot = 1;
  bool archived = false;
  std::int64_t archive = 0;
};

// A stock shown on a fake run screen, drawing from a generator of its own.
struct HostedStock {
  explicit HostedStock(std::uint64_t seed) : rng(seed) {
    s.main_screen = &host;
    s.rng = &rng;
  }
  FakeStockHost host;
  eng::Rng rng;
  stock s;
};

// A run-screen stock with its start history written, as on the first trading day.
inline void start_run_stock(stock& s, const StockHost& host, eng::Rng& rng) {
  s.main_screen = &host;
  s.rng = &rng;
  s.setup_generator_state();
  s.setup_stock_id();
  s.setup_id();
  s.day = stock::RUN_HISTORY;
}

// Stores `count` future candles the way cards write them: one relative move each, up
// and down by turns.
inline void write_future_candles(stock& s, int count) {
  for (int i = 0; i < count; ++i) {
    s.base_volatility = i % 3 == 0 ? -0.04 : 0.025;
    s.add_stock_data(1, stock::MODE_RELATIVE);
  }
}

}  // namespace qm::testing
