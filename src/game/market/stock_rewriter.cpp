/*
 * Rewrites a stretch of stored candles day by day, each opening at the close just written before
 * it, so the chain has no gaps. Closes are scaled by a multiplier that is redrawn after each day
 * and held between 0.01 and 100. The last step stretches one more candle across to the first
 * untouched open.
 */
#include "game/market/stock_rewriter.h"

#include <algorithm>
#include <cmath>

#include "engine/io/log.h"
#include "game/market/price_generator.h"
#include "game/market/stock.h"

namespace qm {

namespace {

constexpr double MIN_MULTIPLIER = 0.01;
constexpr double MAX_MULTIPLIER = 100.0;

// Prices held in range, wicks pulled out to the body.
void make_sound(Candle& c) {
  // Open and close are held first, because the fallbacks for high and low and the wick clamp all
  // build on them.
  c.open = PriceGenerator::hold_price(c.open);
  c.close = PriceGenerator::hold_price(c.close);
  c.high = std::isfinite(c.high) ? c.high : std::max(c.open, c.close);
  c.low = c.low > 0.0 && std::isfinite(c.low) ? c.low : std::min(c.open, c.close);
  c.clamp_wicks();
  if (!std::isfinite(c.volume) || c.volume < 0.0) c.volume = 0.0;
}

}  // namespace

double StockRewriter::hold_multiplier(double m) {
  // NaN has to be caught before the clamp, which would pass it through; an infinite value needs no
  // such test and becomes 100.
  if (std::isnan(m)) return 1.0;
  return std::clamp(m, MIN_MULTIPLIER, MAX_MULTIPLIER);
}

bool StockRewriter::modify(stock& target_stock, double modify_multiplier, int modify_dur,
                           std::int64_t save_day_index) {
  if (target_stock.host().is_archived() || modify_dur < 0) return false;
  CandleDic& d = target_stock.my_data;
  // Checked before the first write, so a refusal leaves no half-bent stretch. For 2 candles from
  // day 10, days 9 to 13 must exist: 9 gives the first open, 10 and 11 are rewritten, 12 is the
  // join and 13 gives its close.
  for (std::int64_t k = save_day_index - 1; k <= save_day_index + modify_dur + 1; ++k)
    if (!d.contains(k)) return false;

  eng::Rng& r = target_stock.random();
  double m = hold_multiplier(modify_multiplier);
  int left = modify_dur;
  std::int64_t day = save_day_index;
  for (int i = 0; i < modify_dur; ++i) {
    const Candle old = d[day];
    const double p = d[day - 1].close;
    Candle c;
    c.close = old.close * m;
    c.volume = old.volume * m * r.randf_range(0.8, 2.0);
    c.open = p;
    // Rising or falling is judged by the old candle; one that closed at its open takes the falling
    // branch.
    if (old.close > old.open) {
      c.high = old.close * m * r.randf_range(1.0, 1.07);
      c.low = p * r.randf_range(0.93, 1.0);
    } else {
      c.high = p * m * r.randf_range(1.0, 1.07);
      c.low = old.close * m * r.randf_range(0.93, 1.0);
    }
    // The new close can land on the other side of the new open; the wicks follow.
    make_sound(c);
    d[day] = c;
    ++day;
    --left;
    std::int64_t choice = r.randi_range(1, 3);
    // With 3 or fewer days left the choice that pushes away from 1 is excluded. The earlier draw
    // is still spent, so the stock's random sequence moves on twice.
    if (left <= 3) choice = r.randi_range(1, 2);
    if (choice == 1) {
      // Moves toward 1: 1.5 with a divisor of 2 becomes 1.25. A divisor below 1 overshoots
      // slightly, so 0.9 gives about 0.94.
      if (m > 1)
        m -= (m - 1) / r.randf_range(0.9, 3);
      else
        m += (1 - m) / r.randf_range(0.9, 3);
    } else if (choice == 2) {
      m *= r.randf_range(0.95, 1.05);
    } else {
      // Moves away from 1, at most to the square: 1.5 can reach 2.25, and 0.5 can fall to 0.25.
      if (m > 1)
        m *= r.randf_range(1, m);
      else
        m *= r.randf_range(m, 1);
    }
    m = hold_multiplier(m);
  }
  // The join keeps its own volume and wicks; only its body is replaced, and the wicks are widened
  // where the new body passes them.
  Candle join = d[day];
  join.close = d[day + 1].open;
  join.open = d[day - 1].close;
  make_sound(join);
  d[day] = join;
  return true;
}

}  // namespace qm
