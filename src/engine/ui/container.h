// A control that places its visible child controls itself, on the layout pass after a
// change that moves them (children added, hidden or resized, or moved from outside are
// placed before the next frame or input).
// `fit_child_in_rect` puts a child into a cell honouring its size flags: FILL takes the
// whole cell, otherwise the child keeps its minimum size at the begin, centre or end.
#pragma once

#include <vector>

#include "engine/ui/control.h"

namespace eng {

class Container : public Control {
 public:
  explicit Container(std::string name = "Container");

  // Layout
  virtual void sort_children() {}
  void fit_child_in_rect(Control& child, const Rect2& rect) const;
  // The same, with the child's combined minimum size already asked.
  void fit_child_in_rect(Control& child, const Rect2& rect, Vec2 child_min) const;
  void _layout() override { sort_children(); }

 protected:
  // The direct child controls that take part in the layout: the visible ones.
  std::vector<Control*> layout_children() const;
};

}  // namespace eng
