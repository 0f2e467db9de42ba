#pragma once
// The deck viewer's thumbnail button (`cardthumbbutton`): one card's picture that grows
// under the pointer and shows the card's catalogue tooltip: name, tick cost with the
// arrow of its price mode, and description.

#include "engine/ui/button.h"

namespace eng {
class ColorRect;
class Control;
class Panel;
class RichTextLabel;
class TextureRect;
}  // namespace eng

namespace qm {

class MainScreen;

class cardthumbbutton : public eng::Button {
 public:
  static constexpr float HOVER_SCALE = 1.1f;
  static constexpr double HOVER_SECONDS = 0.1;
  static constexpr float TOOLTIP_WIDTH = 300.0f;
  static constexpr float DESC_FRAME_PAD = 15.0f;   // the frame over the description
  static constexpr float TOOLTIP_FIXED = 105.0f;   // the tooltip over the frame
  static constexpr int NO_CARD = -1;

  explicit cardthumbbutton(std::string name = "CardThumbButton0");

  MainScreen* mainscreen = nullptr;
  int myindex = NO_CARD;

  void _on_mouse_entered();
  void _on_mouse_exited();

  eng::TextureRect* card_thumb = nullptr;  // the card's picture
  eng::Panel* skill_tooltip = nullptr;
  eng::RichTextLabel* tooltip_name = nullptr;
  eng::RichTextLabel* tooltip_cost = nullptr;
  eng::RichTextLabel* tooltip_desc = nullptr;
  eng::Control* desc_tooltip_frame = nullptr;
  eng::ColorRect* grey_block = nullptr;
};

}  // namespace qm
