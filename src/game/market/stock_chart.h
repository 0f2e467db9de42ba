#pragma once
// StockChart is a stock as it stands on a screen: it owns the stock and shows its chart,
// a row of candles with the oldest on the left and the newest near the right edge of the
// chart area, scaled so that the candles in view fill the area's height. Each reveal
// (`add_bar`) shows the next stored day; its body grows from the open to the close.
// The chart zooms horizontally around its right end, and hands the visible price range
// to the price readouts through `highest_price` and `lowest_price`.
//
// The candles hang from two layers: `bars_holder` carries the horizontal zoom and the
// vertical scale and centre of the autoscale, `bars` moves left one slot per reveal and
// carries the drawn lines that move with the candles (`linked_lines`). Positions of the
// candles are kept in the holder's units; all mapping to the screen is done in doubles,
// so neither a huge nor a tiny price loses the picture.
//
// The run screen listens to the signals for what the opening reveal does to it (cards,
// buttons, the price label) and to the zoom. Candles are never generated here: every
// caller of `add_bar` makes sure the days it reveals are stored.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/io/json_file.h"
#include "engine/ui/control.h"
#include "game/market/bar.h"
#include "game/market/chart_scale.h"
#include "game/market/stock.h"

namespace qm {

class SelectStockButton;

// A drawn line that moves with the candles: a trend line or a day separator. Its points
// are in the candle container's units across and chart units up, so a trend line keeps
// its ends at the candles and prices it was drawn at through zooms, rescales and new
// candles; a separator runs through the whole height at x1. `scale` is divided by each
// zoom step, so the line keeps its width on screen.
struct LinkedLine {
  std::uint64_t id = 0;  // given by Bars::add_line
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  bool spans_chart = false;
  eng::Color color = eng::Color{1.0f, 1.0f, 1.0f, 0.35f};
  float width = 1.0f;
  double scale = 1.0;
  bool visible = true;
};

// The candle container: how far it has moved left, and the lines that move with it.
class Bars {
 public:
  // Linked lines (the names are the game's own)
  void invisble_lines();
  void visble_lines();
  void delete_all_lines();

  // Lines by id (the list may grow or shrink meanwhile)
  // Appends a copy of `line` under a new id and gives the id.
  std::uint64_t add_line(LinkedLine line);
  LinkedLine* find_line(std::uint64_t id);
  // Removes and frees one line; false when it is gone already.
  bool remove_line(std::uint64_t id);

  double x = 0.0;
  std::vector<LinkedLine> linked_lines;

 private:
  std::uint64_t next_id_ = 1;
};

// A point of the chart in the coordinates its lines keep: the candle container's units
// across and chart units up.
struct ChartPoint {
  double x = 0.0;
  double y = 0.0;
};

// The holder of the candle container: its place on the screen and its scales.
struct BarsHolder {
  double x = 0.0;        // screen x of the container's origin before it moves
  double scale_x = 1.0;  // the horizontal zoom
  double scale_y = 1.0;  // the autoscale
};

class StockChart : public eng::Control {
 public:
  // Candle template
  static constexpr double BODY_WIDTH = 20.0;  // the opening history fills most of the chart
  static constexpr double WICK_WIDTH = 1.0;
  static constexpr double SLOT_WIDTH = BODY_WIDTH + 1.0;
  // The holder stands this far left of the area's right edge.
  static constexpr double RIGHT_MARGIN = 30.0;
  static constexpr double OPENING_DELAY = 0.05;
  static constexpr double UNSCALED = 99999.0;

  explicit StockChart(std::unique_ptr<stock> shown = std::make_unique<stock>(),
                      std::string name = "stock");
  ~StockChart() override;

  // The stock shown
  stock& get_stock() { return *stock_; }
  const stock& get_stock() const { return *stock_; }

  // Layout
  // The chart area, in the parent control's space. The chart takes this rectangle and
  // clips to it, so nothing is drawn outside the area.
  void set_chart_screen(const ChartArea& area);
  ChartArea chart_screen() const;

  // Entering a screen: reads the candle colours from the settings file, lays the chart
  // out, draws the stock's identity and history and reveals its first candle. Runs
  // once, when the chart first enters the tree; call it yourself outside a tree.
  void enter_screen();
  bool has_entered_screen() const { return entered_; }
  // Candle colours from a settings dictionary; a missing or unreadable colour keeps
  // the one in force (the console names an unreadable one).
  void read_candle_colors(const eng::Json& settings);

