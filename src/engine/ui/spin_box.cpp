/*
 * Keeps a number and its text in step in both directions. Submitting the field or leaving it runs
 * apply, which parses the text and sets the value, while the arrows, the wheel and the two actions
 * go through step_by. _value_changed and _layout write value_text back into the field. `prefix`,
 * `suffix` and `editable` are plain fields without setters, so a change to them reaches the field
 * through _layout.
 */
#include "engine/ui/spin_box.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/render/renderer.h"
#include "engine/ui/line_edit.h"

namespace eng {
namespace {

// Decimals the step needs: 1 -> 0, 0.1 -> 1, 0.25 -> 2 (at most 6).
int decimals_of(double step) {
  // Raises d until step * 10^d is whole to within 1e-9: 0.25 gives 0.25, 2.5, then 25, so 2. A
  // step of 0 or less gives 0.
  int d = 0;
  while (d < 6 && step > 0.0 &&
         std::fabs(step * std::pow(10.0, d) - std::round(step * std::pow(10.0, d))) > 1e-9)
    ++d;
  return d;
}

// Each part is removed only where it is present, so with the prefix "x" both "x5" and "5" come out
// as "5". The size check keeps the start position of the suffix comparison from wrapping below
// zero.
std::string strip(std::string s, const std::string& prefix, const std::string& suffix) {
  if (!prefix.empty() && s.rfind(prefix, 0) == 0) s.erase(0, prefix.size());
  if (!suffix.empty() && s.size() >= suffix.size() &&
      s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0)
    s.resize(s.size() - suffix.size());
  return s;
}

}  // namespace

SpinBox::SpinBox(std::string name) : Range(std::move(name)) {
  set_places_children(true);
  // Its placing also keeps the field's text and editability in step with the value.
  set_layout_every_pass(true);
  line_edit_ = add_child_new<LineEdit>("", "LineEdit");
  line_edit_->set_mouse_filter(MOUSE_FILTER_PASS);
  line_edit_->text_submitted.connect(this, [this](const std::string&) { apply(); });
  line_edit_->focus_exited.connect(this, [this] { apply(); });
  line_edit_->gui_input.connect(this, [this](InputEvent& e) {
    // Only presses of the two step actions are marked handled; other events leave this handler as
    // they came.
    if (e.kind != InputEvent::Kind::Action || !e.pressed) return;
    if (e.action == "ui_up")
      step_by(1);
    else if (e.action == "ui_down")
      step_by(-1);
    else
      return;
    e.handled = true;
  });
  line_edit_->set_text(value_text());
}

std::string SpinBox::value_text() const {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals_of(get_step()), get_value());
  return prefix + buffer + suffix;
}

void SpinBox::apply() {
  const std::string typed = strip(line_edit_->get_text(), prefix, suffix);
  char* end = nullptr;
  const double v = std::strtod(typed.c_str(), &end);
  // `end` reaches the terminator only if the whole text was read, so "12abc" is refused; the other
  // two tests refuse empty text, "inf" and "nan".
  const bool number = end != typed.c_str() && *end == '\0' && std::isfinite(v);
  if (number && editable) set_value(v);
  line_edit_->set_text(value_text());  // also puts back what was not a number
}

// Unlike _layout, this replaces the text even while the field has the focus.
void SpinBox::_value_changed(double) {
  line_edit_->set_text(value_text());
}

void SpinBox::step_by(int direction) {
  if (!editable) return;
  // A Range without a step still moves, by 1.
  const double step = get_step() > 0.0 ? get_step() : 1.0;
  set_value(get_value() + step * direction);
}

Vec2 SpinBox::get_minimum_size() const {
  const Vec2 field = line_edit_->get_combined_minimum_size();
  return {field.x + ARROWS_WIDTH, field.y};
}

void SpinBox::_layout() {
  const Vec2 size = get_size();
  line_edit_->set_position({});
  line_edit_->set_size({size.x - ARROWS_WIDTH, size.y});
  line_edit_->editable = editable;
  // Keep the text in step with the value unless the player is typing.
  if (!line_edit_->has_focus() && line_edit_->get_text() != value_text())
    line_edit_->set_text(value_text());
}

void SpinBox::_gui_input(InputEvent& event) {
  if (event.kind == InputEvent::Kind::MouseButton && event.pressed &&
      event.button_index == MOUSE_BUTTON_LEFT) {
    const Vec2 size = get_size();
    if (event.position.x >= size.x - ARROWS_WIDTH) {
      // The upper half steps up and the lower half down: at a height of 20, y = 9 adds a step and
      // y = 10 takes one away.
      step_by(event.position.y < size.y * 0.5f ? 1 : -1);
      event.handled = true;
    }
  } else if (event.kind == InputEvent::Kind::MouseWheel && event.delta.y != 0.0f) {
    step_by(event.delta.y > 0 ? 1 : -1);
    event.handled = true;
  }
}

void SpinBox::_draw(Renderer& renderer) {
  const UiTheme& t = get_theme();
  const Vec2 size = get_size();
  const Rect2 arrows{{size.x - ARROWS_WIDTH, 0}, {ARROWS_WIDTH, size.y}};
  renderer.fill_rect(arrows, t.button_color);
  renderer.draw_outline(arrows, t.button_border_color, 1.0f);
  const Color c = editable ? t.font_color : t.font_disabled_color;
  // `q` puts the arrow heads at a quarter and three quarters of the height, the middles of the
  // halves that _gui_input tests. At a height of 24 the upper one runs between y = 8 and 4, the
  // lower between 16 and 20.
  const float cx = arrows.center().x, q = size.y * 0.25f;
  renderer.draw_line({cx - 4, q + 2}, {cx, q - 2}, c, 2.0f);
  renderer.draw_line({cx, q - 2}, {cx + 4, q + 2}, c, 2.0f);
  renderer.draw_line({cx - 4, size.y - q - 2}, {cx, size.y - q + 2}, c, 2.0f);
  renderer.draw_line({cx, size.y - q + 2}, {cx + 4, size.y - q - 2}, c, 2.0f);
}

}  // namespace eng
