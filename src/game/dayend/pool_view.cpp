/*
 * Builds the controls of the two card-type screens at fixed positions and keeps pointers to them
 * for later filling. Small helpers make the parts that offers and places share: a dimmed picture,
 * a toggle covering the frame and a hidden tooltip. `build` must run before anything else uses the
 * pointers, `space_places` included, because they are null until then. Shines, tooltips and the
 * gift step start hidden.
 */
#include "game/dayend/pool_view.h"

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

constexpr eng::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
constexpr eng::Color SHINE = eng::Color::rgb8(255, 214, 102, 90);
constexpr float PANEL_W = 800.0f;
constexpr float OFFER_W = 330.0f;
constexpr float OFFER_H = 140.0f;
constexpr float PLACES_Y = 130.0f;

// The picture ignores the mouse so that presses and hovering reach the toggle covering the same
// frame. It also ignores its texture's size, which keeps it in `rect` whatever image is loaded.
eng::TextureRect* picture(eng::Control& parent, eng::Rect2 rect) {
  auto* p = area<eng::TextureRect>(parent, "picture", rect);
  p->set_ignore_texture_size(true);
  p->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  // Unchosen choices stand dimmed; hovering or choosing lights them.
  p->set_modulate(GREY);
  return p;
}

// A see-through toggle over a choice: the picture shows through it.
eng::Button* toggle(eng::Control& parent, const char* name, eng::Rect2 rect) {
  eng::Button* b = shop_widgets::press_area(parent, name, rect);
  b->set_toggle_mode(true);
  return b;
}

// Returns the panel and hands its label back through `text`, so one call fills both the tooltip
// and tooltip_text fields of a Choice. The label keeps a margin of 8 on each side of the panel.
eng::Panel* tooltip(eng::Control& parent, eng::Rect2 rect, eng::RichTextLabel*& text) {
  auto* tip = area<eng::Panel>(parent, "tooltip", rect);
  tip->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  // The high z index lifts the tooltip over controls it overlaps. An offer's tooltip spans y 246
  // to 356 in the add panel, while the gift panel starts at y 270.
  tip->set_z_index(100);
  tip->hide();
  text = label(*tip, "text", {{8.0f, 8.0f}, {rect.size.x - 16.0f, rect.size.y - 16.0f}}, 14);
  return tip;
}

// The glow reaches 4 past `rect` on each side, so a rim shows around a button of the same size:
// 220 by 62 becomes 228 by 70.
eng::Control* shine(eng::Control& parent, eng::Rect2 rect) {
  auto* s = parent.add_child_new<eng::ColorRect>(SHINE, "shine");
  s->set_position(rect.position - eng::Vec2{4.0f, 4.0f});
  s->set_size(rect.size + eng::Vec2{8.0f, 8.0f});
  s->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  s->hide();
  return s;
}

// `n` counts from 1 and only goes into the node name, while `x` is the frame's left edge in the
// panel. Positions of the parts are relative to the frame, so an offer moves as a whole.
void build_offer(eng::Control& panel, PoolView::Choice& offer, int n, float x) {
  const std::string name = "pool_choice_" + std::to_string(n);
  offer.frame = area<eng::Panel>(panel, name.c_str(), {{x, 100.0f}, {OFFER_W, OFFER_H}});
  offer.picture = picture(*offer.frame, {{16.0f, 22.0f}, {96.0f, 96.0f}});
  offer.name = label(*offer.frame, "name", {{120.0f, 20.0f}, {194.0f, 34.0f}}, 24);
  offer.desc = label(*offer.frame, "desc", {{120.0f, 60.0f}, {194.0f, 60.0f}}, 16);
  offer.button = toggle(*offer.frame, "button", {{0.0f, 0.0f}, {OFFER_W, OFFER_H}});
  offer.tooltip = tooltip(*offer.frame, {{0.0f, OFFER_H + 6.0f}, {OFFER_W, 110.0f}}, offer.tooltip_text);
}

// Every place is built at x 0; `space_places` gives it its real position afterwards. The name and
// desc pointers stay null, so code that handles any Choice must not use them unchecked.
void build_place(eng::Control& panel, PoolView::Choice& place, int n) {
  const std::string name = "delete_pool_" + std::to_string(n);
  place.frame = area<eng::Panel>(panel, name.c_str(), {{0.0f, PLACES_Y}, {PoolView::PLACE_W, PoolView::PLACE_W}});
  place.picture = picture(*place.frame, {{12.0f, 12.0f}, {96.0f, 96.0f}});
  place.button = toggle(*place.frame, "button", {{0.0f, 0.0f}, {PoolView::PLACE_W, PoolView::PLACE_W}});
  // At 160 wide and starting at -20, the tooltip reaches 20 past the 120 wide frame on both sides.
  place.tooltip = tooltip(*place.frame, {{-20.0f, PoolView::PLACE_W + 6.0f}, {160.0f, 100.0f}},
                          place.tooltip_text);
}

}  // namespace

