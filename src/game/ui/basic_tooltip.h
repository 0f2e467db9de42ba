#pragma once
// The tooltip box the run screen, the card buttons and the shop make on demand for
// warnings and help texts (`basic_tooltip`): an outer frame around a description frame
// with the text, and an arrow under the box pointing at what it explains. The caller
// makes it, sets `mainscreen`, adds it under a holder (usually the control it explains)
// and calls one of the three placements with the text and a point in the holder,
// normally the control's top centre; the box then stands 35 above the point, slid in from
// a screen edge it would pass. The caller frees it when the pointer leaves or the
// warning is answered.

#include <string>
#include <string_view>

#include "engine/ui/control.h"

namespace eng {
class Panel;
class RichTextLabel;
}  // namespace eng

namespace qm {

class MainScreen;

class basic_tooltip : public eng::Control {
 public:
  static constexpr float TEXT_WIDTH = 360.0f;
  static constexpr float DESC_PAD = 10.0f;   // the description frame around the text
  static constexpr float OUTER_PAD = 22.0f;  // the outer frame around the text
  static constexpr float GAP = 35.0f;        // between the box's bottom edge and the point
  static constexpr float CORNER_INSET = 20.0f;
  static constexpr float BIG_SCALE = 1.2f;

  basic_tooltip();

  // Whose settings and texts it follows (larger tooltips); may stay null.
  MainScreen* mainscreen = nullptr;

  // Placements: above the point with the arrow under the middle; shifted left with the
  // arrow at the lower right corner; shifted right with the arrow at the lower left.
  void setup_tooltip(std::string_view desc, eng::Vec2 newposition);
  void setup_tooltip_top_left(std::string_view desc, eng::Vec2 newposition);
  void setup_tooltip_top_right(std::string_view desc, eng::Vec2 newposition);

  // Parts
  eng::Panel* outer_frame = nullptr;
  eng::Panel* desc_frame = nullptr;
  eng::RichTextLabel* desc_label = nullptr;
  eng::Control* arrow = nullptr;             // under the middle, shown by default
  eng::Control* arrow_bottom_left = nullptr;  // hidden by default
  eng::Control* arrow_bottom_right = nullptr;

 private:
  enum class Corner { Middle, Left, Right };
  void place(std::string_view desc, eng::Vec2 newposition, Corner shift);
  void keep_on_screen();
};

}  // namespace qm
