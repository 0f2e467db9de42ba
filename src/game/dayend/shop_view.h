#pragma once
// The drawn part of the day-end shop: the screen title, the card choice (the negative
// and positive row panels with their three offer slots each, the upgrade offers, the
// reroll control, the rare-shop button, the rare tag and the confirm panel) and the
// panels of the other phases. It only builds and holds the controls, placed over the
// run screen's chart area; the shop sets their texts, pictures, tints and visibility
// from its state. The offers' tooltips and the tag upgrades' are built the first time
// they are asked for: a night shows one of them, or none, and the shop is built anew
// every night.

#include <array>

#include "game/dayend/event_view.h"
#include "game/dayend/pool_view.h"
#include "game/dayend/real_shop_view.h"

namespace eng {
class Button;
class Control;
class Panel;
class RichTextLabel;
class TextureRect;
}  // namespace eng

namespace qm {

class poolicon;

struct ShopView {
  // One offer slot of the card choice.
  struct CardSlot {
    eng::Control* frame = nullptr;  // the slot's frame; slot 1's tells a pill the choice is open
    eng::TextureRect* picture = nullptr;
    eng::RichTextLabel* price = nullptr;  // shown under the negative row only
    eng::Button* button = nullptr;
    eng::TextureRect* mark = nullptr;  // the marked-card sign, hidden unless marked
  };
  // The tooltip of one offer slot, beside its slot: headings, the card's name, its cost
  // line, its types and its description in a frame that grows with the text. Null
  // until `card_tooltip` builds it.
  struct CardTooltip {
    static constexpr float WIDTH = 260.0f;
    // The labels' base positions in the panel, which the fitting returns them to
    static constexpr float NAME_HEADER_Y = -18.0f;  // a tab above the panel
    static constexpr float NAME_Y = 4.0f;
    static constexpr float COST_Y = 30.0f;
    static constexpr float TYPE_HEADER_Y = 46.0f;
    static constexpr float TYPE_Y = 62.0f;
    static constexpr float DESC_HEADER_Y = 82.0f;
    static constexpr float DESC_TOP = 100.0f;   // the description frame's top
    static constexpr float FIXED_HEIGHT = 105.0f;  // the panel's height beside the frame
    static constexpr float DESC_PAD = 15.0f;       // the frame around the description
    eng::Panel* panel = nullptr;
    eng::RichTextLabel* name_header = nullptr;
    eng::RichTextLabel* name = nullptr;
    eng::RichTextLabel* cost = nullptr;
    eng::RichTextLabel* type_header = nullptr;
    eng::RichTextLabel* type_desc = nullptr;  // `type_desc_1` to `type_desc_6`
    eng::RichTextLabel* desc_header = nullptr;
    eng::Panel* desc_frame = nullptr;
    eng::RichTextLabel* desc = nullptr;
  };
  // A tag upgrade on offer: its picture and name under a press area, and its tooltip
  // (null until `upgrade_tooltip` builds it).
  struct UpgradeSlot {
    eng::Control* box = nullptr;
    eng::TextureRect* picture = nullptr;
    eng::RichTextLabel* name = nullptr;
    eng::Button* button = nullptr;
    eng::Panel* tooltip = nullptr;
    eng::RichTextLabel* tooltip_name = nullptr;
    eng::RichTextLabel* tooltip_desc = nullptr;
  };

  // Building: adds every control to `shop` but the tooltips below, `event`'s and
  // `pool`'s.
  void build(eng::Control& shop);
  // Slot `slot`'s (1 to 6) tooltip, hidden when it is built; the same one after.
  CardTooltip& card_tooltip(int slot);
  // Slot `slot`'s tooltip, once sized, above its slot and centred on it, so it covers
  // no other offer; below the slot when the room above is too small.
  void place_card_tooltip(int slot);
  // Tag upgrade `slot`'s (1 to 3) tooltip, the same way.
  UpgradeSlot& upgrade_tooltip(int slot);
  // The real shop's target card's tooltip, beside the card, the same way.
  CardTooltip& target_card_tooltip();

  eng::RichTextLabel* title = nullptr;

  // The card choice
  eng::Control* shop_slots = nullptr;  // the slot area
  eng::Control* nega_panel = nullptr;
  eng::Control* posi_panel = nullptr;
  eng::RichTextLabel* nega_text = nullptr;
  eng::RichTextLabel* posi_text = nullptr;
  std::array<CardSlot, 6> slots;
  std::array<CardTooltip, 6> tooltips;
  std::array<UpgradeSlot, 3> upgrades;
  eng::Control* reroll_panel = nullptr;
  eng::Button* reroll_button = nullptr;
  eng::RichTextLabel* reroll_text = nullptr;
  eng::Button* rare_shop_button = nullptr;
  eng::RichTextLabel* rare_shop_text = nullptr;
  eng::RichTextLabel* rare_tag = nullptr;
  eng::Control* confirm_panel = nullptr;
  eng::Button* confirm_button = nullptr;
  eng::RichTextLabel* confirm_text = nullptr;
  eng::Control* confirm_shine = nullptr;

  // The panels of the other phases; their contents come with those phases
  eng::Control* path_choice = nullptr;
  eng::Control* weekly_event = nullptr;
  eng::Control* card_pool_panel = nullptr;
  eng::Control* delete_pool_panel = nullptr;
  eng::Control* passives_panel = nullptr;
  eng::Control* real_shop = nullptr;
  // The real shop's wares and the pack choice, inside the two panels above
  RealShopView real;
  CardTooltip target_tooltip;  // null until `target_card_tooltip` builds it
  // The weekly event screen, inside `weekly_event`; built by the shop when a week's
  // event is first offered (a week's first night only)
  EventView event;
  // The card-type screens, inside `card_pool_panel` and `delete_pool_panel`; built by
  // the shop when a card-type step first needs them (most nights have none)
  PoolView pool;
  // The type strip at the title's right end: a frame, the row of icons and the hidden
  // icon every shown one is copied from.
  static constexpr float STRIP_MARGIN = 10.0f;
  static constexpr float STRIP_RIGHT = 1180.0f;
  eng::Control* pool_strip_frame = nullptr;
  eng::Control* pool_strip = nullptr;
  poolicon* pool_template = nullptr;
};

}  // namespace qm
