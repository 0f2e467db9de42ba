/*
 * Builds one row of the stock list, with name, price and day-on-day change, and a tooltip of timed
 * notes above it. update_labels collects the values the texts depend on and rebuilds the strings
 * only when shows finds one changed. Methods that follow connected_stock ask stock_alive first, as
 * the stock may be gone. A press hands the choice to RunStocks, which refreshes the rows in turn.
 * Adding a note leaves the other notes' durations alone; only an unforced update_tooltip counts
 * them down.
 */
#include "game/market/select_stock_button.h"

#include <bit>
#include <cstdint>

#include "engine/io/log.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/core/game_numbers.h"
#include "game/market/run_stocks.h"
#include "game/market/stock.h"
#include "game/market/trade_readouts.h"

namespace qm {

namespace {

// A kept text onto its label: looked at before it is handed over, since the label takes
// its text by value and most candles hand it the text it shows already.
void show_kept(eng::RichTextLabel& label, const std::string& text) {
  if (label.get_text() != text) label.set_text(text);
}

// Labels ignore the mouse so that hovering and pressing reach the row, and stay hidden until
// update_labels has a candle to show.
eng::RichTextLabel* add_label(eng::Control& row, const char* name, eng::Vec2 position,
                              eng::Vec2 size, int font_size) {
  auto* label = row.add_child_new<eng::RichTextLabel>("", name);
  label->set_position(position);
  label->set_size(size);
  label->set_font_size(font_size);
  label->set_autowrap(false);
  label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  label->hide();
  return label;
}

}  // namespace

SelectStockButton::SelectStockButton() : eng::ToggleButton("", "SelectStockButton") {
  set_size({ROW_WIDTH, ROW_HEIGHT});
  set_custom_minimum_size({ROW_WIDTH, ROW_HEIGHT});
  StockWLLogo = add_child_new<eng::TextureRect>("StockWLLogo");
  StockWLLogo->set_position({8.0f, 12.0f});
  StockWLLogo->set_size({32.0f, 32.0f});
  StockWLLogo->set_ignore_texture_size(true);
  StockWLLogo->set_mouse_filter(MOUSE_FILTER_IGNORE);
  StockWLLogo->hide();
  StockWLName = add_label(*this, "StockWLName", {48.0f, 4.0f}, {364.0f, 26.0f}, 20);
  StockWLPrice = add_label(*this, "StockWLPrice", {48.0f, 30.0f}, {180.0f, 24.0f}, 18);
  StockWLChange = add_label(*this, "StockWLChange", {232.0f, 30.0f}, {180.0f, 24.0f}, 18);

  StockButtonTooltip = add_child_new<eng::Panel>("StockButtonTooltip");
  StockButtonTooltip->set_size({ROW_WIDTH, 40.0f});
  StockButtonTooltip->set_mouse_filter(MOUSE_FILTER_IGNORE);
  // The panel is placed above its own row, so it has to draw over whatever stands there.
  StockButtonTooltip->set_z_index(100);
  StockButtonTooltip->hide();
  StockButtonTooltipText =
      StockButtonTooltip->add_child_new<eng::RichTextLabel>("", "StockButtonTooltipText");
  StockButtonTooltipText->set_position({12.0f, 12.0f});
  StockButtonTooltipText->set_size({ROW_WIDTH - 24.0f, 16.0f});
  StockButtonTooltipText->set_mouse_filter(MOUSE_FILTER_IGNORE);

  mouse_entered.connect(this, [this] { _on_mouse_entered(); });
  mouse_exited.connect(this, [this] { _on_mouse_exited(); });
}

// Checks the pointer by address in RunStocks, so it may be asked about a stock that has been
// freed.
bool SelectStockButton::stock_alive() const {
  return main_screen && main_screen->is_selectable_stock(connected_stock);
}

void SelectStockButton::_on_pressed() {
  if (!stock_alive()) {
    eng::log_warn("Select Stock Button not connected");
    return;
  }
  // The order matters: the selection is set first, because refresh_visible_stocks shows the chart
  // of whatever is selected by then, and the readouts come last. The inner main_screen is the run
  // screen that RunStocks refers to.
  main_screen->set_selected_stock(connected_stock);
  main_screen->refresh_visible_stocks();
  main_screen->main_screen.update_ui();
}

namespace {

// Equal to the bit: the same inputs make the same texts, whatever the value.
bool same_bits(double a, double b) {
  // With == a NaN would never match itself and the texts would be rebuilt on every call, while 0.0
  // and -0.0 would count as the same.
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

// Covers every input of the three texts; a new value used in one of them has to be compared here
// and stored in shown_ too, or the row keeps an outdated text. The sector is absent because the
// logo is set on each call.
bool SelectStockButton::shows(const stock& s, double close, bool has_before,
                              double before_close) const {
  return has_shown_ && shown_.source == &s && same_bits(shown_.close, close) &&
         shown_.has_before == has_before && same_bits(shown_.before_close, before_close) &&
         same_bits(shown_.price_multiplier, s.price_multiplier) && shown_.color == s.my_color &&
         shown_.full_name == s.full_name && shown_.symbol == s.symbol;
}

void SelectStockButton::update_labels() {
  if (!stock_alive()) return;
  const stock& s = *connected_stock;
  auto today = s.my_data.find(s.day);
  // Without a candle for the current day the row keeps what it showed, or stays hidden if it has
  // shown nothing yet.
  if (today == s.my_data.end()) return;
  const double close = today->second.close;
  auto before = s.my_data.find(s.day - 1);
  // No day before, or one at 0, leaves no change to show.
  const bool has_before = before != s.my_data.end() && before->second.close != 0.0;
  // A fixed 0.0 when there is no usable day before, so that shows compares equal from call to
  // call.
  const double before_close = has_before ? before->second.close : 0.0;

  if (!shows(s, close, has_before, before_close)) {
    shown_.source = &s;
    shown_.close = close;
    shown_.has_before = has_before;
    shown_.before_close = before_close;
    shown_.price_multiplier = s.price_multiplier;
    shown_.color = s.my_color;
    shown_.full_name = s.full_name;
    shown_.symbol = s.symbol;
    shown_.name_text = "[color=" + s.my_color + "]" + s.full_name + " (" + s.symbol + ")";
    shown_.price_text =
        "$" + GameNumbers::text(TradeReadouts::round_step(close * s.price_multiplier, 0.01));
    // From 80 to 82 the change is 2.5 and green. Rounding comes before the colour is chosen, so a
    // rise from 100 to 100.001 becomes 0 and takes the red branch, as does a missing day before.
    double change = 0.0;
    if (has_before)
      change = TradeReadouts::round_step((close - before_close) / before_close * 100.0, 0.01);
    shown_.change_text = std::string(change > 0.0 ? "[color=green](" : "[color=red](") +
                         GameNumbers::plain(change) + ")%";
    has_shown_ = true;
  }

  StockWLLogo->set_texture_path(s.my_sector == "LARGECAP" ? LARGECAP_ICON : SMALLCAP_ICON);
  show_kept(*StockWLName, shown_.name_text);
  show_kept(*StockWLPrice, shown_.price_text);
  show_kept(*StockWLChange, shown_.change_text);

  StockWLLogo->show();
  StockWLName->show();
  StockWLPrice->show();
  StockWLChange->show();
}

// The title identifies a note: adding one that is already there changes neither its text nor its
// remaining duration.
void SelectStockButton::add_tooltip_text(const std::string& title, const std::string& desc,
                                         int duration) {
  for (const auto& [index, note] : stocktooltip_dic)
    if (note.title == title) return;
  // Expired notes leave holes, so the size may be a taken index: with notes 1 and 2 left, it
  // starts at 2 and moves on to 3.
  int index = static_cast<int>(stocktooltip_dic.size());
  while (stocktooltip_dic.contains(index)) ++index;
  eng::log_info(std::to_string(index) + title);
  stocktooltip_dic[index] = {title, desc, duration};
  // Forced, so that the new note and the others lose no duration by the addition.
  update_tooltip(true);
}

void SelectStockButton::update_tooltip(bool forced) {
  if (!forced) {
    // A note with duration 3 survives two unforced updates and goes at the third. erase returns
    // the next iterator, so only the other branch advances.
    for (auto it = stocktooltip_dic.begin(); it != stocktooltip_dic.end();) {
      it->second.duration -= 1;
      if (it->second.duration < 1)
        it = stocktooltip_dic.erase(it);
      else
        ++it;
    }
  }
  std::string text;
  if (stock_alive())
    text = "[color=" + connected_stock->my_color + "]" + connected_stock->full_name +
           "[/color]\n[font_size=15]";
  for (const auto& [index, note] : stocktooltip_dic)
    text += "\n" + note.title + ":\n[color=white]" + note.desc + "[/color]\n";
  StockButtonTooltipText->set_text(text);

  // Closes the panel even while the mouse is over the row, since no note is left to read.
  if (stocktooltip_dic.empty()) {
    can_open_tooltip = false;
    StockButtonTooltip->hide();
    return;
  }
  // Only permits opening; a hidden panel appears when the mouse next enters the row.
  can_open_tooltip = true;
  // Measured after set_text, as the height depends on the new text. A content height of 60 gives a
  // panel 100 high at y = -110, which ends 10 above the row.
  const float content = StockButtonTooltipText->get_content_height();
  StockButtonTooltipText->set_size({ROW_WIDTH - 24.0f, content});
  StockButtonTooltip->set_size({ROW_WIDTH, content + 40.0f});
  StockButtonTooltip->set_position({0.0f, -10.0f - (content + 40.0f)});
  eng::log_info("content height = " + GameNumbers::text(static_cast<double>(content)));
}

void SelectStockButton::_on_mouse_entered() {
  if (can_open_tooltip) StockButtonTooltip->show();
}

void SelectStockButton::_on_mouse_exited() {
  StockButtonTooltip->hide();
}

}  // namespace qm
