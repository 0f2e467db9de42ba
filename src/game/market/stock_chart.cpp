/*
 * Turns a stock's stored candles into bars, fits them to the chart's height and draws them with
 * volumes and lines. place_next advances the stock's day and appends to all_bars, bar_x_ and
 * grow_time_, three lists sharing one index; autoscale_placed then measures the row, and
 * apply_scale takes over the result. Placing or cutting candles therefore has to go with a rescale
 * of the row that remains. enter_screen runs once and prepares the stock before the first reveal.
 */
#include "game/market/stock_chart.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/io/log.h"
#include "engine/render/renderer.h"
#include "engine/text/color_names.h"
#include "game/market/trade_readouts.h"
#include "game/save/global_settings.h"

namespace qm {

namespace {

// The named colours GREEN and FIREBRICK.
constexpr eng::Color DEFAULT_RISING = eng::Color::rgb8(0x00, 0xFF, 0x00);
constexpr eng::Color DEFAULT_FALLING = eng::Color::rgb8(0xB2, 0x22, 0x22);
constexpr float VOLUME_ALPHA = 0.3f;

}  // namespace

void Bars::invisble_lines() {
  for (LinkedLine& line : linked_lines) line.visible = false;
}

void Bars::visble_lines() {
  for (LinkedLine& line : linked_lines) line.visible = true;
}

void Bars::delete_all_lines() {
  linked_lines.clear();
}

std::uint64_t Bars::add_line(LinkedLine line) {
  line.id = next_id_++;
  linked_lines.push_back(line);
  return line.id;
}

LinkedLine* Bars::find_line(std::uint64_t id) {
  for (LinkedLine& line : linked_lines)
    if (line.id == id) return &line;
  return nullptr;
}

bool Bars::remove_line(std::uint64_t id) {
  return std::erase_if(linked_lines, [id](const LinkedLine& l) { return l.id == id; }) > 0;
}

// A null stock is replaced by an empty one, so the methods can dereference stock_ without a check.
StockChart::StockChart(std::unique_ptr<stock> shown, std::string name)
    : eng::Control(std::move(name)),
      posi_bar_col(DEFAULT_RISING),
      nega_bar_col(DEFAULT_FALLING),
      stock_(shown ? std::move(shown) : std::make_unique<stock>()) {
  set_clip_contents(true);
  set_mouse_filter(MOUSE_FILTER_IGNORE);
}

StockChart::~StockChart() = default;

// The edges are kept in the parent's coordinates and the control is placed at their top left
// corner, which is why _draw subtracts left and top. bars_holder.x, RIGHT_MARGIN in from the right
// edge, is the point that stays still under zoom.
void StockChart::set_chart_screen(const ChartArea& area) {
  chart_screen_left = area.left;
  chart_screen_right = area.right;
  chart_screen_top = area.top;
  chart_screen_bot = area.bot;
  set_position({static_cast<float>(area.left), static_cast<float>(area.top)});
  set_size({static_cast<float>(std::max(0.0, area.width())),
            static_cast<float>(std::max(0.0, area.height()))});
  bars_holder.x = area.right - RIGHT_MARGIN;
}

ChartArea StockChart::chart_screen() const {
  return {chart_screen_left, chart_screen_right, chart_screen_top, chart_screen_bot};
}

void StockChart::_enter_tree() {
  if (!entered_) enter_screen();
}

// The colours are read first because place_next writes them into each bar. The stock's setup comes
// before add_bar, which needs a stored candle: a fresh stock stands on day 1, so the first bar is
// day 2.
void StockChart::enter_screen() {
  if (entered_) return;
  entered_ = true;
  read_candle_colors(global_settings::load_file());
  set_chart_screen(chart_screen());
  stock& s = *stock_;
  s.setup_generator_state();
  s.setup_stock_id();
  s.setup_id();
  add_bar(1);
  update_bars();
}

void StockChart::read_candle_colors(const eng::Json& settings) {
  if (!settings.is_object()) return;
  auto read = [&settings](const char* key, eng::Color& into) {
    auto it = settings.find(key);
    if (it == settings.end()) return;
    std::optional<eng::Color> color;
    if (it->is_string()) color = eng::parse_color(it->get<std::string>());
    if (color)
      into = *color;
    else
      eng::log_warn(std::string("Settings: the candle colour under \"") + key +
                    "\" is unreadable; the default stays.");
  };
  read("positive_candle_color_new", posi_bar_col);
  read("negative_candle_color_new", nega_bar_col);
}

bool StockChart::reveal_one() {
  if (!place_next()) return false;
  update_bars();
  return true;
}

bool StockChart::place_next() {
  stock& s = *stock_;
  const std::int64_t next_day = s.day + 1;
  auto stored = s.my_data.find(next_day);
  if (stored == s.my_data.end()) {
    eng::log_error("Chart: day " + std::to_string(next_day) + " of " + s.full_name +
                   " has no stored candle; the reveal stops here.");
    return false;
  }
  s.day = next_day;
  selected_day = s.day;

  // Each new candle sits one slot further right in the bars layer while the layer moves one slot
  // left, so the newest keeps its screen x: the third lies at 2 slots with the layer moved by 3,
  // the fourth at 3 with it moved by 4.
  bar_x_.push_back(bar_x_.empty() ? 0.0 : bar_x_.back() + SLOT_WIDTH);
  bars.x -= SLOT_WIDTH;

  const Candle& candle = stored->second;
  // The first open becomes the base for the relative heights of every later bar; a base that
  // changed midway would leave the bars on different scales.
  if (!chart_standard_price) chart_standard_price = candle.open * s.price_multiplier;
  Bar bar = Bar::from_candle(s.day, candle, s.price_multiplier, *chart_standard_price);
  bar.color = bar.positive ? posi_bar_col : nega_bar_col;
  all_bars.push_back(bar);
  grow_time_.push_back(0.0);

  if (std::find(seperator_days.begin(), seperator_days.end(), s.day) != seperator_days.end())
    new_day_line();
  return true;
}

void StockChart::add_bar(int reapeat_number, bool delay) {
  if (reapeat_number <= 0) return;
  if (delay && get_tree()) {
    eng::start(this, reveal_delayed(reapeat_number));
    return;
  }
  if (delay) eng::log_warn("Chart: a delayed reveal outside a tree runs at once.");
  const double bars_x = bars.x;
  int placed = 0;
  while (placed < reapeat_number && place_next()) ++placed;
  if (placed == 0) return;
  if (placed == 1) {
    update_bars();
    return;
  }
  // Nothing reads the scale between two candles of a batch, and a whole scale is made
  // from the candles alone: the last candle's is the batch's.
  const std::size_t count = placed_count();
  autoscale_placed(spare_scale_, 0, count, bars.x);
  if (spare_scale_.whole()) {
    std::swap(scale_, spare_scale_);
    apply_scale();
    return;
  }
  // It keeps figures of the scale before it: the candles' scales one by one, as they came.
  double x = bars_x;
  // With 5 bars before and 3 placed, count is 8 and shown runs 6, 7, 8, while x steps from the old
  // bars.x one slot at a time to the present one.
  for (std::size_t shown = count - static_cast<std::size_t>(placed) + 1; shown <= count; ++shown) {
    x -= SLOT_WIDTH;
    autoscale_placed(scale_, 0, shown, x);
    apply_scale();
  }
}

// Drops at most one bar per call: with a limit of 200, a 201st bar pushes the oldest out, and a
// longer row shrinks by one with each call that finds nothing to reveal.
void StockChart::add_bar_keeping(std::size_t most) {
  if (!place_next()) {
    if (all_bars.size() > most) free_old_bars(1);
    return;
  }
  if (all_bars.size() <= most) {
    update_bars();
    return;
  }
  // The scale after the cut, made over the candles it keeps before they move: when whole,
  // the new candle's own scale, which it would have been made from, leaves no trace.
  autoscale_placed(spare_scale_, 1, placed_count(), bars.x);
  if (spare_scale_.whole()) {
    std::swap(scale_, spare_scale_);
    apply_scale();
    // The scale was made from index 1 on, so its shown flags match the bars once the oldest is
    // gone.
    cut_oldest(1);
    return;
  }
  update_bars();
  free_old_bars(1);
}

// Ends early at a missing candle, but the separator and the final signal still follow. Each price
// is announced after the wait, when its candle has stood for OPENING_DELAY.
eng::Task StockChart::reveal_delayed(int count) {
  revealing_ = true;
  for (int i = 0; i < count; ++i) {
    reveal_left_ = count - i;
    if (!reveal_one()) break;
    reveal_left_ = count - i - 1;
    co_await eng::wait(this, OPENING_DELAY);
    delayed_candle_shown.emit(TradeReadouts::revealed_price_text(revealed_close()));
  }
  // Cleared before the last signal, so that a listener calling settled_day gets the stock's own
  // day.
  revealing_ = false;
  reveal_left_ = 0;
  // The separator comes before the news of the end, so that whoever saves on it keeps it.
  new_day_line();
  delayed_reveal_finished.emit(TradeReadouts::revealed_final_price_text(revealed_close()));
}

// The day the stock will stand on once a running delayed reveal is through: on day 40 with 3 left
// but candles stored up to 42, it is 42.
std::int64_t StockChart::settled_day() const {
  std::int64_t day = stock_->day;
  if (!revealing_) return day;
  for (int i = 0; i < reveal_left_ && stock_->my_data.contains(day + 1); ++i) ++day;
  return day;
}

// The stored close, without price_multiplier; 0 when the day has no candle.
double StockChart::revealed_close() const {
  auto it = stock_->my_data.find(stock_->day);
  return it == stock_->my_data.end() ? 0.0 : it->second.close;
}

std::size_t StockChart::placed_count() const {
  return std::min({all_bars.size(), bar_x_.size(), grow_time_.size()});
}

void StockChart::free_old_bars(std::size_t count) {
  cut_oldest(count);
  update_bars();
}

// The values in bar_x_ and bars.x stay as they are, so the remaining candles do not shift.
void StockChart::cut_oldest(std::size_t count) {
  auto cut = [count](auto& list) {
    list.erase(list.begin(),
               list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size())));
  };
  cut(all_bars);
  cut(bar_x_);
  cut(grow_time_);
}

