#pragma once
// PriceGenerator holds the steps that write a stock's next candle into its next_*
// fields: the random walk (with the start rule on the run screen and mean reversion on
// the title screen), the relative move by a signed fraction and the jump to an absolute
// price, each followed by the wicks. Every draw goes through the stock's generator in
// the order the rules name them, so a seeded run repeats exactly. `settle` is the last
// word on every step: it holds prices between the floor and the ceiling and keeps the
// wicks outside the body, so no step ever stores a price that is not a positive number.

#include "engine/io/random.h"

namespace qm {

class stock;

class PriceGenerator {
 public:
  PriceGenerator() = delete;

  // Steps
  static void random_walk(stock& s);
  static void relative_move(stock& s);
  static void absolute_price(stock& s);

  // Guards
  // Makes the next_* fields a sound candle; `previous_close` stands in for a price that
  // is not a number. Answers whether anything had to change.
  static bool settle(stock& s, double previous_close);
  // A close held between the floor and the ceiling.
  static double hold_price(double price);

 private:
  static void run_walk_tiers(eng::Rng& r, double v, double& factor, double& volume);
  static void title_reversion(stock& s, eng::Rng& r, double v, double& factor, double& volume);
  static double relative_volume(eng::Rng& r, double v);
  static void wicks(stock& s, eng::Rng& r);
  static bool one_in(eng::Rng& r, int n);
  static double usable_volatility(const stock& s);
};

}  // namespace qm
