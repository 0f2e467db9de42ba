/*
 * Builds the shop's whole control tree in one pass and keeps plain pointers into it, which other
 * code uses to set texts, tints and visibility. The build pass must come first, because the
 * tooltip accessors hang their panels on the frames and boxes it made. Each accessor treats a null
 * panel pointer as "not built yet", builds the tooltip hidden, and returns the same one on later
 * calls. A card tooltip is then shown, filled and sized by the caller before it is placed, since
 * its position depends on its final height. Slot numbers count from 1 while the arrays count from
 * 0, and no slot number is range-checked here.
 */
#include "game/dayend/shop_view.h"

#include <string>

#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/dayend/pool_icon.h"
#include "game/dayend/shop_widgets.h"

namespace qm {
namespace {

using shop_widgets::area;
using shop_widgets::button;
using shop_widgets::label;

// Multiplies a picture's colours by half, so an unchosen offer looks dimmed but stays opaque.
constexpr eng::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
// Three slots and two gaps take 3 * 150 + 2 * 25 = 500, which must stay within a row panel's 570.
constexpr float SLOT_W = 150.0f;
constexpr float SLOT_GAP = 25.0f;
constexpr float PICTURE_W = 120.0f;
constexpr float PICTURE_H = 160.0f;
constexpr float MARK_SIZE = 32.0f;
constexpr const char* MARK_PICTURE = "Graphics/UI/shop/bird_mark.png";
constexpr float TOOLTIP_GAP = 8.0f;

// The x is the tooltip's left edge in the parent's own coordinates. The heights given here are
// provisional: filling the tooltip resizes the description, its frame and the panel to the text.
void build_tooltip(eng::Control& slot, ShopView::CardTooltip& tip, float x) {
  using T = ShopView::CardTooltip;
  constexpr float W = T::WIDTH;
  tip.panel = area<eng::Panel>(slot, "tooltip", {{x, 0.0f}, {W, T::FIXED_HEIGHT + 40.0f}});
  // The box can open under the pointer; if it took the mouse, the control below would lose its
  // hover and the tooltip would close again.
  tip.panel->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  tip.panel->set_opaque(true);  // over the neighbouring offers' pictures
  // Slots added later in the row would otherwise draw over a tooltip that hangs from an earlier
  // one.
  tip.panel->set_z_index(100);
  tip.panel->hide();
  tip.name_header = label(*tip.panel, "name_header", {{0.0f, T::NAME_HEADER_Y}, {W, 20.0f}},
                          16, "[center]" + eng::tr("CARD"));
  tip.name = label(*tip.panel, "name", {{10.0f, T::NAME_Y}, {W - 20.0f, 26.0f}}, 20);
  tip.cost = label(*tip.panel, "cost", {{10.0f, T::COST_Y}, {W - 20.0f, 18.0f}}, 14);
  tip.type_header = label(*tip.panel, "type_header", {{0.0f, T::TYPE_HEADER_Y}, {W, 18.0f}},
                          16, "[center]" + eng::tr("TYPE"));
  tip.type_desc = label(*tip.panel, "type_desc", {{10.0f, T::TYPE_Y}, {W - 20.0f, 18.0f}}, 16);
  tip.desc_header = label(*tip.panel, "desc_header", {{0.0f, T::DESC_HEADER_Y}, {W, 18.0f}},
                          16, "[center]" + eng::tr("DESCRIPTION"));
  // The frame starts at 100 and the panel is 105 taller than the frame, which leaves 5 below it at
  // any text height.
  tip.desc_frame =
      area<eng::Panel>(*tip.panel, "desc_frame", {{6.0f, T::DESC_TOP}, {W - 12.0f, 40.0f}});
  tip.desc_frame->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  // Half the padding goes above the text; as the frame is made 15 taller than the text, the other
  // 7.5 is left below it.
  tip.desc = label(*tip.desc_frame, "desc", {{8.0f, T::DESC_PAD / 2.0f}, {W - 28.0f, 22.0f}}, 16);
}

// Three offer slots side by side in a row panel; the price line only under the
// negative row.
void build_row(eng::Control& panel, std::array<ShopView::CardSlot, 6>& slots, int first,
               bool priced) {
  // Centres the row, so the panel must already have its size: (570 - 500) / 2 = 35 puts the slots
  // at 35, 210 and 385.
  const float left = (panel.get_size().x - 3 * SLOT_W - 2 * SLOT_GAP) / 2.0f;
  for (int i = 0; i < 3; ++i) {
    // With a first of 4 this gives slots 4 to 6, stored at indices 3 to 5.
    const int n = first + i;
    ShopView::CardSlot& slot = slots[static_cast<std::size_t>(n - 1)];
    const std::string name = "slot_" + std::to_string(n);
    slot.frame = area<eng::Panel>(
        panel, name.c_str(),
        {{left + static_cast<float>(i) * (SLOT_W + SLOT_GAP), 60.0f}, {SLOT_W, 230.0f}});
    slot.picture = area<eng::TextureRect>(
        *slot.frame, "picture", {{(SLOT_W - PICTURE_W) / 2.0f, 15.0f}, {PICTURE_W, PICTURE_H}});
    slot.picture->set_ignore_texture_size(true);
    // Offers start unchosen: the choice lights a picture when it is picked.
    slot.picture->set_modulate(GREY);
    // The press area ends at 190, just above the price line at 192.
    slot.button = shop_widgets::press_area(*slot.frame, "button", {{0.0f, 0.0f}, {SLOT_W, 190.0f}}, 16);
    slot.price = label(*slot.frame, "price", {{0.0f, 192.0f}, {SLOT_W, 30.0f}}, 18);
    // Every slot gets a price label, so the pointer is valid in the positive row too, where it is
    // merely hidden.
    slot.price->set_visible(priced);
    slot.mark = area<eng::TextureRect>(*slot.frame, "bird_mark",
                                       {{SLOT_W - MARK_SIZE - 4.0f, 4.0f}, {MARK_SIZE, MARK_SIZE}});
    slot.mark->set_ignore_texture_size(true);
    slot.mark->set_texture_path(MARK_PICTURE);
    // The mark lies over the press area's corner and must let clicks through to it.
    slot.mark->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    slot.mark->hide();
  }
}

}  // namespace

// Call once on a fresh view, with the shop already sized, since the cover, background and title
// copy its size. A second call would add a second set of controls and repoint the fields to it,
// while tooltips already built would stay on the old set.
void ShopView::build(eng::Control& shop) {
  // Opaque, so the chart it stands over never shows through.
  auto* cover = shop.add_child_new<eng::ColorRect>(eng::Color::rgb8(8, 11, 16), "Cover");
  cover->set_size(shop.get_size());
  auto* back = area<eng::Panel>(shop, "Background", {{0.0f, 0.0f}, shop.get_size()});
  back->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  title = label(shop, "title", {{0.0f, 13.0f}, {shop.get_size().x, 48.0f}}, 36,
                eng::tr("[center]AFTER HOURS"));

  shop_slots = area<eng::Control>(shop, "shop_slots", {{0.0f, 70.0f}, {1200.0f, 560.0f}});
  shop_slots->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  nega_panel = area<eng::Panel>(*shop_slots, "nega_panel", {{20.0f, 0.0f}, {570.0f, 310.0f}});
  posi_panel = area<eng::Panel>(*shop_slots, "posi_panel", {{610.0f, 0.0f}, {570.0f, 310.0f}});
  nega_text = label(*nega_panel, "nega_text", {{0.0f, 14.0f}, {570.0f, 36.0f}}, 26,
                    eng::tr("[center]NEGATIVE CARDS"));
  posi_text = label(*posi_panel, "posi_text", {{0.0f, 14.0f}, {570.0f, 36.0f}}, 26,
                    eng::tr("[center]POSITIVE CARDS"));
  build_row(*nega_panel, slots, 1, true);
  build_row(*posi_panel, slots, 4, false);

  for (int i = 0; i < 3; ++i) {
    const std::string name = "upgrade_" + std::to_string(i + 1);
    // Boxes are 186 wide at a step of 196, so they start at 20, 216 and 412 with 10 between them.
    auto* box =
        area<eng::Panel>(*shop_slots, name.c_str(),
                         {{20.0f + static_cast<float>(i) * 196.0f, 326.0f}, {186.0f, 52.0f}});
    UpgradeSlot& up = upgrades[static_cast<std::size_t>(i)];
    up.picture = area<eng::TextureRect>(*box, "picture", {{6.0f, 6.0f}, {40.0f, 40.0f}});
    up.picture->set_ignore_texture_size(true);
    up.picture->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    up.name = label(*box, "name", {{50.0f, 14.0f}, {128.0f, 28.0f}}, 16);
    up.button = shop_widgets::press_area(*box, "upgrade_button", {{0.0f, 0.0f}, {186.0f, 52.0f}});
    up.box = box;
  }

  reroll_panel = area<eng::Panel>(*shop_slots, "reroll_panel", {{20.0f, 396.0f}, {380.0f, 150.0f}});
  reroll_button = button(*reroll_panel, "reroll_button", eng::tr("REROLL"),
                         {{16.0f, 16.0f}, {200.0f, 60.0f}}, 26);
  reroll_text = label(*reroll_panel, "reroll_text", {{16.0f, 84.0f}, {200.0f, 30.0f}}, 18);
  rare_shop_button =
      button(*reroll_panel, "rare_shop_button", "", {{236.0f, 16.0f}, {128.0f, 98.0f}}, 18);
  rare_shop_text = label(*rare_shop_button, "text", {{0.0f, 10.0f}, {128.0f, 80.0f}}, 18);
  rare_tag = label(*reroll_panel, "rare_tag", {{0.0f, 118.0f}, {380.0f, 28.0f}}, 14);

  confirm_panel =
      area<eng::Panel>(*shop_slots, "confirm_panel", {{880.0f, 396.0f}, {300.0f, 150.0f}});
  // Added before the button so that it lies behind it, and 4 larger on every side, so only a rim
  // of light shows.
  confirm_shine =
      confirm_panel->add_child_new<eng::ColorRect>(eng::Color::rgb8(255, 214, 102, 90), "shine");
  confirm_shine->set_position({16.0f, 31.0f});
  confirm_shine->set_size({268.0f, 88.0f});
  confirm_shine->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  confirm_button =
      button(*confirm_panel, "confirm_button", "", {{20.0f, 35.0f}, {260.0f, 80.0f}}, 32);
  // A caption of its own, so that a long translation can be fitted to the button.
  confirm_text = label(*confirm_button, "text", {{10.0f, 25.0f}, {240.0f, 30.0f}}, 20,
                       "[center]" + eng::tr("CONFIRM"));

  // The other phases' panels start hidden; their phases fill them.
  path_choice = area<eng::Control>(shop, "path_choice", {{0.0f, 70.0f}, {1200.0f, 560.0f}});
  weekly_event = area<eng::Panel>(shop, "weekly_event", {{300.0f, 90.0f}, {600.0f, 480.0f}});
  card_pool_panel = area<eng::Panel>(shop, "card_pool_panel", {{200.0f, 90.0f}, {800.0f, 480.0f}});
  delete_pool_panel =
      area<eng::Panel>(shop, "delete_pool_panel", {{200.0f, 90.0f}, {800.0f, 480.0f}});
  passives_panel = area<eng::Panel>(shop, "passives_panel", {{20.0f, 70.0f}, {1160.0f, 560.0f}});
  real_shop = area<eng::Panel>(shop, "real_shop", {{20.0f, 70.0f}, {1160.0f, 560.0f}});
  // The card choice's own area is left out of this list, so it is the one phase visible after
  // building.
  for (eng::Control* panel :
       {path_choice, weekly_event, card_pool_panel, delete_pool_panel, passives_panel, real_shop}) {
    panel->hide();
  }
  // Needs both panels to exist; the target card that its tooltip is later placed beside belongs to
  // this part.
  real.build(*real_shop, *passives_panel);

  pool_strip_frame = area<eng::Panel>(shop, "pool_strip_frame", {{STRIP_RIGHT, 14.0f}, {0.0f, 44.0f}});
  pool_strip_frame->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  pool_strip_frame->hide();
  pool_strip = area<eng::Control>(shop, "pool_strip", {{STRIP_RIGHT, 20.0f}, {0.0f, poolicon::SIZE}});
  pool_strip->set_mouse_filter(eng::Control::MOUSE_FILTER_PASS);
  pool_template = pool_strip->add_child_new<poolicon>();
  pool_template->hide();
}

ShopView::CardTooltip& ShopView::card_tooltip(int slot) {
  const auto n = static_cast<std::size_t>(slot - 1);
  CardTooltip& tip = tooltips[n];
  if (!tip.panel) {
    // Its place follows its height as it opens (`place_card_tooltip`). It is the
    // frame's last child, as when every tooltip was built with its slot.
    build_tooltip(*slots[n].frame, tip, (SLOT_W - CardTooltip::WIDTH) / 2.0f);
  }
  return tip;
}

// Does nothing for a tooltip not yet built. Call it again whenever the text or scale changes, as
// both the height and the centring depend on them.
void ShopView::place_card_tooltip(int slot) {
  const auto n = static_cast<std::size_t>(slot - 1);
  eng::Panel* panel = tooltips[n].panel;
  const eng::Control* frame = slots[n].frame;
  if (!panel || !frame) return;
  // The size as drawn: the scale is taken from x alone, which relies on tooltips being scaled
  // equally both ways.
  const eng::Vec2 size = panel->get_size() * panel->get_scale().x;
  // A box 200 high gets y = -208. Over a frame whose global top is 130 that would reach -78, off
  // the screen, so it goes to 230 + 8 = 238 instead.
  float y = -size.y - TOOLTIP_GAP;
  // A box too tall for the room above the row opens below it, over the shop's buttons
  // rather than the other offers.
  if (frame->get_global_rect().position.y + y < 0.0f) y = frame->get_size().y + TOOLTIP_GAP;
  // Centred again with the scaled width, since the x given at building fits scale 1 only: at 1 it
  // is (150 - 260) / 2 = -55.
  panel->set_position({(SLOT_W - size.x) / 2.0f, y});
}

ShopView::CardTooltip& ShopView::target_card_tooltip() {
  if (!target_tooltip.panel) {
    // Right of the card, over the edit buttons the pointer is not on.
    eng::Button& card = *real.select_upgrade_card;
    build_tooltip(*real.removal_panel, target_tooltip,
                  card.get_position().x + card.get_size().x + TOOLTIP_GAP);
    // The builder sets the top to 0, so the box is moved level with the card here, keeping its x.
    target_tooltip.panel->set_position(
        {target_tooltip.panel->get_position().x, card.get_position().y});
  }
  return target_tooltip;
}

// Returns the whole slot rather than the panel, as the caller also fills the name and description
// labels. The box must have been built.
ShopView::UpgradeSlot& ShopView::upgrade_tooltip(int slot) {
  UpgradeSlot& up = upgrades[static_cast<std::size_t>(slot - 1)];
  if (!up.tooltip) {
    // Above the slot: the reroll panel stands below it.
    up.tooltip = area<eng::Panel>(*up.box, "tooltip", {{0.0f, -126.0f}, {240.0f, 120.0f}});
    up.tooltip->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    up.tooltip->set_opaque(true);  // over the negative offers' prices and pictures
    up.tooltip->set_z_index(100);
    up.tooltip->hide();
    up.tooltip_name = label(*up.tooltip, "name", {{8.0f, 6.0f}, {224.0f, 26.0f}}, 18);
    up.tooltip_desc = label(*up.tooltip, "desc", {{8.0f, 36.0f}, {224.0f, 76.0f}}, 14);
  }
  return up;
}

}  // namespace qm
