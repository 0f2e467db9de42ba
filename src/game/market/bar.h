#pragma once
// Bar is one candle as the chart shows it: the stored candle of a day with the stock's
// price multiplier applied, and the heights of its prices in chart units, measured
// from the chart's reference price S (the first revealed open): (p - S) / S * 1000,
// upward positive. The chart draws bars; this is only their data.

#include <cstdint>

#include "engine/core/math.h"
#include "game/market/candle.h"

namespace qm {

struct Bar {
  // Building
  // The bar of `day` from its stored candle; `chart_standard_price` is S.
  static Bar from_candle(std::int64_t day, const Candle& candle, double price_multiplier,
                         double chart_standard_price);
  // Height of a shown price in chart units; 0 when S is not a positive number.
  static double chart_units(double shown_price, double chart_standard_price);

  std::int64_t day = 0;
  double open = 0.0;
  double close = 0.0;
  double high = 0.0;
  double low = 0.0;
  double volume = 0.0;
  double relative_open_y = 0.0;
  double relative_close_y = 0.0;
  double relative_high_y = 0.0;
  double relative_low_y = 0.0;
  double relative_volume_y = 0.0;
  bool positive = false;  // the stored open is below the stored close
  // Taken from the chart's candle colours when the bar is revealed, so a change of the
  // colours reaches only the candles revealed after it.
  eng::Color color;
};

}  // namespace qm
