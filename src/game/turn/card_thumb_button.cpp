/*
 * Builds a small card button whose picture lies under a grey cover, with a tooltip panel to its
 * left. Mouse and keyboard focus share the same two handlers: entering enlarges the button, lifts
 * the cover and fills the tooltip from the catalogue record of `myindex`, and leaving undoes this.
 * The tooltip's texts are written anew at each entry, so a changed `myindex` shows at the next
 * one.
 */
#include "game/turn/card_thumb_button.h"

#include "engine/ui/color_rect.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scale_tween.h"
#include "engine/ui/texture_rect.h"
#include "engine/io/translation.h"
#include "game/catalogue/card_lines.h"
#include "game/catalogue/item_dic.h"
#include "game/ui/tooltip_text.h"

namespace qm {
namespace {

constexpr eng::Vec2 THUMB_SIZE{72.0f, 96.0f};
constexpr eng::Color GREY_COVER{0.0f, 0.0f, 0.0f, 0.25f};
constexpr float TOOLTIP_GAP = 8.0f;

// Adds a named child at a fixed place that ignores the mouse, so that hovering over it still
// counts for the button.
template <class T>
T* part(eng::Control& owner, const char* name, eng::Rect2 rect) {
  T* p = owner.add_child_new<T>();
  p->set_name(name);
  p->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  p->set_position(rect.position);
  p->set_size(rect.size);
  return p;
}

}  // namespace

cardthumbbutton::cardthumbbutton(std::string name) : eng::Button("", std::move(name)) {
  set_size(THUMB_SIZE);
  set_custom_minimum_size(THUMB_SIZE);
  // Scaling works from the centre, so the card grows evenly on all sides.
  set_pivot_offset(THUMB_SIZE * 0.5f);
  card_thumb = part<eng::TextureRect>(*this, "CardThumb0", {{0, 0}, THUMB_SIZE});
  card_thumb->set_ignore_texture_size(true);
  grey_block = part<eng::ColorRect>(*this, "GreyBlock", {{0, 0}, THUMB_SIZE});
  grey_block->color = GREY_COVER;
  const float w = TOOLTIP_WIDTH;
  // The negative x puts the panel's right edge TOOLTIP_GAP left of the card.
  skill_tooltip = part<eng::Panel>(*this, "SkillTooltip", {{-w - TOOLTIP_GAP, 0}, {w, 200}});
  skill_tooltip->set_z_index(100);
  skill_tooltip->hide();
  tooltip_name = part<eng::RichTextLabel>(*skill_tooltip, "TooltipName", {{10, 10}, {w - 20, 26}});
  tooltip_name->set_font_size(20);
  tooltip_cost = part<eng::RichTextLabel>(*skill_tooltip, "TooltipCost", {{10, 44}, {w - 20, 20}});
  tooltip_cost->set_font_size(16);
  desc_tooltip_frame =
      part<eng::Panel>(*skill_tooltip, "DescTooltipFrame", {{6, TOOLTIP_FIXED - 20}, {w - 12, 40}});
  tooltip_desc = part<eng::RichTextLabel>(*desc_tooltip_frame, "TooltipDesc",
                                          {{8, DESC_FRAME_PAD / 2}, {w - 28, 22}});
  tooltip_desc->set_font_size(16);
  mouse_entered.connect(this, [this] { _on_mouse_entered(); });
  mouse_exited.connect(this, [this] { _on_mouse_exited(); });
  focus_entered.connect(this, [this] { _on_mouse_entered(); });
  focus_exited.connect(this, [this] { _on_mouse_exited(); });
}

void cardthumbbutton::_on_mouse_entered() {
  // Hover and focus can both arrive; only a button at exactly its normal size reacts, so the
  // second does not restart the growth.
  if (get_scale().x != 1.0f || get_scale().y != 1.0f) return;
  if (is_inside_tree())
    eng::tween_scale(*create_tween(), *this, 1.0f, HOVER_SCALE, HOVER_SECONDS);
  else
    set_scale({HOVER_SCALE, HOVER_SCALE});
  set_z_index(1);
  grey_block->hide();
  const ItemDic& dic = ItemDic::instance();
  // Without a card or a catalogue record the button still grows and loses its cover, but no
  // tooltip opens.
  const CardRecord* record = myindex == NO_CARD ? nullptr : dic.find_item(myindex);
  if (!record) return;
  tooltip_name->set_text("[right][b]" + eng::tr(record->name));
  tooltip_cost->set_text(deck_viewer_cost_line(*record));
  set_tooltip_description(*tooltip_desc, dic.effects().setup_desc(myindex, mainscreen, nullptr));
  // The height is read only once the new text is set, then passed outwards: label, frame with its
  // padding, whole panel with TOOLTIP_FIXED added.
  const float content = tooltip_desc->get_content_height();
  tooltip_desc->set_size({tooltip_desc->get_size().x, content});
  desc_tooltip_frame->set_size({desc_tooltip_frame->get_size().x, content + DESC_FRAME_PAD});
  skill_tooltip->set_size({TOOLTIP_WIDTH, desc_tooltip_frame->get_size().y + TOOLTIP_FIXED});
  // Level with the button's top.
  skill_tooltip->set_position({skill_tooltip->get_position().x, 0.0f});
  skill_tooltip->show();
}

void cardthumbbutton::_on_mouse_exited() {
  if (is_inside_tree())
    eng::tween_scale(*create_tween(), *this, HOVER_SCALE, 1.0f, HOVER_SECONDS);
  else
    set_scale({1.0f, 1.0f});
  set_z_index(0);
  skill_tooltip->hide();
  grey_block->show();
}

}  // namespace qm