// Nothing old is removed here, so a second call on the same panels would add a second set of
// controls and leave the pointers on the newer one.
void PoolView::build(eng::Control& add_panel, eng::Control& delete_panel) {
  title = label(add_panel, "title", {{0.0f, 16.0f}, {PANEL_W, 40.0f}}, 30,
                "[center]" + eng::tr("NEW CONNECTIONS"));
  line = label(add_panel, "line", {{0.0f, 58.0f}, {PANEL_W, 30.0f}}, 20,
               "[center]" + eng::tr("CHOOSE A NEW CARD TYPE"));
  build_offer(add_panel, offers[0], 1, 50.0f);
  // The x works out as 800 - 50 - 330 = 420, which mirrors the first offer's margin of 50 and
  // leaves 40 between the two.
  build_offer(add_panel, offers[1], 2, PANEL_W - 50.0f - OFFER_W);
  // The shine and the button share this rect so that they stay aligned. It is centred: 290 + 220 +
  // 290 = 800.
  const eng::Rect2 confirm{{290.0f, 396.0f}, {220.0f, 62.0f}};
  confirm_shine = shine(add_panel, confirm);
  confirm_button = button(add_panel, "confirm_pool_button", eng::tr("CONFIRM"), confirm, 26);

  // The gift step covers the offers' lower half once a type is confirmed.
  gift_panel = area<eng::Panel>(add_panel, "gift_panel", {{0.0f, 270.0f}, {PANEL_W, 210.0f}});
  // It spans y 270 to 480 and so takes in the CONFIRM button at 396 to 458, which is why it has to
  // stay hidden while a type is still being chosen.
  gift_panel->hide();
  auto* slot = area<eng::Panel>(*gift_panel, "gift_slot", {{60.0f, 24.0f}, {110.0f, 110.0f}});
  gift_picture = area<eng::TextureRect>(*slot, "picture", {{7.0f, 7.0f}, {96.0f, 96.0f}});
  gift_picture->set_ignore_texture_size(true);
  gift_picture->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  gift_button = shop_widgets::press_area(*slot, "gift_pill_button", {{0.0f, 0.0f}, {110.0f, 110.0f}});
  label(*gift_panel, "gift_caption", {{20.0f, 140.0f}, {190.0f, 30.0f}}, 16,
        "[center]" + eng::tr("A GIFT"));
  gift_tooltip = area<eng::Panel>(*gift_panel, "gift_tooltip", {{190.0f, 10.0f}, {250.0f, 170.0f}});
  gift_tooltip->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  gift_tooltip->set_z_index(100);
  gift_tooltip->hide();
  gift_name = label(*gift_tooltip, "name", {{8.0f, 6.0f}, {234.0f, 26.0f}}, 16);
  gift_desc = label(*gift_tooltip, "desc", {{8.0f, 36.0f}, {234.0f, 126.0f}}, 14);
  take_button =
      shop_widgets::captioned_button(*gift_panel, "confirm_gift_pool_button", eng::tr("TAKE"),
                                     {{470.0f, 40.0f}, {140.0f, 62.0f}}, 20, 18.0f, take_text);
  // Two lines: SKIP over the tokens it gives back.
  skip_button =
      shop_widgets::captioned_button(*gift_panel, "discard_gift_pool_button", "",
                                     {{630.0f, 40.0f}, {140.0f, 62.0f}}, 20, 4.0f, skip_text);

  delete_title = label(delete_panel, "title", {{0.0f, 16.0f}, {PANEL_W, 40.0f}}, 30,
                       "[center]" + eng::tr("CUT A CONNECTION"));
  delete_line = label(delete_panel, "line", {{0.0f, 58.0f}, {PANEL_W, 30.0f}}, 20,
                      "[center]" + eng::tr("CHOOSE A CARD TYPE TO REMOVE"));
  for (int n = 1; n <= PLACES; ++n) build_place(delete_panel, places[static_cast<std::size_t>(n - 1)], n);
  // This needs all five frames, so it follows the loop that builds them.
  space_places(4);
  const eng::Rect2 delete_confirm{{290.0f, 396.0f}, {220.0f, 62.0f}};
  delete_confirm_shine = shine(delete_panel, delete_confirm);
  delete_confirm_button =
      shop_widgets::captioned_button(delete_panel, "delete_confirm_pool_button", eng::tr("CONFIRM"),
                                     delete_confirm, 20, 18.0f, delete_confirm_text);
}

void PoolView::space_places(int count) {
  // Four stand well apart; a fifth closes the gaps and the row spans the panel.
  const float gap = count >= PLACES ? 40.0f : 60.0f;
  const int shown = count >= PLACES ? PLACES : 4;
  // Five places take 5 * 120 + 4 * 40 = 760 and start at x 20. Four take 4 * 120 + 3 * 60 = 660
  // and start at x 70.
  const float row = static_cast<float>(shown) * PLACE_W + static_cast<float>(shown - 1) * gap;
  const float left = (PANEL_W - row) / 2.0f;
  // All five frames are moved whatever `count` is. With four, the fifth lands at x 790, outside
  // the row, and its visibility is not changed here.
  for (int i = 0; i < PLACES; ++i) {
    places[static_cast<std::size_t>(i)].frame->set_position(
        {left + static_cast<float>(i) * (PLACE_W + gap), PLACES_Y});
  }
}

}  // namespace qm
