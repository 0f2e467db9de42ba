// The chart behind the title: a hundred-odd days opened, one day per tick, the last
// hundred days replayed past day 400, the candle count kept, nothing while minimised.
#include "game/title/title_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "engine/ui/control.h"
#include "game/market/stock_chart.h"

namespace qm {
namespace {

// Builds the chart from a fixed seed, so each run draws the same days. The flag is read through
// the seam on every call, which lets a test minimise the window by setting it.
struct TitleChartTest : ::testing::Test {
  TitleChartTest() {
    rng.seed(7);
    holder.set_size({1920, 840});
    chart.seams.is_minimized = [this] { return minimized; };
    chart.build(holder, rng);
  }
  stock& shown() { return chart.bgstock->get_stock(); }

  eng::TempDataDir dir;
  eng::Rng rng;
  eng::Control holder;
  TitleChart chart;
  bool minimized = false;
};

TEST_F(TitleChartTest, OpensAHundredOddDaysInAndKeepsItsCandleCount) {
  const std::size_t opened = chart.bgstock->all_bars.size();
  EXPECT_GE(opened, 101u);
  EXPECT_LE(opened, 121u);
  EXPECT_EQ(shown().my_data.size(), static_cast<std::size_t>(stock::TITLE_HISTORY));
  EXPECT_DOUBLE_EQ(chart.bgstock->tween_time, TitleChart::GROW_TIME_S);
  // The count has to end where it began, so a tick that adds a candle must also drop one.
  for (int tick = 0; tick < 50; ++tick) chart._on_timer_timeout();
  EXPECT_EQ(chart.bgstock->all_bars.size(), opened);
}

TEST_F(TitleChartTest, PastItsLastDayItReplaysTheLastHundred) {
  std::vector<std::int64_t> days;
  // Enough ticks to pass day 400 and replay. Opened on day 101, for example, the chart shows day
  // 300 after tick 199 and again after tick 299.
  for (int tick = 0; tick < 400; ++tick) {
    chart._on_timer_timeout();
    days.push_back(shown().day);
  }
  for (std::int64_t day : days) {
    EXPECT_GE(day, 1);
    EXPECT_LT(day, 400) << "day 400 is drawn, then the day goes back to 300";
  }
  // After 400 comes 301.
  auto wrap = std::find(days.begin(), days.end(), 300);
  // Both checks come before the iterator is read, as neither end() nor the place after it may be
  // dereferenced.
  ASSERT_NE(wrap, days.end());
  ASSERT_NE(wrap + 1, days.end());
  EXPECT_EQ(*(wrap + 1), 301);
  EXPECT_GE(std::count(days.begin(), days.end(), 300), 2) << "replayed over and over";
}

TEST_F(TitleChartTest, StandsStillWhileMinimised) {
  const std::int64_t day = shown().day;
  minimized = true;
  // Ten ticks are lost, not saved up: the first tick after restoring moves the day by exactly one.
  for (int tick = 0; tick < 10; ++tick) chart._on_timer_timeout();
  EXPECT_EQ(shown().day, day);
  minimized = false;
  chart._on_timer_timeout();
  EXPECT_EQ(shown().day, day + 1) << "it goes on where it stopped";
}

}  // namespace
}  // namespace qm
