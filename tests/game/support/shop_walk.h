#pragma once
// A test player's way through the shop's choices: the card-type screen (the first offer,
// its gift skipped), the type removal (the first place), the weekly event (taken) and
// the card choice (a red and a green card), until the shop reaches its real shop or
// closes. The real shop itself is left to the test.

#include "game/dayend/dayend_shop.h"

namespace qm::testing {

inline void pass_shop_choices(dayend_shop& shop) {
  using Phase = dayend_shop::Phase;
  for (int step = 0; step < 8; ++step) {
    switch (shop.phase()) {
      case Phase::AddType:
        if (!shop.gift_step_open()) shop.toggle_pool_choice(1, true);
        if (!shop.gift_step_open() && !shop.is_glitch_variant()) {
          shop._on_confirm_pool_button_pressed();
        } else {
          shop._on_discard_gift_pool_button_pressed();
        }
        break;
      case Phase::RemoveType:
        shop.toggle_delete_place(1, true);
        shop._on_delete_confirm_pool_button_pressed();
        break;
      case Phase::WeeklyEvent:
        shop._on_confirm_event_button_pressed();
        break;
      case Phase::CardChoice:
        shop.toggle_slot(1);
        shop.toggle_slot(4);
        if (!shop.confirm_enabled()) return;
        shop._on_confirm_button_pressed();
        break;
      default:
        return;
    }
  }
}

}  // namespace qm::testing
