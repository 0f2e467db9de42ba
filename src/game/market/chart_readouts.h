#pragma once
// ChartReadouts is the set of trade-screen readouts that follow the chart and the run's
// money: the price warning sign with its tooltip, the total value and today's change,
// the lowest, middle and highest visible price beside the chart with their two lines,
// and the marker that shows the price under the mouse pointer. The run screen keeps
// the values (price, balance, total value) and hands them here after each change; the
// texts come from TradeReadouts. The count animations run as tweens of this node.

#include <functional>
#include <string>

#include "engine/ui/control.h"
#include "game/market/chart_scale.h"
#include "game/market/trade_readouts.h"

namespace eng {
class ColorRect;
class Panel;
class RichTextLabel;
}  // namespace eng

namespace qm {

class ChartReadouts : public eng::Control {
 public:
  static constexpr float LABEL_WIDTH = 140.0f;
  static constexpr float LABEL_HEIGHT = 24.0f;
  static constexpr float MOUSE_TAG_MIN_WIDTH = 72.0f;
  static constexpr float TAG_PADDING = 6.0f;
  static constexpr float TAG_GAP = 3.0f;

  ChartReadouts();

  // Layout: the price lines stand at the chart area's top and bottom, their labels
  // just right of it; the value readouts go at `values_at`.
  void place(const ChartArea& chart_area, eng::Vec2 values_at);

  // The price warning. `price_readout` (the price label) takes the warning's colour;
  // it may be null. Nothing changes for the character the warning leaves alone.
  void show_price_warning(double price, int portrait_id, eng::Control* price_readout = nullptr);
  void _on_price_warning_mouse_entered();
  void _on_price_warning_mouse_exited();

  // Count animations: over 0.5 s, `step` gets values from `from` (to 0.1) to `to`
  // (to 0.01), ending on `to` exactly. Outside a tree `step` gets `to` at once.
  void count(double from, double to, std::function<void(double)> step);
  // The first and last value a count from `from` to `to` steps through.
  static double count_start(double from) { return TradeReadouts::round_step(from, 0.1); }
  static double count_end(double to) { return TradeReadouts::round_step(to, 0.01); }
  // One step of the total-value count, and the count itself.
  void count_total_value(double value, double week_due_debt);
  void start_total_value_count(double from, double to, double week_due_debt);
  // The total value before the first count step colours it.
  void show_total_value(double value);
  void show_today_change(double change, double percent);

  // Price lines (update_price_ui) and the mouse price (set_mouse_price); y is the
  // pointer's height on the screen. False when the marker was left as it was.
  void update_price_ui(double lowest_price, double highest_price);
  bool set_mouse_price(double y, double lowest_price, double highest_price);
  void _on_chart_screen_box_mouse_entered();
  void _on_chart_screen_box_mouse_exited();
  bool mouse_in_chart = false;

  // Child elements
  eng::Control* PriceWarning = nullptr;
  eng::Panel* PriceWarningTooltip = nullptr;
  eng::RichTextLabel* PriceWarningText = nullptr;
  eng::RichTextLabel* TotalValueText = nullptr;
  eng::RichTextLabel* TodayValueText = nullptr;
  eng::RichTextLabel* lowPrice = nullptr;
  eng::RichTextLabel* avgPrice = nullptr;
  eng::RichTextLabel* highPrice = nullptr;
  eng::ColorRect* lowLine = nullptr;
  eng::ColorRect* highLine = nullptr;
  eng::Control* mousePrice = nullptr;
  eng::ColorRect* mousePriceTag = nullptr;  // the backdrop of mousePriceTxt
  eng::RichTextLabel* mousePriceTxt = nullptr;

 private:
  void place_mouse_price_tag();

  // The readouts are refreshed after every candle, mostly with the same figures: each
  // keeps its last text with the figures (to the bit) and locale it was made from.
  struct KeptLines {
    bool made = false;
    double lowest = 0.0;
    double highest = 0.0;
    TradeReadouts::PriceLines lines;
  };
  struct KeptChange {
    bool made = false;
    double change = 0.0;
    double percent = 0.0;
    std::string locale;
    TradeReadouts::TodayChange shown;
  };
  struct KeptTotal {
    bool made = false;
    double value = 0.0;
    std::string locale;
    std::string text;
  };
  KeptLines kept_lines_;
  KeptChange kept_change_;
  KeptTotal kept_total_;
};

}  // namespace qm
