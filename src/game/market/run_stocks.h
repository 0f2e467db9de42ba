#pragma once
// RunStocks is the run screen's side of the market: the stocks of the run, the one that
// cards and passives move (`new_stock`), the one on show (`selected_stock`) with its
// guards, and the stock rows of the trade screen. The run screen holds one and hands it
// the chart container (`StockList`), the row list (`StockLabelList`) and the chart
// area; every stock it creates stands in the container as a StockChart, which owns it.
//
// A selection may go stale (its chart freed, the stock dropped from the list): every
// reader asks `ensure_selected_stock()` first, which falls back to the first live stock
// and says so on the console once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/owner_watch.h"
#include "game/market/chart_scale.h"
#include "game/market/sector_pool.h"
#include "game/market/stock_host.h"

namespace eng {
class Control;
}

namespace qm {

class SelectStockButton;
class StockChart;
class stock;
struct TraitRun;

// What the stock list reads of the run screen beyond what a stock reads.
class StockListScreen : public StockHost {
 public:
  // True while the run screen starts up and sets up the run.
  virtual bool on_load() const { return false; }
  // True once the run loader is done.
  virtual bool saveload_finished() const { return true; }
  virtual bool shop_loaded() const { return false; }
  virtual bool game_just_started() const { return false; }
  // The readouts' refresh after the player picks a stock (update_ui).
  virtual void update_ui() {}
  // What the stocks' traits reach of the screen; none connects no trait.
  virtual TraitRun* trait_run() { return nullptr; }
  // A stock has joined the run, its chart standing (the screen connects its readouts).
  virtual void stock_added(stock&) {}
};

class RunStocks {
 public:
  static constexpr int max_stock_count = 5;

  // `stock_list` holds the charts, `stock_label_list` the rows; either may be null
  // (no charts shown, or no rows). `chart_area` is in the chart container's space.
  RunStocks(StockListScreen& screen, eng::Control* stock_list, eng::Control* stock_label_list,
            const ChartArea& chart_area);
  ~RunStocks();
  RunStocks(const RunStocks&) = delete;
  RunStocks& operator=(const RunStocks&) = delete;

  // Creating
  // A new stock (rand_id 0), or a stored one read back from its candle file and
  // revealed to `stock_day`. None when the run already has max_stock_count stocks.
  stock* add_new_stock(std::int64_t rand_id = 0, const std::string& stock_name = "",
                       const std::string& stock_color = "", std::int64_t stock_day = 0,
                       double price_multiplier = 0.0,
                       const std::vector<std::int64_t>& seperator_days = {});

  // Selection
  stock* selected_stock() const { return selected_stock_; }
  // Assigning runs the selection rule: an unusable value falls back to the first
  // usable stock, the linked lines follow the selection and the rows are refreshed.
  void set_selected_stock(stock* value);
  bool is_selectable_stock(const stock* candidate) const;
  stock* fallback_stock() const;
  bool ensure_selected_stock();

  // Day separators: whether the charts' new separators are shown (the separator toggle
  // of the chart tools); a stock added later follows it too.
  bool separators_shown() const { return separators_shown_; }
  void set_separators_shown(bool shown);

  // Refreshing
  void refresh_visible_stocks();
  void update_wishlist();
  void update_wishlist_tooltip();

  // Lookup
  // The chart a stock stands in; null for a stock that is gone or not of this run.
  StockChart* chart_of(const stock* s) const;
  // The stocks for StockHost::all_stocks (only live ones).
  std::vector<const stock*> live_stocks() const;
  const std::vector<std::string>& possible_sectors() const { return sectors.possible_sectors; }

  StockListScreen& main_screen;
  std::vector<stock*> all_stocks;
  stock* new_stock = nullptr;
  std::vector<SelectStockButton*> stock_button_array;
  bool _selection_loss_reported = false;
  double zoom_level = 1.0;
  SectorPool sectors;

 private:
  struct Entry {
    stock* s = nullptr;
    StockChart* chart = nullptr;
    eng::OwnerWatch life;
  };
  const Entry* entry_of(const stock* s) const;
  bool chart_usable(const Entry& e) const;
  bool row_usable(const SelectStockButton* row) const;

  eng::Control* stock_list_;
  eng::Control* stock_label_list_;
  ChartArea chart_area_;
  std::vector<Entry> entries_;
  std::vector<eng::OwnerWatch> row_lives_;
  // Charts with no container to stand in (a run screen without a view).
  std::vector<std::unique_ptr<StockChart>> owned_charts_;
  stock* selected_stock_ = nullptr;
  bool separators_shown_ = true;
};

}  // namespace qm
