#pragma once
// TradeValues holds the three numbers nearly every part of a run reads and writes, the
// price of the stock on show, the cash and the total value, with the setters that keep
// their readouts in step: the price with its warning, the cash and total-value counts,
// today's change, the price lines beside the chart and the price under the pointer.
// The setters also emit the price signals, and tell the run screen when a character
// unlocks, when an achievement is due and when the day position must be revalued.
// Every view is optional, so the rules run the same without a window.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/signal.h"

namespace eng {
class RichTextLabel;
}

namespace qm {

class ChartReadouts;
class RunStocks;
class StockChart;
class stock;

class TradeValues {
 public:
  static constexpr double START_BALANCE = 1000;
  static constexpr double START_VALUE = 5000;

  // The price and the cash may live with their owner (the run screen's fields), which
  // others also write directly; the setters then keep the readouts of those.
  void bind(double& current_price, double& balance);

  // Reading
  double current_price() const { return *current_price_; }
  double balance() const { return *balance_; }
  double total_value() const { return total_value_; }
  double today_value_change() const { return today_value_change_; }

  // Setting (each runs its rule)
  void set_current_price(double value);
  void set_balance(double value);
  void set_total_value(double value);
  void set_today_value_change(double value);

  // Refreshing
  // The price of the stock on show, then the price lines; nothing without one.
  void update_ui();
  void update_price_ui();
  // The total value is the cash and what the open position would fetch now: the shares'
  // worth for a long one, less the cost of buying back for a short one.
  void update_total_value();
  // The cash was written directly (a trade, the report): runs the cash rule from the
  // value the readout last counted to. Nothing when it is unchanged, or when it is no
  // number (an error the day's report judges; the readouts keep the last cash).
  void follow_balance();
  // The position's worth changed (the price, or shares added without cash): the total
  // value counts on to it. Nothing when it is unchanged.
  void follow_position();
  // One step of each count animation.
  void count_balance(double value);
  void count_total_value(double value);
  // The price under the pointer (at screen height `y`, or where the pointer is while it
  // is over the chart).
  void set_mouse_price(double y);
  void set_mouse_price();

  // Signals
  eng::Signal<> price_rise;
  eng::Signal<> price_fall;
  // The price frame bounces (a change of the price).
  eng::Signal<> price_bounced;
  // A character is unlocked (THE HAND when the price falls to 10).
  eng::Signal<int> character_unlocked;
  eng::Signal<std::string> achievement_reached;
  // The day position is to be revalued at the price and balance now in force.
  eng::Signal<> position_revalued;

  // Collaborators, all optional
  RunStocks* stocks = nullptr;
  // Without `stocks`: the stock on show and its chart, asked of the owner.
  std::function<const stock*()> selected_stock;
  std::function<const StockChart*(const stock*)> chart_of;
  // What the open position would fetch at the price now (negative for a short); none
  // leaves the total value at the cash.
  std::function<double()> position_value;
  // What the open position fetches now, 0 for none or for a worth of no number.
  double held_value() const;
  ChartReadouts* readouts = nullptr;
  eng::RichTextLabel* PriceVarText = nullptr;
  eng::RichTextLabel* CashText = nullptr;

  // Read from the run
  int portrait_id = 0;
  double week_due_debt = 1400;

  double prev_total_value = START_VALUE;
  double phase_start_value = START_VALUE;
  double total_value_percent = 0;

 private:
  const stock* shown_stock() const;
  const StockChart* shown_chart() const;
  // The step of a total-value count from `from` to `to`.
  std::function<void(double)> total_value_step(double from, double to);
  // The price's text on PriceVarText, made again only when it can differ.
  void show_price_text();

  // What the price label was last given: by which price (bit for bit) and language.
  struct ShownPrice {
    const eng::RichTextLabel* label = nullptr;
    std::uint64_t bits = 0;
    std::uint64_t language = 0;
    std::string text;
  };
  ShownPrice shown_price_;

  double own_current_price_ = 0;
  double own_balance_ = START_BALANCE;
  double* current_price_ = &own_current_price_;
  double* balance_ = &own_balance_;
  // The value the cash readout last counted towards.
  double counted_balance_ = START_BALANCE;
  double total_value_ = START_VALUE;
  // The position's worth the total value last counted.
  double counted_position_ = 0;
  double today_value_change_ = 0;
};

}  // namespace qm
