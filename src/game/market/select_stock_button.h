#pragma once
// SelectStockButton is one row of the stock list on the trade screen: the stock's size
// class icon, name and symbol, price and change since the day before. Pressing it puts
// its stock on show. It also carries timed notes about its stock (a trait, fake news),
// each lasting a number of market steps, shown in a tooltip above the row on hover.

#include <map>
#include <string>

#include "engine/ui/toggle_button.h"

namespace eng {
class Panel;
class RichTextLabel;
class TextureRect;
}  // namespace eng

namespace qm {

class RunStocks;
class stock;

// One note of a row's tooltip.
struct StockNote {
  std::string title;
  std::string desc;
  int duration = 0;  // market steps still to run
};

class SelectStockButton : public eng::ToggleButton {
 public:
  static constexpr int DEFAULT_NOTE_DURATION = 30;
  static constexpr const char* SMALLCAP_ICON = "Graphics/UI/sector_icon/1";
  static constexpr const char* LARGECAP_ICON = "Graphics/UI/sector_icon/2";
  static constexpr float ROW_WIDTH = 420.0f;
  static constexpr float ROW_HEIGHT = 56.0f;

  SelectStockButton();

  // Pressing
  void _on_pressed();

  // Labels
  // Rewrites the labels from the stock; leaves them as they are when the stock is gone.
  void update_labels();

  // Notes
  // Adds a note unless one with the same title exists (that one stays as it is).
  void add_tooltip_text(const std::string& title, const std::string& desc,
                        int duration = DEFAULT_NOTE_DURATION);
  // Ages the notes by one market step unless forced, then rebuilds the tooltip.
  void update_tooltip(bool forced = false);
  void _on_mouse_entered();
  void _on_mouse_exited();

  RunStocks* main_screen = nullptr;
  stock* connected_stock = nullptr;
  std::map<int, StockNote> stocktooltip_dic;
  bool can_open_tooltip = false;

  // Child elements
  eng::TextureRect* StockWLLogo = nullptr;
  eng::RichTextLabel* StockWLName = nullptr;
  eng::RichTextLabel* StockWLPrice = nullptr;
  eng::RichTextLabel* StockWLChange = nullptr;
  eng::Panel* StockButtonTooltip = nullptr;
  eng::RichTextLabel* StockButtonTooltipText = nullptr;

 protected:
  void _pressed() override { _on_pressed(); }

 private:
  bool stock_alive() const;

  // What the labels were last made from, and what was made: the rows are refreshed after
  // every candle, and more than once, mostly with nothing changed.
  struct ShownRow {
    const stock* source = nullptr;
    double close = 0.0;
    double before_close = 0.0;
    double price_multiplier = 0.0;
    bool has_before = false;
    std::string color;
    std::string full_name;
    std::string symbol;
    std::string name_text;
    std::string price_text;
    std::string change_text;
  };
  bool shows(const stock& s, double close, bool has_before, double before_close) const;
  ShownRow shown_;
  bool has_shown_ = false;
};

}  // namespace qm
