/*
 * Drives TradeValues inside a scene tree, with labels and readouts wired up by hand, and checks
 * the signals sent and the texts shown. Setting a price writes its label at once, while setting a
 * balance changes the stored figures at once and lets the cash and total texts count towards them
 * over the following ticks. Time passes only when a test advances the tree, so finished counts are
 * read after a run of 0.6 seconds. The signal handlers append to one shared list, whose order
 * counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/ui/rich_text_label.h"
#include "game/market/chart_readouts.h"
#include "game/market/run_stocks.h"
#include "game/market/stock.h"
#include "game/market/stock_chart.h"
#include "game/market/trade_values.h"

namespace qm {
namespace {

class ValuesTest : public ::testing::Test {
 protected:
  ValuesTest() {
    readouts = tree.get_root()->add_child_new<ChartReadouts>();
    readouts->place({0, 800, 100, 500}, {900.0f, 100.0f});
    price_label = tree.get_root()->add_child_new<eng::RichTextLabel>("", "PriceVarText");
    cash_label = tree.get_root()->add_child_new<eng::RichTextLabel>("", "CashText");
    values.readouts = readouts;
    values.PriceVarText = price_label;
    values.CashText = cash_label;
    values.price_rise.connect(
        [this] { signals.push_back("rise@" + std::to_string(values.current_price())); });
    values.price_fall.connect(
        [this] { signals.push_back("fall@" + std::to_string(values.current_price())); });
    values.price_bounced.connect([this] { signals.push_back("bounce"); });
    values.character_unlocked.connect(
        [this](int c) { signals.push_back("unlock " + std::to_string(c)); });
    values.achievement_reached.connect([this](std::string a) { signals.push_back(a); });
  }
  // Sixty steps a second, so 0.6 seconds is about 36 ticks and a count passes through its steps
  // instead of being jumped in one.
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) tree.advance(1.0 / 60.0);
  }

  eng::SceneTree tree;
  TradeValues values;
  ChartReadouts* readouts = nullptr;
  eng::RichTextLabel* price_label = nullptr;
  eng::RichTextLabel* cash_label = nullptr;
  std::vector<std::string> signals;
};

TEST_F(ValuesTest, PriceSignalsUnlockAndReadout) {
  struct Step {
    double price;
    std::vector<std::string> signals;
    std::string text;
  };
  const std::vector<Step> steps = {
      {10.01, {"bounce", "rise@0.000000"}, "[right]$10.01"},
      {10.01, {"fall@10.010000"}, "[right]$10.01"},  // unchanged: a fall, no bounce
      {10, {"bounce", "fall@10.010000", "unlock 2", "ACH_ULC_HAND"}, "[right]$10"},
      {9, {"bounce", "fall@10.000000"}, "[right]$9"},  // the old price must be above 10
      {100.02, {"bounce", "rise@9.000000"}, "[right]$100"},
      {600.456, {"bounce", "rise@100.020000"}, "[right]$600.46"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.price);
    signals.clear();
    values.set_current_price(step.price);
    EXPECT_EQ(signals, step.signals);
    EXPECT_EQ(price_label->get_text(), step.text);
  }
  EXPECT_TRUE(readouts->PriceWarning->is_visible());  // 600: the yellow warning
}

// The price text kept between candles at one price gives way to a new language, a new
// label, or a text another writer left on the label.
TEST_F(ValuesTest, ThePriceTextFollowsLanguageLabelAndOverwrites) {
  values.set_current_price(1234.5);
  ASSERT_EQ(price_label->get_text(), "[right]$1234.5");
  // The price set next is the same as before, so a shortcut keyed on the price alone would leave
  // this text standing.
  price_label->set_text("stale");
  values.set_current_price(1234.5);
  EXPECT_EQ(price_label->get_text(), "[right]$1234.5");
  eng::set_locale("de");
  values.set_current_price(1234.5);
  EXPECT_EQ(price_label->get_text(), "[right]1234,5 $");
  // The locale is global, so it is put back before later checks read English texts.
  eng::set_locale("en");
  auto* other = tree.get_root()->add_child_new<eng::RichTextLabel>("", "OtherPrice");
  values.PriceVarText = other;
  values.set_current_price(1234.5);
  EXPECT_EQ(other->get_text(), "[right]$1234.5");
}

TEST_F(ValuesTest, BalanceCountsAndOverflowsToInfinity) {
  eng::LogCapture log;
  values.set_balance(2500);
  EXPECT_EQ(values.balance(), 2500);
  EXPECT_EQ(values.total_value(), 2500);
  run(0.6);
  EXPECT_EQ(cash_label->get_text(), "$2,500");
  EXPECT_TRUE(log.contains("balance is 2500"));

  // The stored balance becomes infinity, which the total shows, while the cash count still aims at
  // the assigned 2e301.
  values.set_balance(2e301);
  EXPECT_TRUE(std::isinf(values.balance()));
  EXPECT_EQ(signals.back(), "ACH_INF");
  run(0.6);
  EXPECT_EQ(cash_label->get_text(), "$2E301");  // the count ends on the value assigned
  EXPECT_EQ(readouts->TotalValueText->get_text(), "[right][color=green]$inf");

  values.set_balance(std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(std::isinf(values.balance()));
  run(0.6);
  EXPECT_EQ(cash_label->get_text(), "$NaN");

  // Infinity plus a share of (700 - infinity) is NaN, so blending alone cannot reach 700; the last
  // step has to write the value itself.
  values.set_balance(700);  // counts on from infinity and lands on the value
  run(0.6);
  EXPECT_EQ(cash_label->get_text(), "$700");
}

TEST_F(ValuesTest, TotalValueAgainstTargetAndDayStart) {
  struct Case {
    double balance;
    double phase_start;
    std::string total;
    std::string today;
  };
  const std::vector<Case> cases = {
      {990, 1000, "[right][color=red]$990", "[right]-$10 (-1%)"},
      {1500, 1000, "[right][color=green]$1.5K", "[right]+$500 (50%)"},
      {1400, 1000, "[right][color=red]$1.4K", "[right]+$400 (40%)"},
      {10, 1000, "[right][color=red]$10", "[right]-$990 (-99%)"},
      {300, 0, "[right][color=red]$300", "[right]+$300 (0%)"},
  };
  values.week_due_debt = 1400;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    values.phase_start_value = c.phase_start;
    values.set_balance(c.balance);
    // Right after the assignment the total is shown without colour, as $990 in the first row; the
    // red or green tag arrives with the count.
    EXPECT_EQ(readouts->TotalValueText->get_text(),
              TradeReadouts::total_value_plain_text(c.balance));
    run(0.6);
    EXPECT_EQ(readouts->TotalValueText->get_text(), c.total);
    EXPECT_EQ(readouts->TodayValueText->get_text(), c.today);
    EXPECT_DOUBLE_EQ(values.prev_total_value, c.balance);
    // The row whose day starts at 0 would divide 300 by zero; its percentage must still be finite,
    // and is shown as 0%.
    EXPECT_TRUE(std::isfinite(values.total_value_percent));
  }
}

// The total value is the cash and what the position would fetch at the price on show:
// 9 shares bought, or sold short, at $100 out of $1,000, then the price moves on alone.
TEST_F(ValuesTest, TotalValueCountsTheOpenPositionAtThePriceOnShow) {
  struct Case {
    const char* position;
    double shares;
    double price;
    double total;
    std::string total_text;
    std::string today;
  };
  const std::vector<Case> cases = {
      {"long", 9, 100, 1000, "[right][color=red]$1K", "[right]-$0 (0%)"},
      {"long", 9, 110, 1090, "[right][color=green]$1.09K", "[right]+$90 (9%)"},
      {"long", 9, 90, 910, "[right][color=red]$910", "[right]-$90 (-9%)"},
      {"short", -9, 100, 1000, "[right][color=red]$1K", "[right]-$0 (0%)"},
      {"short", -9, 110, 910, "[right][color=red]$910", "[right]-$90 (-9%)"},
      {"short", -9, 90, 1090, "[right][color=green]$1.09K", "[right]+$90 (9%)"},
      {"flat", 0, 100, 1000, "[right][color=red]$1K", "[right]-$0 (0%)"},
      {"flat", 0, 110, 1000, "[right][color=red]$1K", "[right]-$0 (0%)"},
      {"flat", 0, 90, 1000, "[right][color=red]$1K", "[right]-$0 (0%)"},
  };
  values.week_due_debt = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.position) + " at " + std::to_string(c.price));
    double shares = 0;
    // The position is priced at each call, and shares is captured by reference, so the trade below
    // changes its worth without a new callback.
    values.position_value = [&] { return shares * values.current_price(); };
    values.phase_start_value = 1000;
    values.set_current_price(100);
    values.set_balance(1000);
    run(0.6);
    // The trade: the cash pays for the shares (or takes a short sale's proceeds), and the
    // total value stays where it was.
    shares = c.shares;
    // Nine shares bought cost 900: cash 100 plus shares worth 900 is 1000. Nine sold short bring
    // 900: cash 1900 less 900 is 1000. The share count is set first, so the total that follows
    // from this call sees both halves of the trade.
    values.set_balance(1000 - c.shares * 100);
    run(0.6);
    EXPECT_DOUBLE_EQ(values.total_value(), 1000);
    // No balance is set here, so the price alone has to refresh the total: at 110 the long case
    // has 100 + 990 = 1090, the short one 1900 - 990 = 910.
    values.set_current_price(c.price);
    run(0.6);
    EXPECT_DOUBLE_EQ(values.total_value(), c.total);
    EXPECT_EQ(readouts->TotalValueText->get_text(), c.total_text);
    EXPECT_EQ(readouts->TodayValueText->get_text(), c.today);
    // The callback refers to shares, which ends with this pass of the loop, so it is dropped
    // first.
    values.position_value = nullptr;
  }
}

TEST_F(ValuesTest, ACountReadsTheTargetAndLanguageAtEachStep) {
  // A count with nothing to count (the cash unchanged) still shows the target and the
  // language in force at its steps, not those at its start.
  values.week_due_debt = 1400;
  values.set_balance(1500);
  run(0.6);
  ASSERT_EQ(readouts->TotalValueText->get_text(), "[right][color=green]$1.5K");

  values.update_total_value();
  tree.advance(1.0 / 60.0);
  EXPECT_EQ(readouts->TotalValueText->get_text(), "[right][color=green]$1.5K");
  // Changed in the middle of a count from 1500 to 1500: the figure stays but the colour must turn,
  // which a text fixed when the count began would miss.
  values.week_due_debt = 2000;
  tree.advance(1.0 / 60.0);
  EXPECT_EQ(readouts->TotalValueText->get_text(), "[right][color=red]$1.5K");
  run(0.6);
  EXPECT_EQ(readouts->TotalValueText->get_text(), "[right][color=red]$1.5K");

  values.set_balance(1234.56);
  run(0.6);
  values.update_total_value();
  eng::set_locale("de");
  run(0.6);
  EXPECT_EQ(readouts->TotalValueText->get_text(), "[right][color=red]$1,23K");
  eng::set_locale("en");
}

class RunScreenStub : public StockListScreen {
 public:
  bool real_main() const override { return true; }
};

TEST_F(ValuesTest, UpdateUiReadsTheStockOnShow) {
  eng::TempDataDir data;
  RunScreenStub screen;
  auto* box = tree.get_root()->add_child_new<eng::Control>("StockList");
  RunStocks stocks(screen, box, nullptr, {0, 800, 100, 500});
  values.stocks = &stocks;
  values.update_ui();  // no stock: nothing happens
  EXPECT_EQ(values.current_price(), 0);
  EXPECT_EQ(price_label->get_text(), "");

  stock* s = stocks.add_new_stock();
  // Goes through both roundings: 0.0123 on reading, then 0.01 on storing. The 0.00567 set below
  // stops at 0.0057, as it is not above 0.01.
  s->my_data[s->day].close = 0.0123456;
  values.update_ui();
  EXPECT_EQ(values.current_price(), 0.01);
  s->my_data[s->day].close = 0.00567;
  values.update_ui();
  EXPECT_DOUBLE_EQ(values.current_price(), 0.0057);
  const StockChart* chart = stocks.chart_of(s);
  // The expected text comes from the same helper the readouts tests cover, so this pins which
  // chart prices reach the label, not how they are rounded.
  EXPECT_EQ(readouts->highPrice->get_text(),
            TradeReadouts::price_lines(chart->lowest_price, chart->highest_price).high);
}

}  // namespace
}  // namespace qm
