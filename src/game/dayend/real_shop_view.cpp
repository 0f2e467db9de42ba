/*
 * Builds the real shop's controls and the perk choice panel at fixed positions, and keeps pointers
 * to them for the shop code to fill. Pictures and glows ignore the mouse, so input goes to the
 * press areas that share their frames. Glows start hidden and are shown as state changes. Pill
 * tooltips are made with their slots, but a perk's tooltip is made when `perk_tooltip` is first
 * asked for it, so `build` has to come first.
 */
#include "game/dayend/real_shop_view.h"

#include <string>

#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/dayend/shop_widgets.h"

namespace qm {
namespace {

using shop_widgets::area;
using shop_widgets::button;
using shop_widgets::label;
using shop_widgets::press_area;

constexpr eng::Color HIGHLIGHT = eng::Color::rgb8(255, 214, 102, 110);

// Ignoring the texture's size keeps the picture in `rect`, so pictures can be swapped at run time,
// as the cursed pack does, without moving anything.
eng::TextureRect* picture(eng::Control& parent, eng::Rect2 rect) {
  auto* p = area<eng::TextureRect>(parent, "picture", rect);
  p->set_ignore_texture_size(true);
  p->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return p;
}

// One kind of coloured rectangle serves as purchase highlight, curse mark, cursed pack effect and
// confirm shine. It starts hidden, and for the pills and the pack the highlight's visibility also
// records that a confirmation is waiting.
eng::ColorRect* glow(eng::Control& parent, const char* name, eng::Rect2 rect, eng::Color color) {
  auto* g = parent.add_child_new<eng::ColorRect>(color, name);
  g->set_position(rect.position);
  g->set_size(rect.size);
  g->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  g->hide();
  return g;
}

// `n` counts from 1 and is used for the node name; `x` is the slot's left edge in the shop. The
// parts are placed relative to the frame.
void build_pill(eng::Control& shop, RealShopView::PillSlot& slot, int n, float x) {
  const std::string name = "pill_" + std::to_string(n);
  slot.frame = area<eng::Panel>(shop, name.c_str(), {{x, 60.0f}, {180.0f, 230.0f}});
  slot.highlight = glow(*slot.frame, "highlight", {{-4.0f, -4.0f}, {188.0f, 238.0f}}, HIGHLIGHT);
  slot.picture = picture(*slot.frame, {{42.0f, 24.0f}, {96.0f, 96.0f}});
  // The press area ends at y 180, above the price line that starts at 186, so a press on the price
  // does not count as one on the pill.
  slot.button = press_area(*slot.frame, "pill_button", {{0.0f, 0.0f}, {180.0f, 180.0f}});
  slot.price = label(*slot.frame, "price", {{0.0f, 186.0f}, {180.0f, 30.0f}}, 16);
  // The holder has no size and serves as an anchor at x 90, the middle of the 180 wide frame.
  // Prompts are added to it as children and removed from it again.
  slot.prompt_holder = area<eng::Control>(*slot.frame, "prompt_holder", {{90.0f, 0.0f}, {0.0f, 0.0f}});
  slot.prompt_holder->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  // The pill's name and effect, under the slot while it is hovered or first pressed.
  slot.tooltip.build(*slot.frame, "tooltip", {-10.0f, 236.0f}, 200.0f, 18.0f, 58.0f);
}

// The tooltip is left unbuilt here, so code that needs it should go through `perk_tooltip` and not
// read the field directly.
void build_perk(eng::Control& panel, RealShopView::PerkSlot& slot, int n, float x) {
  const std::string name = "slot_p_" + std::to_string(n);
  slot.frame = area<eng::Panel>(panel, name.c_str(), {{x, 60.0f}, {300.0f, 340.0f}});
  slot.curse = glow(*slot.frame, "curse", {{-4.0f, -4.0f}, {308.0f, 348.0f}},
                    eng::Color::rgb8(134, 133, 235, 90));
  slot.picture = picture(*slot.frame, {{86.0f, 20.0f}, {128.0f, 128.0f}});
  slot.button = press_area(*slot.frame, "button", {{0.0f, 0.0f}, {300.0f, 340.0f}});
  slot.stack = label(*slot.frame, "stack", {{180.0f, 8.0f}, {110.0f, 30.0f}}, 22);
  // Hidden until the shop has a count to show.
  slot.stack->hide();
  slot.name = label(*slot.frame, "name", {{10.0f, 158.0f}, {280.0f, 30.0f}}, 20);
  slot.desc = label(*slot.frame, "desc", {{14.0f, 194.0f}, {272.0f, 140.0f}}, 14);
}

}  // namespace

// Adds children to both parents without removing earlier ones, so it is meant for panels that do
// not hold these controls yet.
void RealShopView::build(eng::Control& real_shop, eng::Control& passives) {
  // Headings start large and shrink to their boxes: the line is tall enough for the start size.
  pills_title = label(real_shop, "pills_title", {{20.0f, 0.0f}, {380.0f, 58.0f}}, 48,
                      "[center]" + eng::tr("PILLS"));
  build_pill(real_shop, pills[0], 1, 20.0f);
  build_pill(real_shop, pills[1], 2, 220.0f);

  pack_frame = area<eng::Panel>(real_shop, "perk_buy", {{440.0f, 60.0f}, {280.0f, 300.0f}});
  pack_highlight = glow(*pack_frame, "highlight", {{-4.0f, -4.0f}, {288.0f, 308.0f}}, HIGHLIGHT);
  // Covers the whole pack frame and follows the cursed flag: `set_perk_cursed` shows it for a
  // cursed pack and hides it for a normal one.
  pack_particles = glow(*pack_frame, "particles", {{0.0f, 0.0f}, {280.0f, 300.0f}},
                        eng::Color::rgb8(134, 133, 235, 70));
  pack_picture = picture(*pack_frame, {{76.0f, 24.0f}, {128.0f, 128.0f}});
  pack_picture->set_texture_path(PACK_PICTURE);
  perk_buy_button = press_area(*pack_frame, "perk_buy_button", {{0.0f, 0.0f}, {280.0f, 240.0f}});
  // The pack's text starts empty; `set_perk_cursed` writes it and shrinks it from 48 to fit.
  pack_desc = label(*pack_frame, "desc", {{0.0f, 166.0f}, {280.0f, 60.0f}}, 48);
  pack_price = label(*pack_frame, "price", {{0.0f, 246.0f}, {280.0f, 40.0f}}, 18);
  // As with the pills, this is a sizeless anchor in the middle of the frame: 140 of 280.
  pack_prompt_holder =
      area<eng::Control>(*pack_frame, "prompt_holder", {{140.0f, 0.0f}, {0.0f, 0.0f}});
  pack_prompt_holder->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);

