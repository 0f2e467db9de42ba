// How a panel-like control fills its rectangle: a fill colour, a border drawn inside the
// rectangle and optionally rounded corners.
#pragma once

#include "engine/core/math.h"

namespace eng {

class Renderer;

struct StyleBox {
  Color bg_color{0.0f, 0.0f, 0.0f, 0.0f};
  Color border_color{0.0f, 0.0f, 0.0f, 0.0f};
  float border_width = 0.0f;
  float corner_radius = 0.0f;
  bool draw_center = true;

  // Drawing into `rect`, in the current transform.
  void draw(Renderer& renderer, const Rect2& rect) const;
  bool operator==(const StyleBox&) const = default;
};

}  // namespace eng
