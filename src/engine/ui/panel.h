// A box drawn with a StyleBox (fill, border, rounded corners); by default the theme's
// panel look. Takes the pointer, so what lies behind it is not clicked through it.
#pragma once

#include <optional>

#include "engine/ui/control.h"
#include "engine/ui/style_box.h"

namespace eng {

class Panel : public Control {
 public:
  explicit Panel(std::string name = "Panel") : Control(std::move(name)) {}

  // Look
  StyleBox get_style() const;
  void set_style(const StyleBox& style) { style_ = style; }
  void clear_style() { style_.reset(); }
  // The fill at full strength, whatever the style's: nothing behind shows through (a
  // tooltip over pictures).
  void set_opaque(bool opaque) { opaque_ = opaque; }

  void _draw(Renderer& renderer) override { get_style().draw(renderer, {{}, get_size()}); }

 private:
  std::optional<StyleBox> style_;
  bool opaque_ = false;
};

}  // namespace eng
