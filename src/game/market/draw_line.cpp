#include "game/market/draw_line.h"

#include "engine/core/input_event.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"

namespace qm {

namespace {

constexpr double DEFAULT_ZOOMOUT_LIMIT = 0.3;
constexpr float BUTTON_H = 34.0f;

eng::Button* tool_button(DrawLine& panel, const char* name, const char* text, float x, float w) {
  auto* b = panel.add_child_new<eng::Button>(eng::tr(text), name);
  b->set_position({x, 0.0f});
  b->set_size({w, BUTTON_H});
  b->set_font_size(16);
  return b;
}

}  // namespace

DrawLine::DrawLine() : eng::Control("DrawLine") {
  set_size({520.0f, BUTTON_H});
  set_mouse_filter(MOUSE_FILTER_IGNORE);
  draw_button = tool_button(*this, "DrawButton", "DRAW", 0.0f, 80.0f);
  clear_button = tool_button(*this, "ClearButton", "CLEAR", 84.0f, 80.0f);
  zoomin_button = tool_button(*this, "ZoominButton", "ZOOM +", 176.0f, 80.0f);
  zoomout_button = tool_button(*this, "ZoomoutButton", "ZOOM -", 260.0f, 80.0f);
  toggle_day_seperator = tool_button(*this, "ToggleDaySeperator", "DAY LINES", 352.0f, 120.0f);
  toggle_day_seperator->set_toggle_mode(true);
  toggle_day_seperator->set_pressed_no_signal(true);

  draw_button->pressed.connect(this, [this] { _on_draw_button_pressed(); });
  clear_button->pressed.connect(this, [this] { _on_clear_button_pressed(); });
  zoomin_button->pressed.connect(this, [this] { _on_zoomin_button_pressed(); });
  zoomout_button->pressed.connect(this, [this] { _on_zoomout_button_pressed(); });
  toggle_day_seperator->toggled.connect(
      this, [this](bool on) { _on_toggle_day_seperator_toggled(on); });
  set_process_input(true);
}

StockChart* DrawLine::chart() const {
  return seams.selected_chart ? seams.selected_chart() : nullptr;
}

bool DrawLine::over_chart(eng::Vec2 at) const {
  return seams.mouse_in_chart && seams.mouse_in_chart(at);
}

// ---- Buttons ----

void DrawLine::_on_draw_button_pressed() {
  if (chart()) drawmode = true;
}

void DrawLine::_on_clear_button_pressed() {
  clear_lines();
}

void DrawLine::_on_zoomin_button_pressed() {
  StockChart* c = chart();
  // The limit is tested before the step, so the zoom may end one step past it.
  if (!c || c->bars_holder.scale_x > ZOOM_IN_LIMIT) return;
  c->change_bar_zoom(ZOOM_IN_STEP);
  c->update_bars();
  if (seams.update_ui) seams.update_ui();
}

void DrawLine::_on_zoomout_button_pressed() {
  StockChart* c = chart();
  const double limit = seams.zoomout_limit ? seams.zoomout_limit() : DEFAULT_ZOOMOUT_LIMIT;
  if (!c || c->bars_holder.scale_x < limit) return;
  c->change_bar_zoom(ZOOM_OUT_STEP);
  c->update_bars();
  if (seams.update_ui) seams.update_ui();
}

void DrawLine::_on_toggle_day_seperator_toggled(bool button_pressed) {
  if (seams.separators_toggled) seams.separators_toggled(button_pressed);
  StockChart* c = chart();
  if (!c) return;
  // Trend lines are shown and hidden with the separators.
  if (button_pressed)
    c->bars.visble_lines();
  else
    c->bars.invisble_lines();
}

// ---- Lines ----

void DrawLine::new_day_line() {
  if (StockChart* c = chart()) c->new_day_line();
}

void DrawLine::clear_lines() {
  // Separator days stay listed; only the lines go.
  if (StockChart* c = chart()) c->bars.delete_all_lines();
}

LinkedLine* DrawLine::drawn_line() {
  if (!line_chart_ || !line_chart_life_.watches(line_chart_)) return nullptr;
  return line_chart_->bars.find_line(line_id_);
}

const LinkedLine* DrawLine::new_line() const {
  return const_cast<DrawLine*>(this)->drawn_line();
}

void DrawLine::drop_drawn_line() {
  if (drawn_line()) line_chart_->bars.remove_line(line_id_);
  line_chart_ = nullptr;
  line_chart_life_ = {};
  line_id_ = 0;
  is_drawing = false;
}

// ---- The pointer ----

void DrawLine::_input(eng::InputEvent& event) {
  using Kind = eng::InputEvent::Kind;
  if (event.kind == Kind::MouseMotion || event.kind == Kind::MouseButton ||
      event.kind == Kind::MouseWheel)
    mouse_at_ = event.position;
  // A line cleared, or its chart gone, while it was drawn ends the pen.
  if (is_drawing && !drawn_line()) {
    drop_drawn_line();
    drawmode = false;
  }
  // The tools are the panel's: hidden, it puts the pen away and zooms nothing.
  if (!is_visible_in_tree()) {
    if (is_drawing) drop_drawn_line();
    drawmode = false;
    return;
  }
  // The left button and the wheel themselves, not their actions: a quick click or a
  // wheel notch may reach the tree as a released action only.
  if (event.kind == Kind::MouseMotion) {
    if (is_drawing) follow(mouse_at_);
  } else if (event.kind == Kind::MouseButton && event.pressed &&
             event.button_index == MOUSE_BUTTON_LEFT) {
    if (drawmode) click(mouse_at_);
  } else if (event.kind == Kind::MouseWheel && event.delta.y != 0.0f) {
    if (!over_chart(mouse_at_)) return;
    if (event.delta.y > 0.0f)
      _on_zoomin_button_pressed();
    else
      _on_zoomout_button_pressed();
  }
}

void DrawLine::follow(eng::Vec2 at) {
  LinkedLine* line = drawn_line();
  if (!line) return;
  if (const auto p = line_chart_->chart_point(at)) {
    line->x2 = p->x;
    line->y2 = p->y;
  }
}

void DrawLine::click(eng::Vec2 at) {
  if (!over_chart(at)) {
    // Off the chart: a half-drawn line goes and the pen stays; else the pen goes.
    if (is_drawing)
      drop_drawn_line();
    else
      drawmode = false;
    return;
  }
  if (is_drawing) {
    follow(at);
    is_drawing = false;
    return;
  }
  StockChart* c = chart();
  if (!c) return;
  const auto p = c->chart_point(at);
  if (!p) return;
  LinkedLine line = draw_line;
  line.x1 = line.x2 = p->x;
  line.y1 = line.y2 = p->y;
  line.spans_chart = false;
  line.visible = true;
  // Drawn at this zoom, the line keeps this width on screen through later zooms.
  line.scale = 1.0 / c->bars_holder.scale_x;
  line_id_ = c->bars.add_line(line);
  line_chart_ = c;
  line_chart_life_ = eng::OwnerWatch(c);
  is_drawing = true;
}

}  // namespace qm
