#include "game/market/trade_values.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/game_numbers.h"
#include "game/market/chart_readouts.h"
#include "game/market/run_stocks.h"
#include "game/market/stock.h"
#include "game/market/stock_chart.h"
#include "game/market/trade_readouts.h"

namespace qm {

void TradeValues::bind(double& current_price, double& balance) {
  current_price_ = &current_price;
  balance_ = &balance;
  counted_balance_ = balance;
}

const stock* TradeValues::shown_stock() const {
  if (stocks) return stocks->ensure_selected_stock() ? stocks->selected_stock() : nullptr;
  return selected_stock ? selected_stock() : nullptr;
}

const StockChart* TradeValues::shown_chart() const {
  const stock* s = shown_stock();
  if (!s) return nullptr;
  if (stocks) return stocks->chart_of(s);
  return chart_of ? chart_of(s) : nullptr;
}

void TradeValues::set_current_price(double value) {
  if (value != (*current_price_)) price_bounced.emit();
  // Both go out before the new price is stored, so listeners still read the old one.
  if ((*current_price_) < value)
    price_rise.emit();
  else
    price_fall.emit();
  if (TradeReadouts::unlocks_hand((*current_price_), value)) {
    character_unlocked.emit(TradeReadouts::HAND_CHARACTER);
    achievement_reached.emit("ACH_ULC_HAND");
  }
  (*current_price_) = TradeReadouts::store_price(value);
  if (PriceVarText) show_price_text();
  set_mouse_price();
  position_revalued.emit();
  follow_position();
  if (readouts) readouts->show_price_warning((*current_price_), portrait_id, PriceVarText);
}

void TradeValues::show_price_text() {
  // The price is shown again after every candle, often at the price it had: its text is
  // made again only for another price, language or label, or over another writer's text.
  ShownPrice& shown = shown_price_;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(*current_price_);
  const std::uint64_t language = eng::translation_generation();
  if (shown.label == PriceVarText && shown.bits == bits && shown.language == language &&
      PriceVarText->get_text() == shown.text)
    return;
  PriceVarText->set_text(TradeReadouts::price_text(*current_price_));
  shown = {PriceVarText, bits, language, PriceVarText->get_text()};
}

void TradeValues::set_balance(double value) {
  const double old = counted_balance_;
  if (readouts)
    readouts->count(old, value, [this](double x) { count_balance(x); });
  else
    count_balance(value);
  (*balance_) = TradeReadouts::store_balance(value);
  counted_balance_ = *balance_;
  update_total_value();
  position_revalued.emit();
  eng::log_info("balance is " + GameNumbers::text((*balance_)));
  if (std::isinf((*balance_))) achievement_reached.emit("ACH_INF");
}

void TradeValues::set_total_value(double value) {
  total_value_percent = TradeReadouts::value_percent(value, phase_start_value);
  set_today_value_change(value - phase_start_value);
  // The plain figure first: the count writes over it in the target's colour, at once
  // where it cannot tween (a run loading as its screen enters the tree).
  if (readouts) readouts->show_total_value(value);
  if (readouts) readouts->count(prev_total_value, value, total_value_step(prev_total_value, value));
  total_value_ = value;
  prev_total_value = value;
}

void TradeValues::set_today_value_change(double value) {
  today_value_change_ = value;
  if (readouts) readouts->show_today_change(value, total_value_percent);
}

double TradeValues::held_value() const {
  const double value = position_value ? position_value() : 0.0;
  // A position of no number (a short at an infinite price) leaves the cash to speak.
  return std::isnan(value) ? 0.0 : value;
}

void TradeValues::update_total_value() {
  counted_position_ = held_value();
  set_total_value((*balance_) + counted_position_);
}

void TradeValues::follow_position() {
  if (held_value() != counted_position_) update_total_value();
}

void TradeValues::follow_balance() {
  const double now = *balance_;
  if (now == counted_balance_) {
    follow_position();
    return;
  }
  // A cash gone to no number is an error the day's report judges as a loss; made
  // infinite here it would read as a fortune.
  if (std::isnan(now)) {
    eng::log_warn("The balance is not a number; the readouts keep the last one");
    return;
  }
  set_balance(now);
}

void TradeValues::count_balance(double value) {
  if (CashText) CashText->set_text(TradeReadouts::cash_text(value));
}

std::function<void(double)> TradeValues::total_value_step(double from, double to) {
  // The total value is counted after every candle, mostly from the cash to the same cash:
  // every step of such a count writes one text, made here once. The target and the
  // language are read at each step, as a step that formats does; once either has changed
  // the step formats again.
  std::optional<std::string> steady = TradeReadouts::steady_total_value_text(
      ChartReadouts::count_start(from), ChartReadouts::count_end(to), week_due_debt);
  if (!steady) return [this](double x) { count_total_value(x); };
  return [this, text = std::move(*steady), debt = week_due_debt,
          locale = eng::locale()](double x) {
    if (readouts && week_due_debt == debt && eng::locale() == locale)
      readouts->TotalValueText->set_text(text);
    else
      count_total_value(x);
  };
}

void TradeValues::count_total_value(double value) {
  if (readouts) readouts->count_total_value(value, week_due_debt);
}

void TradeValues::update_ui() {
  const stock* s = shown_stock();
  if (!s) return;
  auto today = s->my_data.find(s->day);
  if (today == s->my_data.end()) return;
  set_current_price(TradeReadouts::read_price(today->second.close, s->price_multiplier));
  update_price_ui();
}

void TradeValues::update_price_ui() {
  if (!readouts) return;
  if (const StockChart* chart = shown_chart())
    readouts->update_price_ui(chart->lowest_price, chart->highest_price);
}

void TradeValues::set_mouse_price(double y) {
  if (!readouts) return;
  if (const StockChart* chart = shown_chart())
    readouts->set_mouse_price(y, chart->lowest_price, chart->highest_price);
}

void TradeValues::set_mouse_price() {
  // Off the chart the marker is hidden, and the pointer's next move onto it places it.
  if (!readouts || !readouts->mouse_in_chart || !readouts->get_gui_root()) return;
  set_mouse_price(readouts->get_global_transform().apply(readouts->get_local_mouse_position()).y);
}

}  // namespace qm
