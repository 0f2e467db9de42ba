// A bar filled from the left in proportion to a Range's value, optionally with the
// percentage written over it.
#pragma once

#include <optional>

#include "engine/ui/range.h"

namespace eng {

class ProgressBar : public Range {
 public:
  explicit ProgressBar(std::string name = "ProgressBar") : Range(std::move(name)) {
    set_mouse_filter(MOUSE_FILTER_PASS);
  }

  // Look
  bool show_percentage = false;
  void set_fill_color(Color color) { fill_color_ = color; }
  Color get_fill_color() const;

  Vec2 get_minimum_size() const override { return {8.0f, 8.0f}; }
  void _draw(Renderer& renderer) override;

 private:
  std::optional<Color> fill_color_;
};

}  // namespace eng
