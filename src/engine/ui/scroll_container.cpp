/*
 * Turns one offset, `scroll_`, into the place of the children and of the bar. set_scroll_vertical
 * clamps and stores the offset and queues a layout; sort_children clamps it again against the
 * current content before it sizes and moves the children. The wheel and ensure_control_visible
 * also call sort_children directly, so the children have moved by the time they return.
 */
#include "engine/ui/scroll_container.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace eng {

ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) {
  set_clip_contents(true);
}

// The children share one top edge and are not stacked, so the tallest counts and not the sum:
// heights of 300 and 500 give 500.
float ScrollContainer::content_height() const {
  float h = 0.0f;
  for (const Control* c : layout_children()) h = std::max(h, c->get_combined_minimum_size().y);
  return h;
}

float ScrollContainer::get_max_scroll() const {
  return std::max(content_height() - get_size().y, 0.0f);
}

void ScrollContainer::set_scroll_vertical(float scroll) {
  // std::clamp would let a NaN through, so it is taken as 0.
  const float next = std::clamp(std::isnan(scroll) ? 0.0f : scroll, 0.0f, get_max_scroll());
  if (next == scroll_) return;
  scroll_ = next;
  queue_layout();
}

Vec2 ScrollContainer::get_minimum_size() const {
  float w = 0.0f;
  for (const Control* c : layout_children()) w = std::max(w, c->get_combined_minimum_size().x);
  return {w, 0.0f};
}

void ScrollContainer::sort_children() {
  set_scroll_vertical(scroll_);  // the content may have shrunk
  const Vec2 size = get_size();
  // The bar takes its width from the content only when there is something to scroll.
  const float width = get_max_scroll() > 0.0f ? std::max(size.x - BAR_WIDTH, 0.0f) : size.x;
  for (Control* c : layout_children()) {
    const Vec2 min = c->get_combined_minimum_size();
    const float h = (c->get_v_size_flags() & SIZE_EXPAND) ? std::max(min.y, size.y) : min.y;
    c->set_position({0.0f, -scroll_});
    c->set_size({width, h});
  }
}

void ScrollContainer::ensure_control_visible(const Control& control) {
  if (!is_ancestor_of(&control)) return;
  const Rect2 view = get_global_rect();
  const Rect2 r = control.get_global_rect();
  // Global rectangles carry the scale while `scroll_` is in local units, hence the divisions
  // below; a scale of 0 has no answer.
  const float scale = get_global_transform().scale.y;
  if (scale == 0.0f) return;
  // A control below the view moves up only until its top meets the view's top, so the start of a
  // tall one stays visible: view 0 to 100, control 20 to 220, min(120, 20) scrolls by 20.
  if (r.top() < view.top())
    set_scroll_vertical(scroll_ - (view.top() - r.top()) / scale);
  else if (r.bottom() > view.bottom())
    set_scroll_vertical(scroll_ +
                        std::min(r.bottom() - view.bottom(), r.top() - view.top()) / scale);
  sort_children();
}

void ScrollContainer::_descendant_focused(Control& focused) {
  if (follow_focus) ensure_control_visible(focused);
}

void ScrollContainer::_gui_input(InputEvent& event) {
  if (event.kind != InputEvent::Kind::MouseWheel || event.delta.y == 0.0f) return;
  const float before = scroll_;
  const float step = std::max(get_size().y / 8.0f, 1.0f) * std::fabs(event.delta.y);
  set_scroll_vertical(scroll_ + (event.delta.y > 0 ? -step : step));  // wheel up: content down
  // At either end nothing moves, and the event stays unhandled.
  if (scroll_ != before) {
    sort_children();
    event.handled = true;
  }
}

void ScrollContainer::_draw(Renderer& renderer) {
  const float max = get_max_scroll();
  if (max <= 0.0f) return;
  const UiTheme& t = get_theme();
  const Vec2 size = get_size();
  // The bar covers the visible share of the content: view 200 and overflow 200 give 200 * 200 /
  // 400 = 100, and a scroll of 50 puts it at 100 * 50 / 200 = 25.
  const float bar = std::max(size.y * size.y / (size.y + max), 12.0f);
  const float y = (size.y - bar) * (scroll_ / max);
  renderer.fill_rect({{size.x - BAR_WIDTH, 0}, {BAR_WIDTH, size.y}}, t.field_color);
  renderer.fill_rect({{size.x - BAR_WIDTH, y}, {BAR_WIDTH, bar}}, t.button_border_color);
}

}  // namespace eng
