/*
 * Lays out the weekly event panel in fixed rectangles, each given as position then size, and keeps
 * a pointer to every control so that it can be filled later. The picture and the press area are
 * children of the slot, so their coordinates start at the slot's corner, while the other controls
 * sit directly on the panel.
 */
#include "game/dayend/event_view.h"

#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/dayend/shop_widgets.h"

namespace qm {

using shop_widgets::area;
using shop_widgets::label;

void EventView::build(eng::Control& panel) {
  title = label(panel, "title", {{20.0f, 16.0f}, {560.0f, 40.0f}}, 30);
  slot = area<eng::Panel>(panel, "event_slot", {{262.0f, 70.0f}, {76.0f, 76.0f}});
  picture = area<eng::TextureRect>(*slot, "picture", {{0.0f, 0.0f}, {76.0f, 76.0f}});
  picture->set_ignore_texture_size(true);
  // The press area covers the same 76 by 76 square, so the picture must let the mouse through to
  // it.
  picture->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  button = shop_widgets::press_area(*slot, "event_button", {{0.0f, 0.0f}, {76.0f, 76.0f}});
  frame_desc = label(panel, "frame_desc", {{40.0f, 160.0f}, {520.0f, 195.0f}}, 18);
  // Shares the rectangle of frame_desc, so text in both at once would overlap.
  unique_desc = label(panel, "unique_desc", {{40.0f, 160.0f}, {520.0f, 195.0f}}, 18);
  confirm_button =
      shop_widgets::captioned_button(panel, "confirm_event_button", eng::tr("CONFIRM"),
                                     {{60.0f, 370.0f}, {220.0f, 66.0f}}, 20, 20.0f, confirm_text);
  reroll_button = shop_widgets::button(panel, "reroll_event_button", eng::tr("REROLL"),
                                       {{320.0f, 370.0f}, {220.0f, 66.0f}}, 22);
  // Lines up with the reroll button, which ends at 370 + 66 = 436, four units above this label.
  reroll_text = label(panel, "reroll_event_text", {{320.0f, 440.0f}, {220.0f, 30.0f}}, 18);

  // The tooltip stands beside the slot, above the descriptions.
  tooltip.build(panel, "event_tooltip", {350.0f, 60.0f}, 240.0f, 20.0f, 60.0f);
}

}  // namespace qm
