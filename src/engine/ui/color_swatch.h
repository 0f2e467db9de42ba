// One colour to pick: a button drawn as a square of its colour, outlined while hovered
// or focused.
#pragma once

#include "engine/ui/base_button.h"

namespace eng {

class ColorSwatch : public BaseButton {
 public:
  static constexpr float SIZE = 24.0f;

  explicit ColorSwatch(Color color = {}, std::string name = "ColorSwatch")
      : BaseButton(std::move(name)), color(color) {}

  Color color;

  Vec2 get_minimum_size() const override { return {SIZE, SIZE}; }
  void _draw(Renderer& renderer) override;
};

}  // namespace eng
