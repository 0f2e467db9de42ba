/*
 * Turns pointer, wheel and action events into Range values, and draws the track and grabber from
 * the current value. Pointer positions pass through set_from_x as a ratio, while wheel and action
 * steps add or subtract nudge(); both end in Range's set_value, which validates them. dragging_
 * ties press, motion and release together, and end_drag closes a drag for both the release and a
 * lost capture.
 */
#include "engine/ui/h_slider.h"

#include <cmath>

#include "engine/render/renderer.h"

namespace eng {

HSlider::HSlider(std::string name) : Range(std::move(name)) {
  set_focus_mode(FOCUS_ALL);
}

void HSlider::set_from_x(float x) {
  // The grabber's centre stays half a grabber away from each end: at width 112 the area is 100, so
  // x 56 gives (56 - 6) / 100 = 0.5. A box no wider than the grabber gives ratio 0 instead of
  // dividing by zero.
  const float area = get_size().x - GRABBER_WIDTH;
  set_as_ratio(area > 0.0f ? (x - GRABBER_WIDTH * 0.5f) / area : 0.0);
}

// One keyboard or wheel step: the step, or a sixteenth of the range without one.
double HSlider::nudge() const {
  return get_step() > 0.0 ? get_step() : (get_max() - get_min()) / 16.0;
}

void HSlider::end_drag() {
  // A release without a drag, or a second call for the same drag, emits nothing.
  if (!dragging_) return;
  dragging_ = false;
  drag_ended.emit(get_value() != drag_start_value_);
}

void HSlider::_gui_input(InputEvent& event) {
  if (!editable) return;
  switch (event.kind) {
    case InputEvent::Kind::MouseButton:
      if (event.button_index != MOUSE_BUTTON_LEFT) return;
      if (event.pressed) {
        dragging_ = true;
        // Taken before the value jumps to the pointer, so a plain click that moves the value also
        // counts as a change.
        drag_start_value_ = get_value();
        drag_started.emit();
        set_from_x(event.position.x);
      } else {
        end_drag();
      }
      event.handled = true;
      return;
    case InputEvent::Kind::MouseMotion:
      if (dragging_) {
        set_from_x(event.position.x);
        event.handled = true;
      }
      return;
    case InputEvent::Kind::MouseWheel:
      if (!scrollable || event.delta.y == 0.0f) return;
      set_value(get_value() + (event.delta.y > 0 ? nudge() : -nudge()));
      event.handled = true;
      return;
    case InputEvent::Kind::Action:
      if (!event.pressed) return;
      if (event.action == "ui_left")
        set_value(get_value() - nudge());
      else if (event.action == "ui_right")
        set_value(get_value() + nudge());
      else
        return;
      event.handled = true;
      return;
    default:
      return;
  }
}

void HSlider::_draw(Renderer& renderer) {
  const UiTheme& t = get_theme();
  const Vec2 size = get_size();
  const float mid = std::round(size.y * 0.5f);
  const float area = size.x - GRABBER_WIDTH;
  // The inverse of set_from_x: ratio 0.5 at width 112 puts the centre at 6 + 50 = 56.
  const float x = GRABBER_WIDTH * 0.5f + area * static_cast<float>(get_as_ratio());
  renderer.fill_rect({{0, mid - 2}, {size.x, 4}}, t.field_color);
  renderer.fill_rect({{0, mid - 2}, {x, 4}}, editable ? t.accent_color : t.font_disabled_color);
  const Rect2 grabber{{x - GRABBER_WIDTH * 0.5f, 0}, {GRABBER_WIDTH, size.y}};
  renderer.fill_rect(grabber, is_hovered() || dragging_ ? t.font_hover_color : t.font_color);
  if (has_focus()) renderer.draw_outline({{}, size}, t.focus_color, t.border_width);
}

}  // namespace eng
