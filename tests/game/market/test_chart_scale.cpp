/*
 * Checks how the chart fits its candles into its area: which candles count as shown, which price
 * range fills the height, and how tall the volume bars may get. Each test builds candles with
 * row(), passes them to ChartScale::autoscale and converts the result back to screen heights with
 * screen_y, where the highest price belongs at the top edge and the lowest at the bottom. Extreme
 * and flat prices are included because the scale comes from dividing by the price range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/market/chart_scale.h"

namespace qm {
namespace {

const ChartArea AREA{100.0, 800.0, 50.0, 450.0};  // 700 wide, 400 high
// Candles must stay two bodies, 12 units, clear of each side, so with this area x from 112 to 788
// is shown.
constexpr double BODY = 6.0;

// Candles one slot apart from the right edge inwards, in chart units with S = 100.
std::vector<ScaleCandle> row(const std::vector<std::pair<double, double>>& prices,
                             double s = 100.0) {
  std::vector<ScaleCandle> out;
  // Starts one slot early because the loop steps before it places. Three candles stand at 746, 753
  // and 760, well inside the shown range.
  double x = AREA.right - 40.0 - 7.0 * static_cast<double>(prices.size());
  for (auto [low, high] : prices) {
    x += 7.0;
    // Chart units are thousandths of the reference price: with s = 100 a high of 101 becomes 10
    // and a low of 99 becomes -10.
    out.push_back({x, (high - s) / s * 1000.0, (low - s) / s * 1000.0, 1.0, high, low});
  }
  return out;
}

struct ScaleCase {
  std::string name;
  std::vector<ScaleCandle> candles;
  double highest_price;
  double lowest_price;
};

TEST(ChartScale, ShownRangeFillsTheHeight) {
  // Against the reference of 100 the tiny prices all sit near -1000 units and span just 3e-7 of
  // them, which calls for a scale of about 1.3e9.
  const std::vector<ScaleCase> cases = {
      {"ordinary", row({{99, 101}, {98, 103}, {100, 102}}), 103, 98},
      {"one huge candle", row({{99, 101}, {90, 1e9}, {100, 102}}), 1e9, 90},
      {"huge prices", row({{1e250, 2e250}, {1.5e250, 3e250}}), 3e250, 1e250},
      {"tiny prices", row({{1e-7, 1.2e-7}, {1.1e-7, 1.3e-7}}), 1.3e-7, 1e-7},
      {"tiny reference", row({{1e-7, 1.2e-7}, {1.1e-7, 1.3e-7}}, 1e-7), 1.3e-7, 1e-7},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ChartScaleResult r = ChartScale::autoscale(c.candles, BODY, AREA);
    ASSERT_TRUE(r.any_shown);
    EXPECT_DOUBLE_EQ(r.highest_price, c.highest_price);
    EXPECT_DOUBLE_EQ(r.lowest_price, c.lowest_price);
    EXPECT_TRUE(std::isfinite(r.scale_y));
    EXPECT_GT(r.scale_y, 0.0);
    EXPECT_NEAR(r.screen_y(r.highest), AREA.top, 1e-6);
    EXPECT_NEAR(r.screen_y(r.lowest), AREA.bot, 1e-6);
    // Every shown wick lies inside the area.
    for (const ScaleCandle& k : c.candles) {
      EXPECT_GE(r.screen_y(k.relative_high_y), AREA.top - 1e-6);
      EXPECT_LE(r.screen_y(k.relative_low_y), AREA.bot + 1e-6);
    }
  }
}

TEST(ChartScale, FlatHistoryStaysFiniteAndCentred) {
  for (double price : {100.0, 1e-7, 5e300}) {
    SCOPED_TRACE(price);
    const auto candles = row({{price, price}, {price, price}, {price, price}});
    const ChartScaleResult r = ChartScale::autoscale(candles, BODY, AREA);
    ASSERT_TRUE(r.any_shown);
    // With no range to divide by, FLAT_SPAN takes its place, and the flat line lands in the middle
    // of the area.
    EXPECT_DOUBLE_EQ(r.scale_y, AREA.height() / ChartScale::FLAT_SPAN);
    EXPECT_NEAR(r.screen_y(candles[0].relative_high_y), AREA.middle_y(), 1e-9);
    EXPECT_TRUE(std::isfinite(r.volume_scale));
  }
}

TEST(ChartScale, CandlesNearTheEdgesAreHiddenAndIgnored) {
  struct EdgeCase {
    double x;
    bool shown;
  };
  // Both limits are inclusive: 112 and 788 are shown, and a hundredth beyond either is not.
  const std::vector<EdgeCase> cases = {
      {AREA.left + 2 * BODY, true},  {AREA.left + 2 * BODY - 0.01, false},
      {AREA.right - 2 * BODY, true}, {AREA.right - 2 * BODY + 0.01, false},
      {AREA.left - 50.0, false},     {(AREA.left + AREA.right) / 2, true},
  };
  for (const EdgeCase& c : cases) EXPECT_EQ(ChartScale::is_shown(c.x, BODY, AREA), c.shown) << c.x;

  // A hidden spike takes no part in the scaling.
  auto candles = row({{99, 101}, {98, 103}});
  // One unit too far left, at 111, with price and volume that would dominate the scale if they
  // were counted.
  candles.push_back({AREA.left + 2 * BODY - 1.0, 50000.0, -900.0, 1e9, 5000.0, 10.0});
  const ChartScaleResult r = ChartScale::autoscale(candles, BODY, AREA);
  EXPECT_FALSE(r.shown[2]);
  EXPECT_DOUBLE_EQ(r.highest_price, 103);
  EXPECT_DOUBLE_EQ(r.lowest_price, 98);
  EXPECT_DOUBLE_EQ(r.highest_volume, 1.0);
}

TEST(ChartScale, TiesKeepTheEarlierCandle) {
  const auto candles = row({{98, 103}, {98, 103}, {99, 101}});
  const ChartScaleResult r = ChartScale::autoscale(candles, BODY, AREA);
  // The first two candles share both extremes; a later equal one must not take over the index.
  EXPECT_EQ(r.high_index, 0);
  EXPECT_EQ(r.low_index, 0);
}

TEST(ChartScale, VolumesStayBelowHalfTheHeight) {
  for (double volume : {0.0, 1.0, 1e3, 1e12, 1e300}) {
    SCOPED_TRACE(volume);
    auto candles = row({{99, 101}, {98, 103}});
    candles[1].relative_volume_y = volume;
    const ChartScaleResult r = ChartScale::autoscale(candles, BODY, AREA);
    // The height of the volume bar as drawn; the limit is half of 400, so 200.
    const double drawn = volume * r.scale_y * r.volume_scale;
    EXPECT_TRUE(std::isfinite(drawn));
    EXPECT_GE(drawn, 0.0);
    EXPECT_LE(drawn, AREA.height() / 2.0);
    // From 1e12 on a bar may reach the limit itself; smaller volumes have to stay strictly below
    // it.
    if (volume < 1e12) {
      EXPECT_LT(drawn, AREA.height() / 2.0);
    }
  }
}

TEST(ChartScale, NothingInViewKeepsThePreviousScale) {
  const ChartScaleResult before = ChartScale::autoscale(row({{99, 101}, {98, 103}}), BODY, AREA);
  std::vector<ScaleCandle> outside = {{AREA.left - 100.0, 10.0, -10.0, 1.0, 101.0, 99.0}};
  // The earlier result is passed in as the fallback; with no candle shown its scale and centre
  // come back unchanged.
  const ChartScaleResult after = ChartScale::autoscale(outside, BODY, AREA, before);
  EXPECT_FALSE(after.any_shown);
  EXPECT_DOUBLE_EQ(after.scale_y, before.scale_y);
  EXPECT_DOUBLE_EQ(after.center_units, before.center_units);
  // An empty list with no earlier result is accepted too and reports nothing shown.
  EXPECT_EQ(ChartScale::autoscale({}, BODY, AREA).any_shown, false);
}

}  // namespace
}  // namespace qm
