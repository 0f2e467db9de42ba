/*
 * Checks StockChart on its own, without a RunStocks: revealing candles, scaling them to the chart
 * area, zoom, separators, colours and the freeing of old candles. The fixture hands a stock to a
 * chart, gives it a host and an area, and only then adds it to the scene tree, because entering
 * the tree already reveals the candle of day 2. Tests then call add_bar and compare screen
 * positions, with run() advancing the tree where a reveal or an animation takes time. The last two
 * tests drive twin charts along different routes and require identical scales.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "engine/render/software_renderer.h"
#include "engine/text/color_names.h"
#include "game/market/stock_chart.h"
#include "game/save/global_settings.h"

namespace qm {
namespace {

class RunHost : public StockHost {
 public:
  bool real_main() const override { return true; }
};

// Left, right, top and bottom. Screen y grows downwards, so the highest price belongs at 0 and the
// lowest at 400.
const ChartArea AREA{0.0, 700.0, 0.0, 400.0};

// A stock whose identity and candles are already there, so entering the screen draws
// nothing and only reveals.
std::unique_ptr<stock> stored_stock(const std::vector<Candle>& candles) {
  auto s = std::make_unique<stock>();
  s->full_name = "TEST STOCK";
  s->rand_id = 42;
  // Days count from 1 and day 1 is not shown, so a stock made from N candles can put at most N - 1
  // on the chart.
  std::int64_t day = 1;
  for (const Candle& c : candles) s->my_data[day++] = c;
  return s;
}

Candle candle(double open, double close, double volume = 1000.0) {
  // The parameters come as open, close, but the fields as close, volume, open, high, low. For
  // example candle(100, 101) becomes {101, 1000, 100, 102, 99}: the wicks reach 1 beyond the body
  // on both sides.
  return {close, volume, open, std::max(open, close) + 1.0, std::min(open, close) - 1.0};
}

std::vector<Candle> rising(int count) {
  std::vector<Candle> out;
  // A candle opens where the one before closed, and day d closes at 100 + d.
  for (int i = 0; i < count; ++i) out.push_back(candle(100.0 + i, 101.0 + i));
  return out;
}

class StockChartTest : public ::testing::Test {
 public:
  // Public because twin_charts, a free function, calls it too. The tree owns the chart, so the
  // returned pointer is good until the chart is freed.
  StockChart* add_chart(std::unique_ptr<stock> s) {
    auto chart = std::make_unique<StockChart>(std::move(s));
    // Host and area have to be in place before add_child, since the first candle is revealed and
    // scaled on entering the tree.
    chart->get_stock().main_screen = &host;
    chart->set_chart_screen(AREA);
    return static_cast<StockChart*>(tree.get_root()->add_child(std::move(chart)));
  }

 protected:
  void run(double seconds) {
    // Advances in whole frames and rounds up: run(0.02) makes two frames of 1/60 s. Timings
    // checked after it need some tolerance.
    for (double t = 0; t < seconds; t += 1.0 / 60.0) tree.advance(1.0 / 60.0);
  }

  eng::TempDataDir data;
  // Declared before the tree so that it outlives the charts, which keep a pointer to it through
  // their stocks.
  RunHost host;
  eng::SceneTree tree;
};

TEST_F(StockChartTest, NewStockOpensWithThirtyCandlesEndingAtAHundred) {
  StockChart* chart = add_chart(std::make_unique<stock>());
  stock& s = chart->get_stock();
  ASSERT_EQ(s.day, 2);  // the candle of day 1 is never shown
  ASSERT_EQ(chart->all_bars.size(), 1u);

  std::vector<std::string> labels;
  std::string final_label;
  chart->delayed_candle_shown.connect([&](std::string text) { labels.push_back(text); });
  chart->delayed_reveal_finished.connect([&](std::string text) { final_label = text; });
  // The first of the 29 candles appears at once and the others follow at intervals of
  // OPENING_DELAY. With the one shown on entry that makes 30, for days 2 to 31.
  chart->add_bar(29, true);
  EXPECT_TRUE(chart->is_revealing());
  EXPECT_EQ(chart->all_bars.size(), 2u);  // the game runs on while candles come in
  // The extra 0.2 s leaves room for frame rounding, so the last candle is surely in.
  run(29 * StockChart::OPENING_DELAY + 0.2);

  EXPECT_FALSE(chart->is_revealing());
  ASSERT_EQ(chart->all_bars.size(), 30u);
  EXPECT_EQ(chart->all_bars.front().day, 2);
  EXPECT_EQ(chart->all_bars.back().day, 31);
  EXPECT_EQ(s.day, 31);
  EXPECT_EQ(chart->selected_day, 31);
  EXPECT_DOUBLE_EQ(s.my_data.at(31).close, 100.0);
  // One label for a delayed candle, 29 in all; the closing text comes through a separate signal.
  EXPECT_EQ(labels.size(), 29u);
  EXPECT_EQ(final_label, "[right]$100");
  // The opening ends on a day separator at the newest candle.
  EXPECT_EQ(chart->seperator_days, std::vector<std::int64_t>{31});
  EXPECT_EQ(chart->bars.linked_lines.size(), 1u);
}

TEST_F(StockChartTest, CandleColoursFollowTheSettingsFile) {
  eng::Json changes = {{"positive_candle_color_new", "0000ffff"},
                       {"negative_candle_color_new", "not a colour"}};
  // Written before the chart is made, because the chart takes its colours from the file while it
  // is being set up. The unreadable second value falls back to firebrick, with a log entry that
  // names the key.
  ASSERT_TRUE(global_settings::update_file(changes));
  eng::LogCapture log;
  StockChart* chart = add_chart(
      stored_stock({candle(100, 101), candle(100, 102), candle(102, 101), candle(101, 101)}));
  EXPECT_EQ(chart->posi_bar_col, eng::Color::rgb8(0, 0, 255));
  EXPECT_EQ(chart->nega_bar_col, *eng::named_color("firebrick"));
  EXPECT_TRUE(log.contains("negative_candle_color_new"));

  chart->add_bar(2);
  // The bars are days 2 to 4, so index 0 is the 100 to 102 candle, not the first one in the list.
  ASSERT_EQ(chart->all_bars.size(), 3u);
  EXPECT_TRUE(chart->all_bars[0].positive);
  EXPECT_FALSE(chart->all_bars[1].positive);
  EXPECT_FALSE(chart->all_bars[2].positive);  // a flat candle takes the falling colour
  EXPECT_EQ(chart->all_bars[0].color, eng::Color::rgb8(0, 0, 255));
  EXPECT_EQ(chart->all_bars[2].color, *eng::named_color("firebrick"));
}

TEST_F(StockChartTest, NewCandleColoursReachOnlyTheCandlesRevealedAfterTheChange) {
  StockChart* chart =
      add_chart(stored_stock({candle(100, 101), candle(100, 102), candle(102, 101),
                              candle(101, 101), candle(100, 103), candle(103, 100)}));
  chart->add_bar(2);
  const eng::Color old_rising = chart->posi_bar_col;
  const eng::Color old_falling = chart->nega_bar_col;
  chart->posi_bar_col = eng::Color::rgb8(0, 0, 255);
  chart->nega_bar_col = eng::Color::rgb8(255, 0, 255);
  chart->add_bar(2);
  ASSERT_EQ(chart->all_bars.size(), 5u);
  // Days 2 to 4 rise, fall and stay flat under the old colours; days 5 and 6 rise and fall under
  // the new ones.
  const std::vector<eng::Color> expected = {old_rising, old_falling, old_falling,
                                            eng::Color::rgb8(0, 0, 255),
                                            eng::Color::rgb8(255, 0, 255)};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(chart->all_bars[i].color, expected[i]) << "candle " << i;

  // What is drawn is the candle's own colour: the oldest body keeps its green.
  chart->tween_time = 0.0;
  eng::SoftwareRenderer renderer(700, 400);
  chart->_draw(renderer);
  const double x = chart->bar_screen_x(0);
  const double y = (chart->screen_y(chart->all_bars[0].relative_open_y) +
                    chart->screen_y(chart->all_bars[0].relative_close_y)) / 2.0;
  EXPECT_EQ(renderer.pixel(static_cast<int>(x), static_cast<int>(y)), old_rising);
}

TEST_F(StockChartTest, EveryRevealFillsTheChartHeight) {
  std::vector<Candle> candles = rising(150);
  // Index 120 is day 121. On the final day, 150, it is 29 candles back and still shown, so its
  // high of 5000 + 1 sets the highest price.
  candles[120] = candle(200, 5000);  // one huge candle
  StockChart* chart = add_chart(stored_stock(candles));
  // The reference price is the open of the first candle shown. It must stay put while the scale
  // changes around it, even when that candle has left the screen.
  const double standard = chart->all_bars.front().open;
  // Day 2 is out already, so 148 single reveals end exactly on day 150, the last candle there is.
  for (int i = 0; i < 148; ++i) {
    chart->add_bar(1);
    const ChartScaleResult& r = chart->scale();
    ASSERT_TRUE(r.any_shown);
    EXPECT_NEAR(chart->screen_y(r.highest), AREA.top, 1e-6);
    EXPECT_NEAR(chart->screen_y(r.lowest), AREA.bot, 1e-6);
    EXPECT_DOUBLE_EQ(*chart->chart_standard_price, standard);
  }
  // Old candles slid off the left edge and no longer count.
  EXPECT_FALSE(chart->is_bar_shown(0));
  EXPECT_TRUE(chart->is_bar_shown(chart->all_bars.size() - 1));
  EXPECT_DOUBLE_EQ(chart->highest_price, 5001.0);
}

TEST_F(StockChartTest, ZoomStepsScaleSlotsButNotLines) {
  StockChart* chart = add_chart(stored_stock(rising(40)));
  chart->add_bar(30);
  chart->new_day_line();
  ASSERT_EQ(chart->bars.linked_lines.size(), 1u);
  std::vector<double> zooms;
  chart->zoom_changed.connect([&](double z) { zooms.push_back(z); });

  struct Step {
    double width_diff;
    double zoom;
  };
  // A step multiplies the current zoom: 1.1 * 1.1 = 1.21, * 0.9 = 1.089, * 0.5 = 0.5445. Zero,
  // negative, NaN and infinite factors are ignored and send no zoom_changed, which leaves four
  // signals from eight steps.
  const std::vector<Step> steps = {{1.1, 1.1},    {1.1, 1.21},       {0.9, 1.089},
                                   {0.5, 0.5445}, {0.0, 0.5445},     {-2.0, 0.5445},
                                   {NAN, 0.5445}, {INFINITY, 0.5445}};
  const std::size_t newest = chart->all_bars.size() - 1;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.width_diff);
    chart->change_bar_zoom(step.width_diff);
    chart->update_bars();
    EXPECT_NEAR(chart->bars_holder.scale_x, step.zoom, 1e-12);
    const double slot = chart->bar_screen_x(newest) - chart->bar_screen_x(newest - 1);
    EXPECT_NEAR(slot, StockChart::SLOT_WIDTH * step.zoom, 1e-9);
    // The newest candle keeps its distance from the right edge in slots.
    EXPECT_NEAR(chart->bar_screen_x(newest), AREA.right - StockChart::RIGHT_MARGIN - slot, 1e-9);
    const LinkedLine& line = chart->bars.linked_lines.front();
    // The line's own scale cancels the holder's, so it stays one pixel wide: at zoom 1.21, width
    // times scale has to be about 0.826.
    EXPECT_NEAR(line.width * line.scale * chart->bars_holder.scale_x, 1.0, 1e-9);
    EXPECT_NEAR(chart->screen_y(chart->scale().highest), AREA.top, 1e-6);
  }
  EXPECT_EQ(zooms.size(), 4u);
}

TEST_F(StockChartTest, RebuiltStockShowsItsSavedSeparators) {
  auto s = stored_stock(rising(40));
  auto chart_node = std::make_unique<StockChart>(std::move(s));
  // The days must be set before the chart enters the tree, which is why this test does not go
  // through add_chart.
  chart_node->seperator_days = {5, 12};
  chart_node->get_stock().main_screen = &host;
  chart_node->set_chart_screen(AREA);
  StockChart* chart = static_cast<StockChart*>(tree.get_root()->add_child(std::move(chart_node)));
  chart->add_bar(19);
  ASSERT_EQ(chart->get_stock().day, 21);
  ASSERT_EQ(chart->bars.linked_lines.size(), 2u);
  // Drawing the saved separators must not record their days a second time.
  EXPECT_EQ(chart->seperator_days, (std::vector<std::int64_t>{5, 12}));
  // Each separator stands just right of the body of its day's candle.
  const std::vector<std::size_t> at = {5 - 2, 12 - 2};
  for (std::size_t i = 0; i < at.size(); ++i) {
    // Adding up the offsets is enough because the zoom is still 1; on a zoomed chart the holder's
    // scale would come into it.
    const double x = chart->bars_holder.x + chart->bars.x + chart->bars.linked_lines[i].x1;
    EXPECT_NEAR(x - chart->bar_screen_x(at[i]), StockChart::BODY_WIDTH / 2.0 + 0.5, 1e-9);
  }
  chart->bars.invisble_lines();
  EXPECT_FALSE(chart->bars.linked_lines[0].visible);
  chart->bars.visble_lines();
  EXPECT_TRUE(chart->bars.linked_lines[1].visible);
  chart->bars.delete_all_lines();
  EXPECT_TRUE(chart->bars.linked_lines.empty());
  // Deleting the lines removes just what is drawn; the saved days remain.
  EXPECT_EQ(chart->seperator_days.size(), 2u);
}

TEST_F(StockChartTest, AMissingCandleStopsTheReveal) {
  StockChart* chart = add_chart(stored_stock(rising(5)));
  eng::LogCapture log;
  chart->add_bar(10);
  // Ten candles are asked for but days 3 to 5 are the last ones stored. The stock stays on day 5
  // instead of moving to a day without a candle.
  EXPECT_EQ(chart->get_stock().day, 5);
  EXPECT_EQ(chart->all_bars.size(), 4u);
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "day 6"));
}

TEST_F(StockChartTest, FreeingOldCandlesKeepsTheRestInPlace) {
  StockChart* chart = add_chart(stored_stock(rising(60)));
  chart->add_bar(50);
  // Taken before freeing, as the newest candle's index drops from 50 to 30 while its place on
  // screen has to stay the same.
  const double newest_x = chart->bar_screen_x(chart->all_bars.size() - 1);
  const std::int64_t newest_day = chart->all_bars.back().day;
  chart->free_old_bars(20);
  ASSERT_EQ(chart->all_bars.size(), 31u);
  EXPECT_EQ(chart->all_bars.back().day, newest_day);
  EXPECT_DOUBLE_EQ(chart->bar_screen_x(chart->all_bars.size() - 1), newest_x);
  EXPECT_NEAR(chart->screen_y(chart->scale().lowest), AREA.bot, 1e-6);
  EXPECT_EQ(chart->scale().shown.size(), 31u);  // one flag per candle left
  // Asking for more than the 31 left empties the chart, and the scale then reports nothing shown.
  chart->free_old_bars(1000);
  EXPECT_TRUE(chart->all_bars.empty());
  EXPECT_TRUE(chart->scale().shown.empty());
  EXPECT_FALSE(chart->scale().any_shown);
  chart->add_bar(1);  // the chart goes on from the stock's day
  EXPECT_EQ(chart->all_bars.size(), 1u);
}

TEST_F(StockChartTest, BodiesGrowFromOpenToClose) {
  StockChart* chart = add_chart(stored_stock(rising(10)));
  chart->add_bar(1);
  const std::size_t i = chart->all_bars.size() - 1;
  const Bar& b = chart->all_bars[i];
  // Right after the reveal the body has no height: its moving end still lies at the open.
  EXPECT_NEAR(chart->body_grown_close_y(i), chart->screen_y(b.relative_open_y), 1e-9);
  run(chart->tween_time / 2.0);
  const double halfway = chart->screen_y((b.relative_open_y + b.relative_close_y) / 2.0);
  // The tolerance is a tenth of the half body, because run() stops on a whole frame, not exactly
  // at half the time.
  EXPECT_NEAR(chart->body_grown_close_y(i), halfway,
              std::fabs(chart->screen_y(b.relative_close_y) - halfway) * 0.1);
  run(chart->tween_time);
  EXPECT_NEAR(chart->body_grown_close_y(i), chart->screen_y(b.relative_close_y), 1e-9);
}

// The scale a chart stands at, every figure of it, to compare two charts by.
void expect_same_scale(const StockChart& got, const StockChart& want, const std::string& what) {
  SCOPED_TRACE(what);
  // Doubles are compared exactly on purpose: both routes must arrive at the same figures, not
  // merely close ones.
  const ChartScaleResult& a = got.scale();
  const ChartScaleResult& b = want.scale();
  EXPECT_EQ(a.shown, b.shown);
  EXPECT_EQ(a.any_shown, b.any_shown);
  EXPECT_EQ(a.high_index, b.high_index);
  EXPECT_EQ(a.low_index, b.low_index);
  EXPECT_EQ(a.highest, b.highest);
  EXPECT_EQ(a.lowest, b.lowest);
  EXPECT_EQ(a.highest_price, b.highest_price);
  EXPECT_EQ(a.lowest_price, b.lowest_price);
  EXPECT_EQ(a.highest_volume, b.highest_volume);
  EXPECT_EQ(a.scale_y, b.scale_y);
  EXPECT_EQ(a.center_units, b.center_units);
  EXPECT_EQ(a.center_y, b.center_y);
  EXPECT_EQ(a.volume_scale, b.volume_scale);
  EXPECT_EQ(got.bars_holder.scale_y, want.bars_holder.scale_y);
  EXPECT_EQ(got.highest_price, want.highest_price);
  EXPECT_EQ(got.lowest_price, want.lowest_price);
  EXPECT_EQ(got.bars.x, want.bars.x);
  // A failed ASSERT leaves this helper but not the calling test. It also guards the front() calls
  // below, as equal sizes mean both lists are empty or neither is.
  ASSERT_EQ(got.all_bars.size(), want.all_bars.size());
  if (!got.all_bars.empty()) {
    EXPECT_EQ(got.all_bars.front().day, want.all_bars.front().day);
  }
}

// Layouts in which a scale carries figures of the one before: those with nothing shown.
struct ScaleCase {
  const char* name;
  ChartArea area;
  double zoom;
};

// Width and zoom together decide how many candles fit. The narrow cases matter because what a
// scale carries over depends on the reveals before it, which a shortcut could skip.
const std::vector<ScaleCase> SCALE_CASES = {
    {"wide", AREA, 1.0},
    {"only the newest candle shown", {0.0, 100.0, 0.0, 400.0}, 1.0},
    // Zoomed in, the newest body stands too near the right edge.
    {"only the candle before the newest shown", {0.0, 200.0, 0.0, 400.0}, 2.0},
    {"nothing shown", {0.0, 100.0, 0.0, 400.0}, 2.0},
};

std::unique_ptr<stock> varied_stock() {
  std::vector<Candle> candles;
  for (int i = 0; i < 60; ++i) {
    // A fixed formula scatters the opens and puts every fifth one 15 lower, so highs and lows keep
    // entering and leaving the view. For i = 5: 100 + 1 - 15 = 86, closing at 87. Closes fall,
    // stay flat and rise in turn, and both twins get equal data.
    const double open = 100.0 + (i * 37 % 23) - (i % 5 == 0 ? 15.0 : 0.0);
    candles.push_back(candle(open, open + (i % 3) - 1.0, 1000.0 + i * 10));
  }
  return stored_stock(candles);
}

// Two charts of the same stock, opened wide and then laid out as the case says.
std::pair<StockChart*, StockChart*> twin_charts(StockChartTest& test, const ScaleCase& c,
                                                int opening) {
  StockChart* a = test.add_chart(varied_stock());
  StockChart* b = test.add_chart(varied_stock());
  for (StockChart* chart : {a, b}) {
    // Opening happens on the wide area, before the case's layout is applied, so a later scale with
    // nothing shown has earlier figures to carry. An opening of 0 leaves just the candle shown on
    // entry.
    chart->add_bar(opening);
    chart->set_chart_screen(c.area);
    if (c.zoom != 1.0) chart->change_bar_zoom(c.zoom);
  }
  return {a, b};
}

TEST_F(StockChartTest, ABatchOfCandlesLeavesTheScaleOneByOneRevealsLeave) {
  for (const ScaleCase& c : SCALE_CASES) {
    auto [batched, single] = twin_charts(*this, c, 10);
    // The counts add up to 38. From day 12 after the opening that ends on day 50, within the 60
    // stored.
    for (int count : {1, 13, 1, 3, 4, 5, 2, 1, 8}) {
      batched->add_bar(count);
      for (int i = 0; i < count; ++i) single->add_bar(1);
      expect_same_scale(*batched, *single,
                        std::string(c.name) + ", to day " + std::to_string(single->get_stock().day));
    }
    batched->queue_free();
    single->queue_free();
    // Two frames let the queued twins go before the next case adds its own.
    run(0.02);
  }
}

TEST_F(StockChartTest, KeepingACandleCountLeavesTheScaleARevealAndAFreeLeave) {
  for (const ScaleCase& c : SCALE_CASES) {
    for (std::size_t most : {std::size_t{1}, std::size_t{6}}) {
      // The candle shown on entry counts too, so opening with most - 1 fills the chart exactly to
      // its limit, and the very first tick has to drop one.
      auto [kept, freed] = twin_charts(*this, c, static_cast<int>(most) - 1);
      // With a limit of 6 the twins start on day 7 and 45 ticks take them to day 52, still within
      // the stored 60.
      for (int tick = 0; tick < 45; ++tick) {
        kept->add_bar_keeping(most);
        freed->add_bar(1);
        // The reference route: reveal one candle, then free the oldest. add_bar_keeping does both
        // in one call and has to leave the same scale after every tick.
        if (freed->all_bars.size() > most) freed->free_old_bars(1);
        expect_same_scale(*kept, *freed,
                          std::string(c.name) + ", at most " + std::to_string(most) + ", day " +
                              std::to_string(freed->get_stock().day));
      }
      EXPECT_EQ(kept->all_bars.size(), most);
      kept->queue_free();
      freed->queue_free();
      run(0.02);
    }
  }
}

}  // namespace
}  // namespace qm