  removal_panel = area<eng::Panel>(real_shop, "removal_panel", {{740.0f, 60.0f}, {400.0f, 300.0f}});
  label(*removal_panel, "title", {{0.0f, 10.0f}, {400.0f, 30.0f}}, 20,
        "[center]" + eng::tr("EDIT A CARD"));
  select_upgrade_card = button(*removal_panel, "select_upgrade_card", "",
                                    {{20.0f, 50.0f}, {130.0f, 200.0f}}, 16);
  // The picture, caption and level are children of the card button, so their positions are
  // relative to it and they move with it.
  target_picture = picture(*select_upgrade_card, {{5.0f, 10.0f}, {120.0f, 160.0f}});
  target_caption = label(*select_upgrade_card, "caption", {{0.0f, 70.0f}, {130.0f, 60.0f}}, 16,
                         "[center]" + eng::tr("SELECT A CARD"));
  target_level = label(*select_upgrade_card, "level", {{0.0f, 172.0f}, {130.0f, 24.0f}}, 14);
  remove_button = button(*removal_panel, "remove_button", eng::tr("REMOVE"),
                              {{170.0f, 50.0f}, {210.0f, 56.0f}}, 22);
  // The cost sits in a panel of its own, 4 below the button that ends at y 106, so the two can be
  // shown or hidden separately.
  removal_cost_panel = area<eng::Panel>(*removal_panel, "removal_cost_panel",
                                        {{170.0f, 110.0f}, {210.0f, 34.0f}});
  removal_cost = label(*removal_cost_panel, "cost", {{0.0f, 4.0f}, {210.0f, 28.0f}}, 16);
  upgrade_button = button(*removal_panel, "upgrade_button", eng::tr("LEVEL UP"),
                               {{170.0f, 160.0f}, {210.0f, 56.0f}}, 22);
  upgrade_cost_panel = area<eng::Panel>(*removal_panel, "upgrade_cost_panel",
                                        {{170.0f, 220.0f}, {210.0f, 34.0f}});
  upgrade_cost = label(*upgrade_cost_panel, "cost", {{0.0f, 4.0f}, {210.0f, 28.0f}}, 16);

