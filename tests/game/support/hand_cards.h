// Cards put straight into a hand for tests, the way the deck deals them.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace qm::testing {

// `entry` under `key` in the hand's deck and its draw pile, drawn into the next free
// slot without the draw's animation. The slot that holds it, or null if none does.
inline MySkillButton* draw_entry(CardHand& hand, const std::string& key,
                                 const nlohmann::ordered_json& entry) {
  hand.full_deck()[key] = entry;
  hand.current_remaining_deck()[key] = entry;
  hand.add_new_skill_button(key, false);
  for (MySkillButton* slot : hand.hand_slots())
    if (slot->mydictkey == key) return slot;
  return nullptr;
}

}  // namespace qm::testing
