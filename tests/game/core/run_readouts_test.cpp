// The run screen's price, cash and value readouts through a played day: they follow
// each candle of the hand, the cash and total value count to what the trade left, the
// price signals go out on every new price, and the mouse price follows the pointer over
// the chart.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/io/log_capture.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/rich_text_label.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/market/chart_readouts.h"
#include "game/market/stock.h"
#include "game/market/stock_chart.h"
#include "game/market/trade_readouts.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/day_play.h"
#include "game/turn/run_signals.h"

namespace qm {
namespace {

class RunReadouts : public testing::RunScreenFixture {
 protected:
  RunReadouts() : RunScreenFixture(5) {}
  void SetUp() override {
    RunScreenFixture::SetUp();
    boot(1, Root::Bare);
    ASSERT_TRUE(run_->has_booted());
    ASSERT_NE(run_->selected_stock(), nullptr);
  }
  // Through the opening shop to day 1's dealt hand, waiting for TRADE.
  void open_day_one() {
    // The shop saved, as a player takes the time to choose.
    ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 2.3));
    ASSERT_FALSE(run_->view.deal_button->is_disabled());
  }
  double shown_price() const {
    const stock& s = *run_->selected_stock();
    return TradeReadouts::read_price(s.my_data.at(s.day).close, s.price_multiplier);
  }
  std::string text(const eng::RichTextLabel* label) const { return label->get_text(); }
};