  reroll_button = button(real_shop, "real_shop_reroll_button", eng::tr("REROLL"),
                              {{460.0f, 400.0f}, {240.0f, 60.0f}}, 26);
  reroll_text = label(real_shop, "reroll_text", {{460.0f, 466.0f}, {240.0f, 30.0f}}, 18);

  // The title takes its width from the panel, so `passives` must have its size before this runs or
  // the text will not be centred.
  label(passives, "title", {{0.0f, 14.0f}, {passives.get_size().x, 36.0f}}, 26,
        "[center]" + eng::tr("CHOOSE A PERK"));
  // The three offers land at x 60, 420 and 780. Each is 300 wide, which leaves 60 between
  // neighbours.
  for (int i = 0; i < 3; ++i)
    build_perk(passives, perks[static_cast<std::size_t>(i)], i + 1, 60.0f + static_cast<float>(i) * 360.0f);
  // The shine reaches 4 past the confirm button on each side: 268 by 88 around 260 by 80.
  confirm_passive_shine = glow(passives, "shine", {{296.0f, 426.0f}, {268.0f, 88.0f}},
                               eng::Color::rgb8(255, 214, 102, 90));
  confirm_passive_button = shop_widgets::captioned_button(
      passives, "confirm_passive_button", eng::tr("CONFIRM"), {{300.0f, 430.0f}, {260.0f, 80.0f}},
      24, 24.0f, confirm_passive_text);
  // Two lines: SKIP over the tokens it gives back.
  skip_passive_button =
      shop_widgets::captioned_button(passives, "skip_passive_button", "",
                                     {{600.0f, 430.0f}, {260.0f, 80.0f}}, 24, 8.0f, skip_text);
}

// `slot` runs from 1 to 3 and is not checked. The first call for a slot builds its tooltip, and
// later calls return the same one.
OfferTooltip& RealShopView::perk_tooltip(int slot) {
  PerkSlot& perk = perks[static_cast<std::size_t>(slot - 1)];
  if (!perk.tooltip.panel) {
    // Beside the offer, towards the middle for the last one, which grows from its right
    // edge so that a larger size keeps it off the offer.
    const bool left = slot == 3;
    const float gap = 8.0f;
    // For slots 1 and 2, x is the frame's width of 300 plus 8, so the tooltip opens to the right.
    // For slot 3 it is minus the tooltip's width minus 8, which ends it 8 short of the frame's
    // left edge.
    const float x = left ? -PERK_TOOLTIP_W - gap : perk.frame->get_size().x + gap;
    perk.tooltip.build(*perk.frame, "tooltip", {x, 0.0f}, PERK_TOOLTIP_W, 20.0f, 60.0f);
    if (left) perk.tooltip.panel->set_pivot_offset({PERK_TOOLTIP_W, 0.0f});
  }
  return perk.tooltip;
}

}  // namespace qm
