#pragma once
// DrawLine is the chart's tool panel under the chart: a pen for straight trend lines
// drawn with the mouse, a button that clears the drawn lines, zoom in and out (also the
// mouse wheel over the chart), and the toggle of the day separators. The run screen
// shows it only with the settings' advanced chart options on, and keeps the toggle's
// state in the settings file.
//
// Every tool acts on the selected stock's chart and does nothing without one. The pen:
// DRAW turns it on; a click over the chart starts a line at the pointer, which follows
// the pointer until the next click over the chart ends it (the pen stays on for the
// next line). A click off the chart drops a half-drawn line, or else puts the pen away.
// The lines hang from the chart's candle container, so they move with the candles.

#include <cstdint>
#include <functional>
#include <tuple>

#include "engine/core/owner_watch.h"
#include "engine/ui/control.h"
#include "game/core/seam_list.h"
#include "game/market/stock_chart.h"

namespace eng {
class Button;
}

namespace qm {

class DrawLine : public eng::Control {
 public:
  // The zoom steps, and the zoom in stops once past this.
  static constexpr double ZOOM_IN_STEP = 1.1;
  static constexpr double ZOOM_OUT_STEP = 0.9;
  static constexpr double ZOOM_IN_LIMIT = 2.0;

  struct Seams {
    // The selected stock's chart after the fallback of a lost selection; none: nothing.
    std::function<StockChart*()> selected_chart;
    // Whether a point of the screen is over the chart box; none: never.
    std::function<bool(eng::Vec2 at)> mouse_in_chart;
    // The smallest zoom the zoom out steps from (0: no limit); none: 0.3.
    std::function<double()> zoomout_limit;
    // The readouts' refresh after a zoom; none.
    std::function<void()> update_ui;
    // The separator toggle changed: every chart's new separators follow it; none.
    std::function<void(bool shown)> separators_toggled;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"selected_chart", &Seams::selected_chart},
                                       NamedSeam{"mouse_in_chart", &Seams::mouse_in_chart},
                                       NamedSeam{"zoomout_limit", &Seams::zoomout_limit},
                                       NamedSeam{"update_ui", &Seams::update_ui},
                                       NamedSeam{"separators_toggled", &Seams::separators_toggled}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  DrawLine();

  // The panel's buttons
  void _on_draw_button_pressed();
  void _on_clear_button_pressed();
  void _on_zoomin_button_pressed();
  void _on_zoomout_button_pressed();
  void _on_toggle_day_seperator_toggled(bool button_pressed);

  // Separators and lines of the selected stock
  void new_day_line();
  void clear_lines();

  // The line being drawn, or none (it may have been cleared meanwhile).
  const LinkedLine* new_line() const;

  Seams seams;
  bool drawmode = false;
  bool is_drawing = false;
  // Every trend line is a copy of it.
  LinkedLine draw_line;

  eng::Button* draw_button = nullptr;
  eng::Button* clear_button = nullptr;
  eng::Button* zoomin_button = nullptr;
  eng::Button* zoomout_button = nullptr;
  eng::Button* toggle_day_seperator = nullptr;

 protected:
  void _input(eng::InputEvent& event) override;

 private:
  StockChart* chart() const;
  bool over_chart(eng::Vec2 at) const;
  LinkedLine* drawn_line();
  void click(eng::Vec2 at);
  void follow(eng::Vec2 at);
  void drop_drawn_line();

  // The chart the line being drawn hangs from, and its id there.
  StockChart* line_chart_ = nullptr;
  eng::OwnerWatch line_chart_life_;
  std::uint64_t line_id_ = 0;
  // The pointer's last place, from the mouse events.
  eng::Vec2 mouse_at_;
};

}  // namespace qm