TEST_F(RunReadouts, ATradedHandShowsEachCandleAndEndsOnTheSaleProceeds) {
  EXPECT_FALSE(run_->view.stock_list->is_visible()) << "no chart before the first day";
  open_day_one();
  EXPECT_TRUE(run_->view.stock_list->is_visible_in_tree());
  const ChartReadouts& r = *run_->chart_readouts;
  // The revealed history's last candle is on show before the trade.
  EXPECT_DOUBLE_EQ(run_->current_price, shown_price());
  EXPECT_EQ(text(run_->view.price_var_text), TradeReadouts::price_text(shown_price()));
  const double day_start_cash = run_->balance;

  struct Candle {
    double before, after;
    int rises, falls;
    std::string readout;
    double total_assets;
    double total_value;
  };
  std::vector<Candle> candles;
  int rises = 0, falls = 0;
  double price_seen = run_->current_price;
  run_->signals.price_rise.connect([&] { ++rises; });
  run_->signals.price_fall.connect([&] { ++falls; });
  run_->signals.bar_genned.connect([&] {
    candles.push_back({price_seen, run_->current_price, rises, falls,
                       text(run_->view.price_var_text), run_->position_fields.total_assets(),
                       run_->trade_values.total_value()});
    price_seen = run_->current_price;
    rises = falls = 0;
  });

  run_->view.deal_button->pressed.emit();
  advance(0.6);
  ASSERT_GT(run_->share_stack, 0);
  // The purchase took the cash out; the total value counts the shares it bought.
  const double after_purchase = run_->balance;
  EXPECT_LT(after_purchase, day_start_cash);
  EXPECT_NEAR(run_->trade_values.total_value(),
              after_purchase + run_->share_stack * run_->current_price, 1e-6);
  const double shares = run_->share_stack;

  advance(30);
  ASSERT_FALSE(candles.empty());
  for (std::size_t i = 0; i + 1 < candles.size(); ++i) {  // the last one is the sale's
    const Candle& c = candles[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(c.readout, TradeReadouts::price_text(c.after));
    // One signal per new price at least, and the one of its direction among them.
    EXPECT_GE(c.rises + c.falls, 1);
    if (c.after > c.before) {
      EXPECT_GE(c.rises, 1);
    } else {
      EXPECT_GE(c.falls, 1);
    }
    EXPECT_NEAR(c.total_assets, shares * c.after, 1e-9 * shares * c.after);
    // The total value follows the shares' worth candle by candle.
    EXPECT_NEAR(c.total_value, after_purchase + shares * c.after, 1e-6);
  }

  // Sold at the last candle's price: the readouts settle on the proceeds. A day that
  // has ended by now adds the day's change after the price.
  EXPECT_EQ(run_->share_stack, 0);
  EXPECT_DOUBLE_EQ(run_->current_price, shown_price());
  const std::string price_shown = TradeReadouts::price_text(shown_price());
  EXPECT_EQ(text(run_->view.price_var_text).substr(0, price_shown.size()), price_shown);
  EXPECT_NEAR(run_->balance, after_purchase + shares * run_->current_price, 1e-6);
  EXPECT_EQ(text(run_->view.cash_text), TradeReadouts::cash_text(run_->balance));
  EXPECT_DOUBLE_EQ(run_->trade_values.total_value(), run_->balance);
  EXPECT_EQ(text(r.TotalValueText),
            TradeReadouts::total_value_text(run_->balance, run_->week_due_debt));
  const double change = run_->balance - day_start_cash;
  EXPECT_EQ(text(r.TodayValueText),
            TradeReadouts::today_change(change,
                                        TradeReadouts::value_percent(run_->balance, day_start_cash))
                .text);
}

TEST_F(RunReadouts, TheMousePriceFollowsThePointerOverTheChartOnly) {
  EXPECT_FALSE(run_->view.stock_list->is_visible()) << "no chart before the first day";
  open_day_one();
  EXPECT_TRUE(run_->view.stock_list->is_visible_in_tree());
  const ChartReadouts& r = *run_->chart_readouts;
  const StockChart& chart = *run_->chart_of(run_->selected_stock());
  EXPECT_EQ(text(r.highPrice),
            TradeReadouts::price_lines(chart.lowest_price, chart.highest_price).high);
  ASSERT_FALSE(r.mousePrice->is_visible());

  const eng::Rect2 box = run_->chart_screen_box->get_global_rect();
  const float y_low = r.lowLine->get_global_position().y;
  const float y_high = r.highLine->get_global_position().y;
  auto move_to = [&](eng::Vec2 at) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::MouseMotion;
    e.position = at;
    push(e);
  };
  // A tenth of the way from the low line up to the high line.
  const float y = y_low + (y_high - y_low) * 0.1f;
  move_to({box.position.x + 20, y});
  EXPECT_TRUE(r.mouse_in_chart);
  EXPECT_TRUE(r.mousePrice->is_visible());
  const double expected = chart.lowest_price + (chart.highest_price - chart.lowest_price) * 0.1;
  EXPECT_EQ(text(r.mousePriceTxt), TradeReadouts::mouse_price_text(expected));
  EXPECT_FLOAT_EQ(r.mousePrice->get_global_position().y, y);

  // Out of the chart the marker hides and stays where it was, new prices or not.
  move_to({box.position.x + box.size.x + 50, y_high});
  EXPECT_FALSE(r.mouse_in_chart);
  EXPECT_FALSE(r.mousePrice->is_visible());
  EXPECT_FLOAT_EQ(r.mousePrice->get_global_position().y, y);
  run_->trade_values.set_current_price(run_->current_price * 1.5);
  EXPECT_FLOAT_EQ(r.mousePrice->get_global_position().y, y);

  // Back over the chart it shows the price at the pointer, on the chart as it is now.
  const float y2 = y_low + (y_high - y_low) * 0.6f;
  move_to({box.position.x + 30, y2});
  EXPECT_TRUE(r.mousePrice->is_visible());
  EXPECT_FLOAT_EQ(r.mousePrice->get_global_position().y, y2);
  const double expected2 =
      chart.lowest_price + (chart.highest_price - chart.lowest_price) * 0.6;
  EXPECT_EQ(text(r.mousePriceTxt), TradeReadouts::mouse_price_text(expected2));
}

TEST_F(RunReadouts, ACashOfNoNumberIsLeftForTheReportNotMadeInfinite) {
  eng::LogCapture log;
  advance(1);
  const std::string cash = text(run_->view.cash_text);
  run_->balance = std::numeric_limits<double>::quiet_NaN();
  run_->update_readouts();
  advance(0.6);
  EXPECT_TRUE(std::isnan(run_->balance));
  EXPECT_EQ(text(run_->view.cash_text), cash);
  EXPECT_TRUE(log.contains("not a number"));
}

}  // namespace
}  // namespace qm
