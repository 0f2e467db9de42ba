#pragma once
// The drawn part of the weekly event screen: the event's slot (its picture, a press
// area that takes the focus and shows the event's tooltip, and the tooltip itself), the
// screen's title and descriptions, CONFIRM, and the paid reroll with its price. It only
// builds and holds the controls; the shop fills them from its state.

#include "game/dayend/offer_tooltip.h"

namespace eng {
class Button;
class Control;
class Panel;
class RichTextLabel;
class TextureRect;
}  // namespace eng

namespace qm {

struct EventView {
  // Building: every control into the shop's `weekly_event` panel.
  void build(eng::Control& panel);

  eng::RichTextLabel* title = nullptr;
  eng::Control* slot = nullptr;
  eng::TextureRect* picture = nullptr;
  eng::Button* button = nullptr;
  OfferTooltip tooltip;
  eng::RichTextLabel* frame_desc = nullptr;
  eng::RichTextLabel* unique_desc = nullptr;
  eng::Button* confirm_button = nullptr;
  eng::RichTextLabel* confirm_text = nullptr;
  eng::Button* reroll_button = nullptr;
  eng::RichTextLabel* reroll_text = nullptr;
};

}  // namespace qm
