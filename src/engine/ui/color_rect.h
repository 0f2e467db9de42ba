// A rectangle of one colour.
#pragma once

#include "engine/render/renderer.h"
#include "engine/ui/control.h"

namespace eng {

// Fills its whole rectangle with a colour read at each draw, so assigning the field needs no
// layout mark.
class ColorRect : public Control {
 public:
  explicit ColorRect(Color color = {}, std::string name = "ColorRect")
      : Control(std::move(name)), color(color) {}

  Color color;

  void _draw(Renderer& renderer) override { renderer.fill_rect({{}, get_size()}, color); }
};

}  // namespace eng
