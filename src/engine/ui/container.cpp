/*
 * Supplies the steps containers share: choosing which children take part and fitting each one into
 * a cell. Width and height are worked out separately by the same routine.
 */
#include "engine/ui/container.h"

namespace eng {
namespace {

// Size and offset of a child along one axis of its cell.
void fit_axis(int flags, float cell, float min, float& size, float& offset) {
  // Tested as a bit, so SIZE_EXPAND_FILL (3) fills too, while SIZE_EXPAND alone (2) keeps the
  // minimum size at the start.
  if (flags & Control::SIZE_FILL) {
    size = cell;
    offset = 0.0f;
    return;
  }
  size = min;
  // In a cell of 100, a minimum of 40 is offset by 30 when centred and by 60 at the end. A minimum
  // larger than the cell makes these offsets negative.
  if (flags & Control::SIZE_SHRINK_CENTER)
    offset = (cell - min) * 0.5f;
  else if (flags & Control::SIZE_SHRINK_END)
    offset = cell - min;
  else
    offset = 0.0f;
}

}  // namespace

Container::Container(std::string name) : Control(std::move(name)) {
  set_mouse_filter(MOUSE_FILTER_PASS);
  set_places_children(true);
}

void Container::fit_child_in_rect(Control& child, const Rect2& rect) const {
  fit_child_in_rect(child, rect, child.get_combined_minimum_size());
}

void Container::fit_child_in_rect(Control& child, const Rect2& rect, Vec2 min) const {
  Vec2 size, offset;
  fit_axis(child.get_h_size_flags(), rect.size.x, min.x, size.x, offset.x);
  fit_axis(child.get_v_size_flags(), rect.size.y, min.y, size.y, offset.y);
  child.set_position(rect.position + offset);
  child.set_size(size);
}

std::vector<Control*> Container::layout_children() const {
  std::vector<Control*> out;
  // Looks at direct children only, so controls below a plain node are left out.
  const std::size_t n = get_child_count();
  for (std::size_t i = 0; i < n; ++i)
    if (auto* c = child_at(i)->as_control(); c && c->is_visible()) out.push_back(c);
  return out;
}

}  // namespace eng