  // Revealing
  // Shows the next `reapeat_number` stored days. With `delay` the candles come 0.05 s
  // apart while the game runs on (the chart must be in a tree), and the run screen is
  // told after each one and at the end. A day with no stored candle stops the reveal
  // with a console message.
  void add_bar(int reapeat_number, bool delay = false);
  // True while a delayed reveal is still running.
  bool is_revealing() const { return revealing_; }
  // The stock's day once a running reveal has shown all it can: a run saved while the
  // opening candles come in is saved as it stands when they are in, so that a reload
  // goes on from the day's first trade and not from among the history candles.
  std::int64_t settled_day() const;

  // Scaling and zoom
  // Hides candles outside the area, rescales and recentres the chart and scales the
  // volume lines.
  void update_bars();
  // Multiplies the horizontal zoom; drawn lines keep their size on screen. A factor that
  // is not a positive number is refused with a console message.
  void change_bar_zoom(double width_diff);
  const ChartScaleResult& scale() const { return scale_; }

  // The chart point under a point of the screen (global coordinates), or none when the
  // chart has no scale to map it by.
  std::optional<ChartPoint> chart_point(eng::Vec2 global) const;

  // Screen geometry of a candle (index into all_bars)
  double bar_screen_x(std::size_t index) const;
  double screen_y(double chart_units) const { return scale_.screen_y(chart_units); }
  // The body's current top and bottom on screen, with its growth so far.
  double body_grown_close_y(std::size_t index) const;
  bool is_bar_shown(std::size_t index) const;

  // Frees the `count` oldest candles (the title screen's endless chart); the others
  // keep their places.
  void free_old_bars(std::size_t count);
  // add_bar(1), then free_old_bars(1) when more than `most` candles stand, with the
  // scale they leave made once: the title chart's tick.
  void add_bar_keeping(std::size_t most);

  // Day separators
  // Marks the newest candle as the start of a trading day: its day joins
  // `seperator_days` and a vertical line through the chart is drawn at it.
  void new_day_line();
  // Whether new separators are shown (the separator toggle of the run screen).
  bool separators_shown = true;

  // Drawing
  void _draw(eng::Renderer& renderer) override;

  // Signals for the run screen
  // After each delayed candle, with the price label's text.
  eng::Signal<std::string> delayed_candle_shown;
  // After the last delayed candle, with the price label's text.
  eng::Signal<std::string> delayed_reveal_finished;
  // The holder's scale after a zoom step (the run screen's zoom level).
  eng::Signal<double> zoom_changed;

  // Display state
  std::int64_t selected_day = 1;
  std::vector<Bar> all_bars;
  std::optional<double> chart_standard_price;
  // The colours of the candles revealed from now on; revealed ones keep theirs.
  eng::Color posi_bar_col;
  eng::Color nega_bar_col;
  double tween_time = 0.6;
  std::vector<std::int64_t> seperator_days;
  double highest_price = UNSCALED;
  double lowest_price = UNSCALED;
  double chart_screen_left = 0.0;
  double chart_screen_right = 0.0;
  double chart_screen_top = 0.0;
  double chart_screen_bot = 0.0;
  BarsHolder bars_holder;
  Bars bars;

  // The stock's row in the stock list (set by the run screen's stock list).
  SelectStockButton* my_connected_button = nullptr;

  const Bar* new_bar() const { return all_bars.empty() ? nullptr : &all_bars.back(); }
  const Bar* previous_bar() const { return new_bar(); }

 protected:
  void _enter_tree() override;
  void _process(double dt) override;

 private:
  bool reveal_one();
  // The next stored day placed as a bar, the scale left as it was.
  bool place_next();
  // The autoscale of the placed candles [from, to) with the bars layer at `bars_x`,
  // written over `into` as the scale before it.
  void autoscale_placed(ChartScaleResult& into, std::size_t from, std::size_t to, double bars_x);
  // The holder's scale and the price range from scale_, when it shows anything.
  void apply_scale();
  void cut_oldest(std::size_t count);
  eng::Task reveal_delayed(int count);
  // Candles with a place on the chart (all_bars may be cut by its owner meanwhile).
  std::size_t placed_count() const;
  double revealed_close() const;

  std::unique_ptr<stock> stock_;
  std::vector<double> bar_x_;      // in the container's units
  std::vector<double> grow_time_;  // seconds each body has grown
  ChartScaleResult scale_;
  std::vector<ScaleCandle> scale_candles_;  // update_bars' input, kept for its storage
  ChartScaleResult spare_scale_;  // a scale tried before it is taken, kept for its storage
  bool entered_ = false;
  bool revealing_ = false;
  int reveal_left_ = 0;  // candles the running reveal has still to show
};

}  // namespace qm
