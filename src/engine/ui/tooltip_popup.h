// The pop-up that shows a control's tooltip text: a panel around a rich-text label,
// placed just below and right of the pointer, or on the other side of the pointer where
// it would leave the screen, and never outside the screen. Drawn above everything and
// transparent to the pointer.
#pragma once

#include <string>

#include "engine/ui/control.h"
#include "engine/ui/style_box.h"

namespace eng {

class RichTextLabel;

class TooltipPopup : public Control {
 public:
  static constexpr float MAX_TEXT_WIDTH = 560.0f;
  static constexpr Vec2 PADDING{8.0f, 6.0f};

  explicit TooltipPopup(std::string name = "TooltipPopup");

  // Showing
  void popup_text(const std::string& text, Vec2 pointer, Vec2 screen, Vec2 offset);
  const std::string& get_text() const;
  RichTextLabel* get_label() const { return label_; }

  // Where a box of `size` goes for a pointer at `pointer` on a screen of `screen`.
  static Vec2 place(Vec2 pointer, Vec2 size, Vec2 screen, Vec2 offset);

  void _draw(Renderer& renderer) override;

 private:
  RichTextLabel* label_ = nullptr;
};

}  // namespace eng
