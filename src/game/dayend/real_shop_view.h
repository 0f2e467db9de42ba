#pragma once
// The drawn part of the real shop and of the pack choice: the two pill slots, the pack
// button, the card target with its removal and level-upgrade buttons, and the real
// shop's reroll, in the real-shop panel; the three passive offers with CONFIRM and SKIP
// in the passives panel. It only builds and holds the controls; the shop sets their
// texts, pictures, tints and visibility from its state.

#include <array>

#include "engine/core/math.h"
#include "game/dayend/offer_tooltip.h"

namespace eng {
class Button;
class ColorRect;
class Control;
class Panel;
class RichTextLabel;
class TextureRect;
}  // namespace eng

namespace qm {

struct RealShopView {
  static constexpr const char* PACK_PICTURE = "Graphics/UI/shop/pack.png";
  static constexpr const char* CURSED_PACK_PICTURE = "Graphics/UI/shop/pack_cursed.png";
  // The tints of a normal pack and a cursed one: its button and its offers.
  static constexpr eng::Color NORMAL_TINT = eng::Color::rgb8(0xff, 0xc1, 0x65);
  static constexpr eng::Color CURSED_TINT = eng::Color::rgb8(0x86, 0x85, 0xeb);

  // A pill on sale: its picture and price, the press area, the pill's tooltip, and where
  // the low-tokens prompt stands with the highlight it lights.
  struct PillSlot {
    eng::Control* frame = nullptr;
    eng::TextureRect* picture = nullptr;
    eng::RichTextLabel* price = nullptr;
    eng::Button* button = nullptr;
    OfferTooltip tooltip;
    eng::Control* prompt_holder = nullptr;
    eng::Control* highlight = nullptr;
  };
  // A passive offer of an open pack; its tooltip is built when it first shows.
  struct PerkSlot {
    eng::Control* frame = nullptr;
    eng::TextureRect* picture = nullptr;
    eng::Button* button = nullptr;
    eng::RichTextLabel* stack = nullptr;  // "[right]x" and the copies a confirm adds
    eng::RichTextLabel* name = nullptr;
    eng::RichTextLabel* desc = nullptr;
    eng::ColorRect* curse = nullptr;  // the cursed glow
    OfferTooltip tooltip;
  };
  static constexpr float PERK_TOOLTIP_W = 260.0f;

  // Building: the real shop's controls into `real_shop`, the pack's into `passives`.
  void build(eng::Control& real_shop, eng::Control& passives);
  // Passive offer `slot`'s (1 to 3) tooltip, hidden when it is built; the same one after.
  OfferTooltip& perk_tooltip(int slot);

  // The real shop
  eng::RichTextLabel* pills_title = nullptr;
  std::array<PillSlot, 2> pills;
  eng::Control* pack_frame = nullptr;
  eng::Button* perk_buy_button = nullptr;
  eng::TextureRect* pack_picture = nullptr;
  eng::ColorRect* pack_particles = nullptr;  // the cursed pack's glow
  eng::RichTextLabel* pack_desc = nullptr;   // the pack's heading: what it sells
  eng::RichTextLabel* pack_price = nullptr;
  eng::Control* pack_prompt_holder = nullptr;
  eng::Control* pack_highlight = nullptr;
  eng::Button* reroll_button = nullptr;
  eng::RichTextLabel* reroll_text = nullptr;
  // Card removal and level upgrade
  eng::Control* removal_panel = nullptr;
  eng::Button* select_upgrade_card = nullptr;  // the target card: opens the deck to pick one
  eng::TextureRect* target_picture = nullptr;
  eng::RichTextLabel* target_caption = nullptr;
  eng::RichTextLabel* target_level = nullptr;
  eng::Button* remove_button = nullptr;
  eng::Control* removal_cost_panel = nullptr;
  eng::RichTextLabel* removal_cost = nullptr;
  eng::Button* upgrade_button = nullptr;
  eng::Control* upgrade_cost_panel = nullptr;
  eng::RichTextLabel* upgrade_cost = nullptr;

  // The pack choice
  std::array<PerkSlot, 3> perks;
  eng::Button* confirm_passive_button = nullptr;
  eng::RichTextLabel* confirm_passive_text = nullptr;
  eng::Control* confirm_passive_shine = nullptr;
  eng::Button* skip_passive_button = nullptr;
  eng::RichTextLabel* skip_text = nullptr;
};

}  // namespace qm