// With bars_holder.x at 800, zoom 2, bars.x at -30 and a bar at 20, the centre lies at 800 + 2 *
// (-10) = 780.
double StockChart::bar_screen_x(std::size_t index) const {
  if (index >= bar_x_.size()) return 0.0;
  return bars_holder.x + bars_holder.scale_x * (bars.x + bar_x_[index]);
}

bool StockChart::is_bar_shown(std::size_t index) const {
  return index < scale_.shown.size() && scale_.shown[index];
}

void StockChart::update_bars() {
  autoscale_placed(scale_, 0, placed_count(), bars.x);
  apply_scale();
}

// Covers the bars from index from up to but not including to, which may be at most placed_count.
// The result can keep figures from what into held before, so one made in spare_scale_ is used only
// when whole.
void StockChart::autoscale_placed(ChartScaleResult& into, std::size_t from, std::size_t to,
                                  double bars_x) {
  // Every reveal rescales the whole row: the candles' list is kept between calls.
  scale_candles_.resize(to - from);
  for (std::size_t i = from; i < to; ++i) {
    const Bar& b = all_bars[i];
    // As bar_screen_x, with the bars layer at bars_x.
    const double x = bars_holder.x + bars_holder.scale_x * (bars_x + bar_x_[i]);
    scale_candles_[i - from] = {x, b.relative_high_y, b.relative_low_y, b.relative_volume_y,
                                b.high, b.low};
  }
  ChartScale::autoscale_into(into, scale_candles_, BODY_WIDTH * bars_holder.scale_x,
                             chart_screen());
}

