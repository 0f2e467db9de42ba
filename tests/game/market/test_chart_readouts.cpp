/*
 * Puts the chart's readouts into a scene tree with simulated time and checks the texts, colours
 * and positions they end up with. The fixture adds one ChartReadouts under the root and places it
 * over a fixed chart area; the tests then call its show, update and mouse handlers directly and
 * read the labels back. Counts run on the tree's time, so a test that starts one has to run past
 * TradeReadouts::COUNT_TIME before it looks at the result.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/translation.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/market/chart_readouts.h"

namespace qm {
namespace {

// Left, right, top and bottom: 800 wide and 400 high. With prices from 90 to 110 one dollar takes
// 20 units of height.
const ChartArea AREA{100.0, 900.0, 100.0, 500.0};

class ChartReadoutsTest : public ::testing::Test {
 protected:
  ChartReadoutsTest() {
    readouts = tree.get_root()->add_child_new<ChartReadouts>();
    readouts->place(AREA, {1200.0f, 200.0f});
  }
  // Advances in frames of a 60th of a second instead of one jump, so that a count passes through
  // many values on its way.
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) tree.advance(1.0 / 60.0);
  }
  eng::SceneTree tree;
  // The tree owns the node; this pointer is only for reaching it.
  ChartReadouts* readouts = nullptr;
};

TEST_F(ChartReadoutsTest, TotalValueCountEndsOnItsTargetColour) {
  // `last` is the text once the count has ended. A total that stops exactly on the target, as 1400
  // does, comes out red; the one that ends above it is green.
  struct Case {
    double from, to, target;
    std::string last;
  };
  const std::vector<Case> cases = {
      {1000, 990, 1400, "[right][color=red]$990"},
      {990, 1500, 1400, "[right][color=green]$1.5K"},
      {1500, 1400, 1400, "[right][color=red]$1.4K"},
  };
  for (const Case& c : cases) {
    readouts->show_total_value(c.to);
    // The total set outright carries the plain text; the count started below has to replace it
    // with the coloured one.
    EXPECT_EQ(readouts->TotalValueText->get_text(), TradeReadouts::total_value_plain_text(c.to));
    std::vector<double> steps;
    // A second count over the same span that only records its values, since the label shows
    // nothing but the latest one.
    readouts->count(c.from, c.to, [&](double x) { steps.push_back(x); });
    readouts->start_total_value_count(c.from, c.to, c.target);
    run(TradeReadouts::COUNT_TIME + 0.1);
    ASSERT_FALSE(steps.empty());
    // The last step is the target value itself, with no rounding left over from the interpolation.
    EXPECT_DOUBLE_EQ(steps.back(), c.to);
    EXPECT_GT(steps.size(), 10u);  // it counts, it does not jump
    EXPECT_EQ(readouts->TotalValueText->get_text(), c.last);
  }
}

TEST_F(ChartReadoutsTest, CountFromInfinityEndsOnTheNewValue) {
  std::vector<double> steps;
  // Plain interpolation breaks down here: infinity + (500 - infinity) * t is not a number. The
  // test asks only that the count still arrives at 500.
  readouts->count(std::numeric_limits<double>::infinity(), 500,
                  [&](double x) { steps.push_back(x); });
  run(TradeReadouts::COUNT_TIME + 0.1);
  ASSERT_FALSE(steps.empty());
  EXPECT_DOUBLE_EQ(steps.back(), 500);
}

TEST_F(ChartReadoutsTest, WarningSignColourAndTooltip) {
  auto* price_label = tree.get_root()->add_child_new<eng::RichTextLabel>("", "PriceVarText");
  // A price of exactly 500 already raises the sign and turns the price label yellow.
  readouts->show_price_warning(500, 1, price_label);
  EXPECT_TRUE(readouts->PriceWarning->is_visible());
  EXPECT_EQ(price_label->get_modulate(), (eng::Color{1.0f, 1.0f, 0.0f, 0.79f}));
  readouts->_on_price_warning_mouse_entered();
  EXPECT_TRUE(readouts->PriceWarningTooltip->is_visible());
  readouts->_on_price_warning_mouse_exited();
  EXPECT_FALSE(readouts->PriceWarningTooltip->is_visible());

  readouts->show_price_warning(100, 1, price_label);
  EXPECT_FALSE(readouts->PriceWarning->is_visible());
  // rfind from position 0 can match only at the start, so this is a prefix check. The text is
  // filled in even while the sign is hidden.
  EXPECT_EQ(readouts->PriceWarningText->get_text().rfind("PRICE IS HIGHER THAN $500!", 0), 0u);

  readouts->show_price_warning(1000, 9, price_label);  // the PLUTOCRAT sees nothing change
  EXPECT_FALSE(readouts->PriceWarning->is_visible());
  EXPECT_EQ(price_label->get_modulate(), (eng::Color{0.58f, 0.71f, 0.98f, 0.79f}));
}

TEST_F(ChartReadoutsTest, PriceLinesAndMouseMarker) {
  readouts->update_price_ui(90, 110);
  EXPECT_EQ(readouts->lowPrice->get_text(), "90");
  EXPECT_EQ(readouts->avgPrice->get_text(), "100");
  EXPECT_EQ(readouts->highPrice->get_text(), "110");

  readouts->_on_chart_screen_box_mouse_entered();
  EXPECT_TRUE(readouts->mouse_in_chart);
  EXPECT_TRUE(readouts->mousePrice->is_visible());
  // 10 % of the way from lowLine (y 500) towards highLine (y 100).
  ASSERT_TRUE(readouts->set_mouse_price(460, 90, 110));
  // 460 lies 40 of the 400 units above the bottom line, so the price is 90 + 0.1 * 20 = 92.
  EXPECT_EQ(readouts->mousePriceTxt->get_text(), "$92");
  EXPECT_FLOAT_EQ(readouts->mousePrice->get_global_position().y, 460.0f);
  readouts->_on_chart_screen_box_mouse_exited();
  EXPECT_FALSE(readouts->mouse_in_chart);
  EXPECT_FALSE(readouts->mousePrice->is_visible());

  // With both lines at one height the marker stays where it was.
  readouts->place({100, 900, 300, 300}, {1200.0f, 200.0f});
  // A chart of no height would mean a division by zero; the call returns false and leaves the last
  // price standing.
  EXPECT_FALSE(readouts->set_mouse_price(250, 90, 110));
  EXPECT_EQ(readouts->mousePriceTxt->get_text(), "$92");
}

TEST_F(ChartReadoutsTest, TheMousePriceStaysInsideTheChartAndOffThePriceLabels) {
  readouts->update_price_ui(90, 110);
  readouts->_on_chart_screen_box_mouse_entered();
  const eng::Rect2 chart{{100, 100}, {800, 400}};
  // Strict comparisons: rectangles that merely share an edge do not count as overlapping.
  auto overlaps = [](const eng::Rect2& a, const eng::Rect2& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
  };
  // At the chart's top and bottom edges and at each price label's height.
  for (const float y : {100.0f, 101.0f, 112.0f, 300.0f, 488.0f, 500.0f}) {
    SCOPED_TRACE(y);
    ASSERT_TRUE(readouts->set_mouse_price(y, 90, 110));
    const eng::Rect2 tag = readouts->mousePriceTag->get_global_rect();
    EXPECT_GE(tag.position.x, chart.position.x);
    EXPECT_GE(tag.position.y, chart.position.y);
    EXPECT_LE(tag.position.x + tag.size.x, chart.position.x + chart.size.x);
    EXPECT_LE(tag.position.y + tag.size.y, chart.position.y + chart.size.y);
    for (const eng::RichTextLabel* label :
         {readouts->lowPrice, readouts->avgPrice, readouts->highPrice})
      EXPECT_FALSE(overlaps(tag, label->get_global_rect())) << label->get_name();
  }
}

TEST_F(ChartReadoutsTest, TodaysChangeColour) {
  readouts->show_today_change(-990, -99);
  EXPECT_EQ(readouts->TodayValueText->get_text(), "[right]-$990 (-99%)");
  EXPECT_EQ(readouts->TodayValueText->get_default_color(), eng::Color::rgb8(0xB2, 0x22, 0x22));
}

TEST_F(ChartReadoutsTest, RefreshedReadoutsFollowTheirFiguresAndTheLanguage) {
  // Each refresh after a candle shows the figures it is given now, however often the
  // same ones came before, in the language now in force, and mends a text written over.
  const auto show = [this](double change, double value, double low, double high) {
    readouts->show_today_change(change, change / 10);
    readouts->show_total_value(value);
    readouts->update_price_ui(low, high);
  };
  show(1234.5, 1234.5, 90, 110);
  // The same figures again, as when a candle changes nothing: the texts must come out the same.
  show(1234.5, 1234.5, 90, 110);
  // show() passes a tenth of the change as the percentage: 123.45 appears as 123.5%, and 1234.5 is
  // rounded to 1,235.
  EXPECT_EQ(readouts->TodayValueText->get_text(), "[right]+$1,235 (123.5%)");
  EXPECT_EQ(readouts->TotalValueText->get_text(), "[right]$1.23K");
  EXPECT_EQ(readouts->avgPrice->get_text(), "100");

  show(-1230, 1234.5, 90, 130);
  EXPECT_EQ(readouts->TodayValueText->get_text(), "[right]-$1,230 (-123%)");
  EXPECT_EQ(readouts->TodayValueText->get_default_color(), eng::Color::rgb8(0xB2, 0x22, 0x22));
  EXPECT_EQ(readouts->avgPrice->get_text(), "110");
  EXPECT_EQ(readouts->highPrice->get_text(), "130");
  show(-1230, 1234.5, 80, 130);
  EXPECT_EQ(readouts->lowPrice->get_text(), "80");

  // The locale is global, so English is restored at once for the later tests. The labels keep what
  // they were given under "de": a space between thousands and a comma for decimals.
  eng::set_locale("de");
  show(-1230, 1234.5, 80, 130);
  eng::set_locale("en");
  EXPECT_EQ(readouts->TodayValueText->get_text(), "[right]-$1 230 (-123%)");
  EXPECT_EQ(readouts->TotalValueText->get_text(), "[right]$1,23K");

  // The figures stay the same but the labels do not. A readout that compared only its figures with
  // the last ones would leave "stale" on show.
  readouts->lowPrice->set_text("stale");
  readouts->TotalValueText->set_text("stale");
  show(-1230, 1234.5, 80, 130);
  EXPECT_EQ(readouts->lowPrice->get_text(), "80");
  EXPECT_EQ(readouts->TotalValueText->get_text(), "[right]$1.23K");
}

}  // namespace
}  // namespace qm
