/*
 * Holds the run's stocks and routes every change of selection through one rule. all_stocks,
 * entries_ and the rows only grow here, so a pointer in them may outlive its object; each use
 * first looks the address up and asks the matching OwnerWatch. set_selected_stock moves the lines
 * and refreshes the rows but does not switch charts, so refresh_visible_stocks has to follow it
 * when another chart should show.
 */
#include "game/market/run_stocks.h"

#include <algorithm>
#include <memory>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/ui/control.h"
#include "game/market/select_stock_button.h"
#include "game/market/stock.h"
#include "game/market/stock_chart.h"

namespace qm {

RunStocks::RunStocks(StockListScreen& screen, eng::Control* stock_list,
                     eng::Control* stock_label_list, const ChartArea& chart_area)
    : main_screen(screen),
      stock_list_(stock_list),
      stock_label_list_(stock_label_list),
      chart_area_(chart_area) {}

// Defined here because the owned charts' unique_ptr needs the complete StockChart type, which the
// header only declares.
RunStocks::~RunStocks() = default;

stock* RunStocks::add_new_stock(std::int64_t rand_id, const std::string& stock_name,
                                const std::string& stock_color, std::int64_t stock_day,
                                double price_multiplier,
                                const std::vector<std::int64_t>& seperator_days) {
  sectors.setup_sector_chance();
  // Counts every stock ever added, including those whose chart is gone.
  if (static_cast<int>(all_stocks.size()) >= max_stock_count) return nullptr;

  auto chart_node = std::make_unique<StockChart>();
  // Taken before chart_node is moved or released, as it is empty afterwards. The stock is part of
  // the chart and shares its lifetime.
  StockChart* chart = chart_node.get();
  stock* s = &chart->get_stock();
  s->main_screen = &main_screen;
  s->trait_run = main_screen.trait_run();
  chart->seperator_days = seperator_days;
  chart->separators_shown = separators_shown_;
  new_stock = s;

  if (rand_id != 0) {
    s->rand_id = rand_id;
    // A saved run's file may be missing: the loader has already refused damaged ones.
    if (main_screen.is_archived() || eng::exists(s->stock_file_path())) s->load_stock_file();
  }
  // Applied after loading, so a given argument has the last word; 0 or an empty string keeps what
  // the stock already has.
  if (price_multiplier != 0.0) s->price_multiplier = price_multiplier;
  if (!stock_name.empty()) s->full_name = stock_name;
  if (!stock_color.empty()) s->my_color = stock_color;

  chart->set_chart_screen(chart_area_);
  if (stock_list_)
    stock_list_->add_child(std::move(chart_node));
  else
    chart_node.release();  // kept below, owned by the entry
  // Adding to the container may already have entered the chart, and it must not enter twice.
  if (!chart->has_entered_screen()) chart->enter_screen();
  // A new chart starts at the zoom last set on any chart: with zoom_level 2 its scale_x doubles.
  chart->bars_holder.scale_x *= zoom_level;
  chart->update_bars();
  chart->zoom_changed.connect(chart, [this](double zoom) { zoom_level = zoom; });

  // A stock_day of 5 passes 4 to add_bar; 0 skips the call.
  if (stock_day != 0) chart->add_bar(static_cast<int>(stock_day - 1));

  // Both lists must hold the stock before set_selected_stock below, or it would be judged
  // unusable.
  all_stocks.push_back(s);
  entries_.push_back({s, chart, eng::OwnerWatch(chart)});
  if (!stock_list_) owned_charts_.emplace_back(chart);

  if (stock_label_list_) {
    auto* row = stock_label_list_->add_child_new<SelectStockButton>();
    // Linked before update_labels, which returns without writing anything while the row has no
    // live stock.
    row->main_screen = this;
    row->connected_stock = s;
    chart->my_connected_button = row;
    row->show();
    row->update_labels();
    stock_button_array.push_back(row);
    row_lives_.emplace_back(row);
  }

  main_screen.stock_added(*s);
  set_selected_stock(s);
  if (!main_screen.shop_loaded() && main_screen.game_just_started() && stock_list_)
    stock_list_->hide();
  return s;
}

const RunStocks::Entry* RunStocks::entry_of(const stock* s) const {
  if (!s) return nullptr;
  for (const Entry& e : entries_)
    if (e.s == s) return &e;
  return nullptr;
}

// The watch is asked first, because a freed chart must not be asked whether it is queued.
bool RunStocks::chart_usable(const Entry& e) const {
  return e.life.alive() && !e.chart->is_queued_for_deletion();
}

bool RunStocks::is_selectable_stock(const stock* candidate) const {
  if (!candidate) return false;
  // Compared by address only: a stale pointer is never followed.
  if (std::find(all_stocks.begin(), all_stocks.end(), candidate) == all_stocks.end()) return false;
  // all_stocks is public and can be changed from outside, so membership there alone does not prove
  // a usable chart.
  const Entry* e = entry_of(candidate);
  return e && chart_usable(*e);
}

stock* RunStocks::fallback_stock() const {
  for (stock* s : all_stocks)
    if (is_selectable_stock(s)) return s;
  return nullptr;
}

// A null or stale value becomes the first usable stock, or null when none is left, so
// selected_stock_ never receives an unusable pointer.
void RunStocks::set_selected_stock(stock* value) {
  if (!is_selectable_stock(value)) {
    stock* fallback = fallback_stock();
    // Warns once per loss: the flag is cleared only when ensure_selected_stock next finds the
    // selection usable.
    if (!main_screen.on_load() && main_screen.saveload_finished() && !_selection_loss_reported) {
      const std::string named = fallback ? fallback->full_name : std::string("<null>");
      eng::log_warn("Stock selection was invalid; fallback=" + named +
                    "; remaining stocks=" + std::to_string(live_stocks().size()));
      _selection_loss_reported = true;
    }
    value = fallback;
  }
  // Done while selected_stock_ still names the old stock. Being selectable guarantees that
  // chart_of returns a chart.
  if (!main_screen.on_load() && is_selectable_stock(selected_stock_))
    chart_of(selected_stock_)->bars.invisble_lines();
  selected_stock_ = value;
  if (!main_screen.on_load() && is_selectable_stock(selected_stock_))
    chart_of(selected_stock_)->bars.visble_lines();
  update_wishlist();
}

// False means that no usable stock remains.
bool RunStocks::ensure_selected_stock() {
  if (is_selectable_stock(selected_stock_)) {
    _selection_loss_reported = false;
    return true;
  }
  set_selected_stock(fallback_stock());
  return is_selectable_stock(selected_stock_);
}

void RunStocks::set_separators_shown(bool shown) {
  separators_shown_ = shown;
  for (const Entry& e : entries_)
    if (e.life.alive()) e.chart->separators_shown = shown;
}

// With no selection every chart is hidden.
void RunStocks::refresh_visible_stocks() {
  for (const Entry& e : entries_)
    if (chart_usable(e)) e.chart->set_visible(e.s == selected_stock_);
}

// The row is dereferenced only once a watch matches its address; a row without a watch counts as
// unusable.
bool RunStocks::row_usable(const SelectStockButton* row) const {
  for (const eng::OwnerWatch& w : row_lives_)
    if (w.watches(row)) return !row->is_queued_for_deletion();
  return false;
}

void RunStocks::update_wishlist() {
  for (SelectStockButton* row : stock_button_array) {
    if (!row_usable(row)) continue;
    row->update_labels();
    // The null test keeps a row without a stock from looking pressed when nothing is selected.
    row->set_pressed_no_signal(row->connected_stock == selected_stock_ &&
                               selected_stock_ != nullptr);
  }
}

void RunStocks::update_wishlist_tooltip() {
  for (SelectStockButton* row : stock_button_array)
    if (row_usable(row)) row->update_tooltip();
}

// Looser than chart_usable: a chart queued for deletion is still returned until it is freed.
StockChart* RunStocks::chart_of(const stock* s) const {
  const Entry* e = entry_of(s);
  return e && e->life.alive() ? e->chart : nullptr;
}

std::vector<const stock*> RunStocks::live_stocks() const {
  std::vector<const stock*> out;
  for (stock* s : all_stocks)
    if (is_selectable_stock(s)) out.push_back(s);
  return out;
}

}  // namespace qm