void StockChart::apply_scale() {
  if (!scale_.any_shown) return;
  bars_holder.scale_y = scale_.scale_y;
  highest_price = scale_.highest_price;
  lowest_price = scale_.lowest_price;
}

// width_diff is a factor, and the negated test also refuses NaN. Dividing each line's scale by it
// keeps scale times zoom constant: a zoom from 1 to 2 turns a scale of 1 into 0.5, so lines keep
// their thickness while candles widen.
void StockChart::change_bar_zoom(double width_diff) {
  if (!(width_diff > 0.0) || !std::isfinite(width_diff)) {
    eng::log_warn("Chart: a zoom step of " + std::to_string(width_diff) + " was refused.");
    return;
  }
  bars_holder.scale_x *= width_diff;
  for (LinkedLine& line : bars.linked_lines) line.scale /= width_diff;
  zoom_changed.emit(bars_holder.scale_x);
}

// Inverts the drawing transform: x comes out in the units of bar_x_ and the line ends, y in
// relative units. Screen y grows downward, hence center_y - y: with center_y 300, center_units 10
// and scale_y 2, a y of 280 gives 10 + 20 / 2 = 20.
std::optional<ChartPoint> StockChart::chart_point(eng::Vec2 global) const {
  const double zoom = bars_holder.scale_x;
  // A flat or unscaled chart has no height to map a point by.
  if (!(zoom > 0.0) || !(std::fabs(scale_.scale_y) > 0.0) || !std::isfinite(scale_.scale_y))
    return std::nullopt;
  const eng::Vec2 local = global - get_global_position();
  const double x = local.x + chart_screen_left;
  const double y = local.y + chart_screen_top;
  return ChartPoint{(x - bars_holder.x) / zoom - bars.x,
                    scale_.center_units + (scale_.center_y - y) / scale_.scale_y};
}

