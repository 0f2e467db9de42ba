/*
 * Turns one stock's state into its next candle by drawing or deriving a new close and then the
 * wicks around the body. Each step starts from next_close, which still holds the previous candle's
 * close, copies it to next_open and overwrites it, so candles chain from one to the next. Factor
 * and volume are drawn in pairs, and a later tier overwrites an earlier one. No step calls settle
 * itself, so the caller runs it afterwards with the previous close.
 */
#include "game/market/price_generator.h"

#include <algorithm>
#include <cmath>

#include "engine/io/log.h"
#include "game/market/stock.h"

namespace qm {

namespace {

constexpr double FLOOR = stock::MIN_PRICE;
// Mode 9 stops rising once the displayed price is past this, or a move would pass CAP.
constexpr double RISE_LIMIT = 1e305;
constexpr double CAP = 1e307;

double as_volume(std::int64_t n) {
  return static_cast<double>(n);
}

}  // namespace

// One draw is used whether or not it hits, so the generator advances by the same amount either
// way; n must be at least 1.
bool PriceGenerator::one_in(eng::Rng& r, int n) {
  return r.randi_range(0, n - 1) == 0;
}

// NaN is caught first because clamp compares, and every comparison with NaN is false, so it would
// pass through. Infinities do clamp, to the ceiling or the floor.
double PriceGenerator::hold_price(double price) {
  if (std::isnan(price)) return FLOOR;
  return std::clamp(price, FLOOR, stock::MAX_PRICE);
}

// A volatility of 0 makes both ends of the drawn range 1, so the close equals the open.
double PriceGenerator::usable_volatility(const stock& s) {
  if (std::isfinite(s.base_volatility)) return s.base_volatility;
  eng::log_error("Stock volatility is not a finite number; the candle stays flat.");
  return 0.0;
}

// The tiers roll independently and the last hit wins, so the widest one stands in 1 of 9 calls.
// With v = 0.01 the factor normally lies in 0.99 to 1.01, and in 0.96 to 1.04 after the last tier.
void PriceGenerator::run_walk_tiers(eng::Rng& r, double v, double& factor, double& volume) {
  // Replaces the pair random_walk has just drawn. Both pairs advance the generator, so dropping
  // either shifts every later draw of a seed.
  factor = r.randf_range(1 - v, 1 + v);
  volume = as_volume(r.randi_range(5000, 100000));
  if (one_in(r, 3)) {
    factor = r.randf_range(1 - v, 1 + v);
    volume = as_volume(r.randi_range(5000, 200000));
  }
  if (one_in(r, 6)) {
    factor = r.randf_range(1 - 2 * v, 1 + 2 * v);
    volume = as_volume(r.randi_range(5000, 300000));
  }
  if (one_in(r, 9)) {
    factor = r.randf_range(1 - 4 * v, 1 + 4 * v);
    volume = as_volume(r.randi_range(5000, 600000));
  }
}

// Pulls an out-of-band price back: the bullish tiers never draw above 1, the bearish ones never
// below. With v = 0.01 the widest bullish tier draws 0.93 to 1.0.
void PriceGenerator::title_reversion(stock& s, eng::Rng& r, double v, double& factor,
                                     double& volume) {
  if (s.too_bullish) {
    // The one draw in a hundred that fails this test keeps the factor and volume random_walk drew.
    if (r.randi_range(1, 100) < 100) {
      factor = r.randf_range(1 - v, 1 + v);
      volume = as_volume(r.randi_range(5000, 10000));
      if (one_in(r, 3)) {
        factor = r.randf_range(1 - 2 * v, 1.0);
        volume = as_volume(r.randi_range(5000, 20000));
      }
      if (one_in(r, 6)) {
        factor = r.randf_range(1 - 3 * v, 1.0);
        volume = as_volume(r.randi_range(5000, 30000));
      }
      if (one_in(r, 9)) {
        factor = r.randf_range(1 - 7 * v, 1.0);
        volume = as_volume(r.randi_range(5000, 60000));
      }
    }
  } else if (s.too_bearish) {
    if (r.randi_range(1, 100) < 100) {
      factor = r.randf_range(1, 1 + v);
      volume = as_volume(r.randi_range(5000, 10000));
      if (one_in(r, 3)) {
        factor = r.randf_range(1, 1 + 2 * v);
        volume = as_volume(r.randi_range(5000, 200000));
      }
      if (one_in(r, 6)) {
        factor = r.randf_range(1, 1 + 3 * v);
        volume = as_volume(r.randi_range(5000, 300000));
      }
      if (one_in(r, 9)) {
        factor = r.randf_range(1, 1 + 7 * v);
        volume = as_volume(r.randi_range(5000, 600000));
      }
    }
  }
}

void PriceGenerator::random_walk(stock& s) {
  eng::Rng& r = s.random();
  const double v = usable_volatility(s);
  const double previous = s.next_close;
  double factor = r.randf_range(1 - v, 1 + v);
  double volume = as_volume(r.randi_range(5000, 100000));
  const bool in_band = !s.too_bullish && !s.too_bearish;
  // Out of the band on the run screen neither branch runs, and the first plain draw stands.
  if (in_band) {
    run_walk_tiers(r, v, factor, volume);
  } else if (!s.host().real_main()) {
    title_reversion(s, r, v, factor, volume);
  }
  s.next_volume = volume;
  s.next_open = previous;
  // A wide step can ask for a close at or below 0, or past the ceiling.
  s.next_close = hold_price(previous * factor);
  if (s.host().real_main()) {
    // The start rule: the history's last stored candle opens where candle 30 opened
    // and closes at exactly 100, the price the first trading day opens at.
    if (s.last_stock_data_dic_index == 29) s.prev = s.next_open;
    // base_volatility is written after v was read, so 0.01 takes effect from the next candle, not
    // this one.
    if (s.last_stock_data_dic_index >= 30 && s.last_stock_data_dic_index <= 32) {
      s.next_open = s.prev;
      s.next_close = stock::START_PRICE;
      s.base_volatility = 0.01;
    }
  }
  // Drawn after the start rule, so the wicks surround the body it may have replaced.
  wicks(s, r);
}

double PriceGenerator::relative_volume(eng::Rng& r, double v) {
  if (v < 0.1) return as_volume(r.randi_range(5000, 200000));
  if (v < 0.3) return as_volume(r.randi_range(5000, 400000));
  return as_volume(r.randi_range(5000, 600000));
}

void PriceGenerator::relative_move(stock& s) {
  if (!s.host().real_main()) return;
  eng::Rng& r = s.random();
  // An infinite move is still a move the tests below know how to stop; only a move
  // that is not a number has no direction at all.
  double v = s.base_volatility;
  // Adding 1 to NaN would give a factor that fails every guard below.
  if (std::isnan(v)) {
    eng::log_error("Stock move is not a number; the candle stays flat.");
    v = 0.0;
  }
  const double p = s.host().current_price();
  double factor = 1 + v;
  // The guards test the displayed price, while the move itself applies to the stored close. For
  // example, a displayed 2 with v = -1.5 gives -1, so the candle opens and closes on the floor; an
  // infinite rise gives an infinite product and a factor of 1.
  if (p <= FLOOR && factor < 1) {
    factor = 1;
  } else if (p * factor < FLOOR && factor < 1) {
    s.next_close = FLOOR;
    factor = 1;
  } else if (factor < 0) {
    s.next_close = FLOOR;
    factor = 1;
  } else if (p > RISE_LIMIT && factor > 1) {
    factor = 1;
  } else if ((p * factor > CAP || std::isinf(p * factor)) && factor > 1) {
    factor = 1;
  }
  s.next_volume = relative_volume(r, v);
  // Read after the guards, since two of them move next_close to the floor first.
  s.next_open = hold_price(s.next_close);
  // The stored close can stand above the displayed price, so the ceiling holds here too.
  s.next_close = hold_price(s.next_open * factor);
  wicks(s, r);
}

// Here base_volatility holds the target price itself, not a fraction. A NaN target leaves
// next_close alone, so open and close stay equal.
void PriceGenerator::absolute_price(stock& s) {
  if (!s.host().real_main()) return;
  eng::Rng& r = s.random();
  const double v = s.base_volatility;
  s.next_volume = relative_volume(r, v);
  s.next_open = s.next_close;
  if (std::isnan(v)) {
    eng::log_error("Target price is not a number; the candle stays flat.");
  } else {
    // A target at or below 0 would end the stock; it lands on the floor instead.
    s.next_close = hold_price(v);
  }
  wicks(s, r);
}

// Needs final open and close. A body from 100 to 110 gets a high of at most 111.1, or 113.3 in one
// roll of 20; the low has its own roll.
void PriceGenerator::wicks(stock& s, eng::Rng& r) {
  const double top = std::max(s.next_open, s.next_close);
  const double bottom = std::min(s.next_open, s.next_close);
  s.next_high = one_in(r, 20) ? top * r.randf_range(1.0, 1.03) : top * r.randf_range(1.0, 1.01);
  s.next_low =
      one_in(r, 20) ? bottom * r.randf_range(0.97, 1.0) : bottom * r.randf_range(0.99, 1.0);
}

bool PriceGenerator::settle(stock& s, double previous_close) {
  bool changed = false;
  auto price = [&](double& field) {
    double held = std::isnan(field) ? previous_close : field;
    held = hold_price(held);
    // Also true for a NaN field, since NaN differs from everything.
    if (held != field) changed = true;
    field = held;
  };
  price(s.next_open);
  price(s.next_close);
  const double top = std::max(s.next_open, s.next_close);
  const double bottom = std::min(s.next_open, s.next_close);
  // Written as a negated comparison so that a NaN wick fails it too. With a body top of 105, a
  // high of 103 becomes 105.
  if (!(s.next_high >= top) || !std::isfinite(s.next_high)) {
    s.next_high = top;
    changed = true;
  }
  if (!(s.next_low <= bottom) || !(s.next_low > 0.0)) {
    s.next_low = bottom;
    changed = true;
  }
  if (!std::isfinite(s.next_volume) || s.next_volume < 0.0) {
    s.next_volume = 0.0;
    changed = true;
  }
  return changed;
}

}  // namespace qm
