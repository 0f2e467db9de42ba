/*
 * Builds the tooltip with starting sizes and later fits it to each description. build stores the
 * two paddings that fill adds back, so it must run first. fill works from the inside out: the
 * text's height sizes the label, then the frame, then the panel.
 */
#include "game/dayend/offer_tooltip.h"

#include "engine/io/translation.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/dayend/shop_widgets.h"
#include "game/ui/tooltip_text.h"

namespace qm {

using shop_widgets::area;
using shop_widgets::label;

void OfferTooltip::build(eng::Control& parent, const char* node_name, eng::Vec2 position,
                         float width, float pad, float fixed) {
  frame_pad = pad;
  fixed_height = fixed;
  // With fixed 60 and pad 20 the frame starts at 52, is 40 high and ends at 92, which leaves
  // BOTTOM, 8, below it in a panel 100 high.
  const float frame_top = fixed - BOTTOM;
  panel = area<eng::Panel>(parent, node_name, {position, {width, fixed + pad + 20.0f}});
  panel->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  panel->set_opaque(true);  // readable over the offers and prices beside it
  panel->set_z_index(100);
  panel->hide();
  name_header = label(*panel, "name_header", {{0.0f, NAME_HEADER_Y}, {width, 20.0f}}, 16,
                      "[center]" + eng::tr("NAME"));
  name = label(*panel, "name", {{10.0f, NAME_Y}, {width - 20.0f, 26.0f}}, 20);
  desc_header = label(*panel, "desc_header", {{0.0f, DESC_HEADER_Y}, {width, 18.0f}}, 16,
                      "[center]" + eng::tr("DESCRIPTION"));
  desc_frame =
      area<eng::Panel>(*panel, "desc_frame", {{6.0f, frame_top}, {width - 12.0f, pad + 20.0f}});
  desc_frame->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  desc = label(*desc_frame, "desc", {{8.0f, pad / 2.0f}, {width - 28.0f, 20.0f}}, 14);
}

void OfferTooltip::fill(const std::string& translated_name, std::string_view description) {
  name->set_text("[b]" + translated_name);
  set_tooltip_description(*desc, description);
  // Read only after the text is set, since the text decides it; the widths stay as built. A height
  // of 70 with pad 20 and fixed 60 gives a frame of 90 and a panel of 150.
  const float height = desc->get_content_height();
  desc->set_size({desc->get_size().x, height});
  desc_frame->set_size({desc_frame->get_size().x, height + frame_pad});
  panel->set_size({panel->get_size().x, desc_frame->get_size().y + fixed_height});
}

}  // namespace qm