double StockChart::body_grown_close_y(std::size_t index) const {
  if (index >= placed_count()) return 0.0;
  const Bar& b = all_bars[index];
  // A tween_time of 0 or less shows the full body at once; otherwise a bar opening at 10 and
  // closing at 30 has its close drawn at 20 halfway through.
  const double t = tween_time > 0.0 ? std::clamp(grow_time_[index] / tween_time, 0.0, 1.0) : 1.0;
  return screen_y(b.relative_open_y + (b.relative_close_y - b.relative_open_y) * t);
}

void StockChart::new_day_line() {
  stock& s = *stock_;
  if (std::find(seperator_days.begin(), seperator_days.end(), s.day) == seperator_days.end())
    seperator_days.push_back(s.day);
  if (bar_x_.empty()) return;
  LinkedLine line;
  // Half a unit right of the newest body's edge; the line spans the chart, so its y values go
  // unused.
  line.x1 = line.x2 = bar_x_.back() + BODY_WIDTH / 2.0 + 0.5;
  line.spans_chart = true;
  line.visible = separators_shown;
  bars.add_line(line);
}

void StockChart::_process(double dt) {
  if (!(dt > 0.0)) return;
  // Bodies grow oldest first, so only the newest few are still growing.
  for (std::size_t i = grow_time_.size(); i-- > 0;) {
    if (grow_time_[i] >= tween_time) break;
    grow_time_[i] += dt;
  }
}

void StockChart::_draw(eng::Renderer& renderer) {
  if (!scale_.any_shown) return;
  const double left = chart_screen_left;
  const double top = chart_screen_top;
  const double zoom = bars_holder.scale_x;
  const double body = std::max(1.0, BODY_WIDTH * zoom);
  const double wick = std::max(1.0, WICK_WIDTH * zoom);
  const double bottom = chart_screen_bot - top;
  const double volume_factor = scale_.scale_y * scale_.volume_scale;
  auto px = [](double v) {
    // Far-off points are pinned so the float conversion stays finite.
    return static_cast<float>(std::clamp(v, -1e6, 1e6));
  };
  for (std::size_t i = 0; i < placed_count(); ++i) {
    if (!is_bar_shown(i)) continue;
    const Bar& b = all_bars[i];
    const eng::Color color = b.color;
    const double x = bar_screen_x(i) - left;

    const double volume_h = std::max(0.0, b.relative_volume_y * volume_factor);
    if (volume_h > 0.0)
      renderer.fill_rect({{px(x - body / 2.0), px(bottom - volume_h)}, {px(body), px(volume_h)}},
                         color.with_alpha(VOLUME_ALPHA));

    const double high_y = screen_y(b.relative_high_y) - top;
    const double low_y = screen_y(b.relative_low_y) - top;
    renderer.fill_rect(
        {{px(x - wick / 2.0), px(high_y)}, {px(wick), px(std::max(1.0, low_y - high_y))}}, color);

    // The body runs from the fixed open to the growing close, and the minimum of one pixel keeps a
    // candle with equal open and close visible.
    const double open_y = screen_y(b.relative_open_y) - top;
    const double close_y = body_grown_close_y(i) - top;
    const double body_top = std::min(open_y, close_y);
    const double body_h = std::max(1.0, std::fabs(close_y - open_y));
    renderer.fill_rect({{px(x - body / 2.0), px(body_top)}, {px(body), px(body_h)}}, color);
  }
  for (const LinkedLine& line : bars.linked_lines) {
    if (!line.visible) continue;
    const float width = static_cast<float>(std::max(0.5, line.width * line.scale * zoom));
    const double x1 = bars_holder.x + zoom * (bars.x + line.x1) - left;
    if (line.spans_chart) {
      renderer.draw_line({px(x1), 0.0f}, {px(x1), px(bottom)}, line.color, width);
      continue;
    }
    const double x2 = bars_holder.x + zoom * (bars.x + line.x2) - left;
    renderer.draw_line({px(x1), px(screen_y(line.y1) - top)}, {px(x2), px(screen_y(line.y2) - top)},
                       line.color, width);
  }
}

}  // namespace qm
