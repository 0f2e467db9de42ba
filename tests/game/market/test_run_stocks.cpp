/*
 * Checks how RunStocks keeps a run's stocks, their charts, their list rows and the current
 * selection in step. The fixture puts two empty containers into a scene tree and links a RunStocks
 * with a fake screen, whose plain flags stand for the phase the run is in, so a test sets them
 * before the call that reads them. Stocks are then added, selected, aged or removed, and the
 * outcome is read back from charts, row labels and the captured log. Removal takes two steps:
 * queue_free marks a chart, and the next tree.advance takes it away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "engine/ui/control.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/market/run_stocks.h"
#include "game/market/select_stock_button.h"
#include "game/market/stock_chart.h"
#include "game/market/stock_file.h"

namespace qm {
namespace {

// The screen and RunStocks refer to each other, so stocks stays null until the fixture has built
// both. Flags can change in the middle of a test, and ui_updates counts refresh requests instead
// of drawing anything.
class FakeRunScreen : public StockListScreen {
 public:
  bool real_main() const override { return true; }
  std::vector<const stock*> all_stocks() const override {
    // Gives an empty list while stocks is still null, as it is during the construction of
    // RunStocks.
    return stocks ? stocks->live_stocks() : std::vector<const stock*>{};
  }
  const std::vector<std::string>& possible_sectors() const override {
    // Returns a reference into the RunStocks, so there is no empty answer to give: stocks has to
    // be set before this is called.
    return stocks->possible_sectors();
  }
  bool on_load() const override { return loading; }
  bool saveload_finished() const override { return loaded; }
  bool shop_loaded() const override { return shop; }
  bool game_just_started() const override { return just_started; }
  void update_ui() override { ++ui_updates; }

  RunStocks* stocks = nullptr;
  bool loading = false;
  bool loaded = true;
  bool shop = false;
  bool just_started = true;
  int ui_updates = 0;
};

class RunStocksTest : public ::testing::Test {
 protected:
  RunStocksTest() {
    chart_box = tree.get_root()->add_child_new<eng::Control>("StockList");
    rows = tree.get_root()->add_child_new<eng::Control>("StockLabelList");
    // RunStocks is handed the screen and both containers, so they must exist by now; the screen
    // gets its pointer back one line later.
    stocks = std::make_unique<RunStocks>(screen, chart_box, rows, ChartArea{0, 900, 0, 500});
    screen.stocks = stocks.get();
  }
  // Matches rows by pointer without reading through the stock, so it also finds the row of a stock
  // whose chart has been removed. A stock without a row gives null.
  SelectStockButton* row_of(const stock* s) {
    for (SelectStockButton* r : stocks->stock_button_array)
      if (r->connected_stock == s) return r;
    return nullptr;
  }

  // Members are destroyed in reverse order: stocks goes first, while the screen and the tree it
  // works with still exist, and the temporary data directory goes last.
  eng::TempDataDir data;
  eng::SceneTree tree;
  FakeRunScreen screen;
  eng::Control* chart_box = nullptr;
  eng::Control* rows = nullptr;
  std::unique_ptr<RunStocks> stocks;
};

TEST_F(RunStocksTest, NewRunHasOneStockOnShowWithItsChartHiddenUntilDayOne) {
  stock* s = stocks->add_new_stock();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(stocks->new_stock, s);
  EXPECT_EQ(stocks->selected_stock(), s);
  EXPECT_EQ(s->day, 2);
  EXPECT_FALSE(s->full_name.empty());
  EXPECT_EQ(stocks->sectors.possible_sectors.size(), 20u);
  ASSERT_EQ(stocks->stock_button_array.size(), 1u);
  EXPECT_TRUE(stocks->stock_button_array[0]->is_pressed());
  EXPECT_EQ(stocks->stock_button_array[0]->connected_stock, s);
  EXPECT_EQ(stocks->chart_of(s)->my_connected_button, stocks->stock_button_array[0]);
  EXPECT_FALSE(chart_box->is_visible());

  // Once the shop has opened, new stocks leave the charts visible.
  chart_box->show();
  // The first stock hid the chart box, hence the show() by hand; with the shop flag set, the
  // second stock must leave it alone.
  screen.shop = true;
  stocks->add_new_stock();
  EXPECT_TRUE(chart_box->is_visible());
}

TEST_F(RunStocksTest, StoredStockComesBackOnItsSavedDay) {
  CandleDic candles;
  // The field order is close, volume, open, high, low. Day 40 therefore closes at 140, opens at
  // 139, which is the close of day 39, and spans 138 to 142.
  for (std::int64_t day = 1; day <= 60; ++day)
    candles[day] = {100.0 + day, 10.0, 100.0 + day - 1, 102.0 + day, 98.0 + day};
  // The candles must be on disk before the stock is added, under the same id 777 that the call
  // below passes.
  ASSERT_TRUE(StockFile::write(StockFile::slot_path(screen.save_number(), 777), candles));

  stock* s = stocks->add_new_stock(777, "SAVED CORP", "khaki", 39, 2.0, {10, 20});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->day, 40);
  EXPECT_EQ(s->full_name, "SAVED CORP");
  EXPECT_EQ(s->my_color, "khaki");
  EXPECT_DOUBLE_EQ(s->price_multiplier, 2.0);
  // The whole history is loaded, including the 20 days after the one the stock stands on.
  EXPECT_EQ(s->my_data.size(), 60u);
  EXPECT_DOUBLE_EQ(s->my_data.at(40).close, 140.0);
  StockChart* chart = stocks->chart_of(s);
  ASSERT_NE(chart, nullptr);
  // Day 1 has no candle on the chart, so days 2 to 40 make 39, the figure passed in above.
  EXPECT_EQ(chart->all_bars.size(), 39u);
  EXPECT_EQ(chart->bars.linked_lines.size(), 2u);
  // The row shows the close times the price multiplier: 140 * 2.0 = 280.
  EXPECT_EQ(row_of(s)->StockWLPrice->get_text(), "$280");
}

TEST_F(RunStocksTest, NoMoreThanFiveStocks) {
  for (int i = 0; i < RunStocks::max_stock_count; ++i) ASSERT_NE(stocks->add_new_stock(), nullptr);
  // Remembered to show that the refused sixth call changes neither new_stock nor the selection.
  stock* last = stocks->new_stock;
  EXPECT_EQ(stocks->add_new_stock(), nullptr);
  EXPECT_EQ(stocks->all_stocks.size(), 5u);
  EXPECT_EQ(stocks->stock_button_array.size(), 5u);
  EXPECT_EQ(stocks->new_stock, last);
  EXPECT_EQ(stocks->selected_stock(), last);
}

TEST_F(RunStocksTest, LostSelectionFallsBackAndIsReportedOnce) {
  stock* first = stocks->add_new_stock();
  stock* second = stocks->add_new_stock();
  ASSERT_EQ(stocks->selected_stock(), second);

  // A stock queued for deletion already counts as gone; the guard takes the first
  // live one.
  stocks->chart_of(second)->queue_free();
  EXPECT_TRUE(stocks->ensure_selected_stock());
  EXPECT_EQ(stocks->selected_stock(), first);
  // Runs a frame so that the queued chart is really removed. From here on second serves as a key
  // to look up, no longer as a stock to read.
  tree.advance(0.01);
  EXPECT_EQ(stocks->chart_of(second), nullptr);
  EXPECT_FALSE(stocks->is_selectable_stock(second));

  // Assigning a stock that is gone is reported, once, until a valid selection is
  // confirmed again.
  eng::LogCapture log;
  stocks->set_selected_stock(second);
  EXPECT_EQ(stocks->selected_stock(), first);
  EXPECT_TRUE(log.contains("Stock selection was invalid; fallback=" + first->full_name +
                           "; remaining stocks=1"));
  log.clear();
  stocks->set_selected_stock(second);
  EXPECT_FALSE(log.contains("Stock selection was invalid"));
  // Confirming a valid selection clears the flag. The end of the test depends on this, since the
  // loss of first has to be logged again.
  EXPECT_TRUE(stocks->ensure_selected_stock());
  EXPECT_FALSE(stocks->_selection_loss_reported);

  // Once every stock is gone nothing is selected.
  stocks->chart_of(first)->queue_free();
  tree.advance(0.01);
  EXPECT_FALSE(stocks->ensure_selected_stock());
  EXPECT_EQ(stocks->selected_stock(), nullptr);
  EXPECT_TRUE(log.contains("fallback=<null>; remaining stocks=0"));
  EXPECT_EQ(stocks->fallback_stock(), nullptr);
}

TEST_F(RunStocksTest, SelectionIsQuietWhileTheRunScreenStartsUp) {
  // While loading, a missing selection is still replaced by a live stock, but it is neither logged
  // nor flagged, so a real loss later on can still be reported.
  screen.loading = true;
  stocks->add_new_stock();
  eng::LogCapture log;
  stocks->set_selected_stock(nullptr);
  EXPECT_NE(stocks->selected_stock(), nullptr);
  EXPECT_FALSE(log.contains("Stock selection was invalid"));
  EXPECT_FALSE(stocks->_selection_loss_reported);
}

TEST_F(RunStocksTest, PressingARowPutsItsStockOnShow) {
  screen.shop = true;
  stock* first = stocks->add_new_stock();
  stock* second = stocks->add_new_stock();
  // A blank line on both charts gives the test a visible flag to watch, as separators are hidden
  // and shown together with their chart.
  stocks->chart_of(first)->bars.linked_lines.push_back({});
  stocks->chart_of(second)->bars.linked_lines.push_back({});
  stocks->refresh_visible_stocks();
  EXPECT_FALSE(stocks->chart_of(first)->is_visible());

  row_of(first)->_on_pressed();
  EXPECT_EQ(stocks->selected_stock(), first);
  EXPECT_TRUE(stocks->chart_of(first)->is_visible());
  EXPECT_FALSE(stocks->chart_of(second)->is_visible());
  EXPECT_TRUE(row_of(first)->is_pressed());
  EXPECT_FALSE(row_of(second)->is_pressed());
  EXPECT_FALSE(stocks->chart_of(second)->bars.linked_lines[0].visible);
  EXPECT_TRUE(stocks->chart_of(first)->bars.linked_lines[0].visible);
  // Two additions and a refresh came before the press, so a count of one shows that the press
  // alone asked for a UI update.
  EXPECT_EQ(screen.ui_updates, 1);

  // A row whose stock is gone changes nothing.
  stocks->chart_of(second)->queue_free();
  tree.advance(0.01);
  eng::LogCapture log;
  // The lookup relies on the row staying in stock_button_array with its old connected_stock value
  // after the chart is gone.
  row_of(second)->_on_pressed();
  EXPECT_TRUE(log.contains("Select Stock Button not connected"));
  EXPECT_EQ(stocks->selected_stock(), first);
  EXPECT_EQ(screen.ui_updates, 1);
}

TEST_F(RunStocksTest, RowLabels) {
  stock* s = stocks->add_new_stock();
  SelectStockButton* row = row_of(s);
  struct Case {
    double before, today;
    std::string price, change;
  };
  // The change is (today - before) / before * 100, so 112.5 against 100 gives 12.5. No change
  // counts as red. In the last case the price rounds to $0 while the change is still 100, so it
  // has to be worked out from the unrounded closes.
  const std::vector<Case> cases = {
      {100, 100, "$100", "[color=red](0)%"},
      {100, 112.5, "$112.5", "[color=green](12.5)%"},
      {100, 50, "$50", "[color=red](-50)%"},
      {0.0001, 0.0002, "$0", "[color=green](100)%"},
  };
  for (const Case& c : cases) {
    s->my_data[s->day - 1].close = c.before;
    s->my_data[s->day].close = c.today;
    row->update_labels();
    EXPECT_EQ(row->StockWLPrice->get_text(), c.price);
    EXPECT_EQ(row->StockWLChange->get_text(), c.change);
  }
  EXPECT_EQ(row->StockWLName->get_text(),
            "[color=" + s->my_color + "]" + s->full_name + " (" + s->symbol + ")");
  EXPECT_TRUE(row->StockWLName->is_visible());

  // Refreshed again with the close unchanged, the row still follows everything else its
  // texts are made from, and mends a text written over from outside.
  s->my_data[s->day - 1].close = 100;
  s->my_data[s->day].close = 50;
  // Brings the row up to date with a close of 50, so that the refreshes below differ from it in
  // other inputs alone.
  row->update_labels();
  s->symbol = "NEWSYM";
  row->update_labels();
  EXPECT_EQ(row->StockWLName->get_text(),
            "[color=" + s->my_color + "]" + s->full_name + " (NEWSYM)");
  s->price_multiplier = 2;
  row->update_labels();
  EXPECT_EQ(row->StockWLPrice->get_text(), "$100");
  // Without a candle for the day before there is nothing to compare with, and the change falls
  // back to a red 0. The price needs just today's close, so it still reads 50 * 2 = 100.
  s->my_data.erase(s->day - 1);
  row->StockWLPrice->set_text("stale");
  row->update_labels();
  EXPECT_EQ(row->StockWLChange->get_text(), "[color=red](0)%");
  EXPECT_EQ(row->StockWLPrice->get_text(), "$100");
}

TEST_F(RunStocksTest, TooltipNotesAgeByMarketSteps) {
  stock* s = stocks->add_new_stock();
  SelectStockButton* row = row_of(s);
  row->_on_mouse_entered();
  EXPECT_FALSE(row->StockButtonTooltip->is_visible());  // no notes, no tooltip

  row->add_tooltip_text("FAKE NEWS", "The price will drop.", 1);
  row->add_tooltip_text("TRAIT", "Moves fast.", 3);
  // A note with a title already present is dropped whole, duration included, so FAKE NEWS still
  // runs out after one step, not ten.
  row->add_tooltip_text("FAKE NEWS", "Something else.", 10);  // the first one stays
  ASSERT_EQ(row->stocktooltip_dic.size(), 2u);
  EXPECT_EQ(row->stocktooltip_dic.at(0).desc, "The price will drop.");
  EXPECT_EQ(row->stocktooltip_dic.at(0).duration, 1);
  EXPECT_TRUE(row->can_open_tooltip);
  EXPECT_NE(
      row->StockButtonTooltipText->get_text().find("\nTRAIT:\n[color=white]Moves fast.[/color]\n"),
      std::string::npos);

  // FAKE NEWS had one step left and goes; TRAIT drops from 3 to 2 and keeps its index 1.
  stocks->update_wishlist_tooltip();  // one market step
  ASSERT_EQ(row->stocktooltip_dic.size(), 1u);
  EXPECT_TRUE(row->stocktooltip_dic.contains(1));
  // The next note takes the lowest free index from the count of notes on.
  row->add_tooltip_text("DIVIDEND", "Pays out.");
  // One note is on, so the search starts at 1, finds TRAIT there and settles on 2, although index
  // 0 is free again.
  EXPECT_TRUE(row->stocktooltip_dic.contains(2));
  EXPECT_EQ(row->stocktooltip_dic.at(2).duration, SelectStockButton::DEFAULT_NOTE_DURATION);

  row->_on_mouse_entered();
  EXPECT_TRUE(row->StockButtonTooltip->is_visible());
  row->_on_mouse_exited();
  EXPECT_FALSE(row->StockButtonTooltip->is_visible());

  // TRAIT has two steps left and DIVIDEND the full default, so this many steps end both, and the
  // tooltip can no longer open.
  for (int i = 0; i < SelectStockButton::DEFAULT_NOTE_DURATION; ++i)
    stocks->update_wishlist_tooltip();
  EXPECT_TRUE(row->stocktooltip_dic.empty());
  EXPECT_FALSE(row->can_open_tooltip);
}

TEST_F(RunStocksTest, ZoomCarriesOverToNewStocks) {
  screen.shop = true;
  stock* first = stocks->add_new_stock();
  stocks->chart_of(first)->change_bar_zoom(1.1);
  // The zoom made on one chart is kept by RunStocks, which is how a chart created later can start
  // at 1.1.
  EXPECT_DOUBLE_EQ(stocks->zoom_level, 1.1);
  stock* second = stocks->add_new_stock();
  EXPECT_DOUBLE_EQ(stocks->chart_of(second)->bars_holder.scale_x, 1.1);
}

}  // namespace
}  // namespace qm
