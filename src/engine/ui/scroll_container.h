// A clipped view over taller content: its child controls are as wide as the view (less
// the bar when there is something to scroll) at their minimum height (the view's height
// when they expand), moved up by `scroll_vertical`. The wheel scrolls by an eighth of the
// view; with `follow_focus` a focused control inside is scrolled into view. A thin bar
// at the right shows where the view is.
#pragma once

#include "engine/ui/container.h"

namespace eng {

class ScrollContainer : public Container {
 public:
  static constexpr float BAR_WIDTH = 6.0f;

  explicit ScrollContainer(std::string name = "ScrollContainer");

  // Scrolling
  float get_scroll_vertical() const { return scroll_; }
  void set_scroll_vertical(float scroll);  // kept between 0 and the content's overflow
  float get_max_scroll() const;
  void ensure_control_visible(const Control& control);
  bool follow_focus = false;

  Vec2 get_minimum_size() const override;
  void sort_children() override;
  void _draw(Renderer& renderer) override;

 protected:
  void _gui_input(InputEvent& event) override;
  void _descendant_focused(Control& focused) override;

 private:
  float content_height() const;

  float scroll_ = 0.0f;
};

}  // namespace eng
