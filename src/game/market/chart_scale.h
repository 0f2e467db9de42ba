#pragma once
// ChartScale is the autoscale of a chart: which candles lie far enough inside the chart
// area to be shown, and the vertical scale and centre that make the shown candles fill
// the area's height exactly, the highest high touching the top and the lowest low the
// bottom. It also gives the scale of the volume lines, which grow up from the bottom and
// stay below half the height. Pure arithmetic in doubles, so prices of any size map to
// screen positions without losing the picture; the chart node applies the result.

#include <cstddef>
#include <vector>

namespace qm {

// The chart area, in the coordinates of the screen that shows it (y grows downward).
struct ChartArea {
  double left = 0.0;
  double right = 0.0;
  double top = 0.0;
  double bot = 0.0;

  double width() const { return right - left; }
  double height() const { return bot - top; }
  double middle_y() const { return (top + bot) / 2.0; }
};

// What the autoscale needs of one candle.
struct ScaleCandle {
  double x = 0.0;                // its place on screen
  double relative_high_y = 0.0;  // heights in chart units, upward positive
  double relative_low_y = 0.0;
  double relative_volume_y = 0.0;
  double high = 0.0;  // the shown prices, with the price multiplier
  double low = 0.0;
};

struct ChartScaleResult {
  std::vector<bool> shown;  // one per candle
  bool any_shown = false;
  // The high and low candles (the earlier one on ties); -1 with nothing shown.
  std::ptrdiff_t high_index = -1;
  std::ptrdiff_t low_index = -1;
  double highest = 0.0;  // chart units
  double lowest = 0.0;
  double highest_price = 0.0;
  double lowest_price = 0.0;
  double highest_volume = 0.0;
  // Screen y of a height h: center_y - scale_y * (h - center_units).
  double scale_y = 1.0;
  double center_units = 0.0;
  double center_y = 0.0;
  // Factor on every volume line's height (already scaled by scale_y).
  double volume_scale = 1.0;

  double screen_y(double units) const { return center_y - scale_y * (units - center_units); }
  // Whether every figure was made from the candles: otherwise all but the flags, the
  // indices and the prices found are the previous scale's.
  bool whole() const { return any_shown && high_index >= 0 && low_index >= 0; }
};

class ChartScale {
 public:
  ChartScale() = delete;

  // A flat chart (highest equals lowest) shows this many chart units, its line in the
  // middle: 10 units are 1 % of the reference price either way.
  static constexpr double FLAT_SPAN = 20.0;

  // Showing
  // True when a candle at screen x, with bodies `body_width` wide on screen, is at
  // least two body widths inside both edges.
  static bool is_shown(double x, double body_width, const ChartArea& area);

  // Scaling
  // The autoscale of `candles` (oldest first). With nothing shown the scale stays
  // `previous` apart from the flags and the visibility.
  static ChartScaleResult autoscale(const std::vector<ScaleCandle>& candles, double body_width,
                                    const ChartArea& area, const ChartScaleResult& previous = {});
  // The same autoscale written over `result`, which holds the previous one: a chart
  // rescales on every candle, and this keeps its flags' storage instead of copying it.
  static void autoscale_into(ChartScaleResult& result, const std::vector<ScaleCandle>& candles,
                             double body_width, const ChartArea& area);
};

}  // namespace qm
