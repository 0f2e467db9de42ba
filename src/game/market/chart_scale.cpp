/*
 * Finds the extremes of the candles inside the area in one pass, then derives the price scale, the
 * centre and the volume factor from them. The volume factor depends on the price scale, so that is
 * settled first.
 */
#include "game/market/chart_scale.h"

#include <cmath>
#include <limits>

namespace qm {

bool ChartScale::is_shown(double x, double body_width, const ChartArea& area) {
  // With the left edge at 100 and bodies 5 wide, a candle at 110 is shown and one at 109 is not.
  return x - 2.0 * body_width >= area.left && x + 2.0 * body_width <= area.right;
}

ChartScaleResult ChartScale::autoscale(const std::vector<ScaleCandle>& candles, double body_width,
                                       const ChartArea& area, const ChartScaleResult& previous) {
  ChartScaleResult r = previous;
  autoscale_into(r, candles, body_width, area);
  return r;
}

void ChartScale::autoscale_into(ChartScaleResult& r, const std::vector<ScaleCandle>& candles,
                                double body_width, const ChartArea& area) {
  r.shown.assign(candles.size(), false);
  r.any_shown = false;
  r.high_index = -1;
  r.low_index = -1;
  // Open-ended starting marks: fixed ones would miss candles that stand more than
  // 100,000 times above the reference price.
  constexpr double NONE = std::numeric_limits<double>::infinity();
  double highest = -NONE;
  double lowest = NONE;
  double highest_volume = -NONE;
  for (std::size_t i = 0; i < candles.size(); ++i) {
    const ScaleCandle& c = candles[i];
    if (!is_shown(c.x, body_width, area)) continue;
    r.shown[i] = true;
    r.any_shown = true;
    // A NaN height fails this comparison, so it cannot become the highest.
    if (c.relative_high_y > highest) {
      highest = c.relative_high_y;
      r.high_index = static_cast<std::ptrdiff_t>(i);
      r.highest_price = c.high;
    }
    if (c.relative_low_y < lowest) {
      lowest = c.relative_low_y;
      r.low_index = static_cast<std::ptrdiff_t>(i);
      r.lowest_price = c.low;
    }
    if (c.relative_volume_y > highest_volume) highest_volume = c.relative_volume_y;
  }
  if (!r.whole()) return;

  r.highest = highest;
  r.lowest = lowest;
  r.highest_volume = highest_volume;
  const double h = area.height();
  double span = highest - lowest;
  // A flat stretch spans no height: dividing by it would scale the chart to infinity.
  if (!(span > 0.0) || !std::isfinite(span) || !std::isfinite(h / span)) span = FLAT_SPAN;
  // With height 400, highest 60 and lowest -40, the scale is 4 and the centre 10, so the high
  // lands 200 above the middle, on the top edge.
  r.scale_y = h / span;
  // Halved before adding, so two huge heights do not overflow.
  r.center_units = lowest / 2.0 + highest / 2.0;
  r.center_y = area.middle_y();

  const double vmax = highest_volume > 0.0 && std::isfinite(highest_volume) ? highest_volume : 0.0;
  const double denominator = vmax * r.scale_y + h / 2.0;
  // With height 400, scale 4 and a top volume of 100 this is 200 / 600, so that line stands about
  // 133 high, under the half of 200.
  r.volume_scale = denominator > 0.0 && std::isfinite(denominator) ? (h / 2.0) / denominator : 0.0;
}

}  // namespace qm
