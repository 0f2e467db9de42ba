// A horizontal slider over a Range: click or drag along it to pick the value, turn the
// wheel or press ui_left / ui_right while focused to step it. A drag (from the press to
// the release) is bracketed by `drag_started` and `drag_ended(value_changed)`.
#pragma once

#include "engine/ui/range.h"

namespace eng {

class HSlider : public Range {
 public:
  static constexpr float GRABBER_WIDTH = 12.0f;

  explicit HSlider(std::string name = "HSlider");

  // Behaviour
  bool editable = true;
  bool scrollable = true;  // the wheel steps the value

  // Signals
  Signal<> drag_started;
  Signal<bool> drag_ended;  // whether the value changed during the drag

  Vec2 get_minimum_size() const override { return {GRABBER_WIDTH * 2, 16.0f}; }
  void _draw(Renderer& renderer) override;

 protected:
  void _gui_input(InputEvent& event) override;
  void _capture_lost() override { end_drag(); }

 private:
  void set_from_x(float x);
  double nudge() const;
  void end_drag();

  bool dragging_ = false;
  double drag_start_value_ = 0.0;
};

}  // namespace eng
