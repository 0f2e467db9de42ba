/*
 * Turns a stored candle into the figures the chart draws: from_candle multiplies the stored prices
 * first, then sends each product through chart_units to get its height.
 */
#include "game/market/bar.h"

#include <cmath>

namespace qm {

double Bar::chart_units(double shown_price, double chart_standard_price) {
  // Written as a negated test so that a NaN reference price is turned away too.
  if (!(chart_standard_price > 0.0) || !std::isfinite(chart_standard_price)) return 0.0;
  // A shown price of 110 against a reference of 100 gives 100 units.
  const double units = (shown_price - chart_standard_price) / chart_standard_price * 1000.0;
  return std::isfinite(units) ? units : 0.0;
}

Bar Bar::from_candle(std::int64_t day, const Candle& candle, double price_multiplier,
                     double chart_standard_price) {
  Bar bar;
  bar.day = day;
  bar.open = candle.open * price_multiplier;
  bar.close = candle.close * price_multiplier;
  bar.high = candle.high * price_multiplier;
  bar.low = candle.low * price_multiplier;
  bar.volume = candle.volume * price_multiplier / 100.0;
  bar.relative_open_y = chart_units(bar.open, chart_standard_price);
  bar.relative_close_y = chart_units(bar.close, chart_standard_price);
  bar.relative_high_y = chart_units(bar.high, chart_standard_price);
  bar.relative_low_y = chart_units(bar.low, chart_standard_price);
  bar.relative_volume_y = bar.volume;
  // A candle that closes exactly where it opened counts as not positive.
  bar.positive = candle.open < candle.close;
  return bar;
}

}  // namespace qm
