#include "game/passives/shop_perks_2031.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/io/random.h"
#include "game/core/main_screen.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_moves.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_functions.h"
#include "game/passives/passive_idioms.h"
#include "game/passives/passive_slots.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"

namespace qm {
namespace {

using namespace shop_perk;
using H = MyPassiveButton::Handler;

// Offered only to runs whose card pools hold `type`.
PassiveFunctions::Filter run_has_type(long long type) {
  return [type](MainScreen* run) { return run && run_has_card_type(*run, type); };
}

// The standard guard of the perks that serve a live card once a day.
bool live_unserved_card(MainScreen& run, MyPassiveButton& b) {
  MySkillButton* card = run.current_queue_skill();
  return card && b.live_and_unserved(card) && is_live(*card);
}

// The rules for a queue holding one card of `type`: the live, unserved card is the only
// one of its type in the whole queue, whatever state the others are in.
PassiveFunctions::Action sole_of_type_reserve(long long type) {
  return [type](MainScreen* run, MyPassiveButton* b) {
    MySkillButton* card = run->current_queue_skill();
    if (!card || !b->live_and_unserved(card)) return;
    if (other_card_has_type(*run, *card, type) || !is_live(*card)) return;
    queue_step_per_copy(*run, *b);
  };
}

PassiveFunctions accelerate() {
  return described_passive(ACCELERATE, "ALL CARDS' PRICE MODIFYING EFFECTS ARE BUFFED BY +0.07X.",
                           [](MainScreen* run, MyPassiveButton*, double copies) {
                             buff_all_cards(*run, ACCELERATE_BUFF * copies);
                           });
}

PassiveFunctions copycat() {
  PassiveFunctions f = subscribed_passive(
      COPYCAT,
      "EVERY TIME THE FIRST CARD IN QUEUE IS TRIGGERED, ADD A COPY OF IT TO THE DECK.\n(COPIED "
      "CARDS WILL BE ADDED TO THE DISCARD PILE.)",
      {"pre_first_card_trigger"}, H::reserve_passive);
  // Every trigger counts, repeats included: no card is ever marked as served.
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    if (!b->temp_disabled) queue_step_per_copy(*run, *b);
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    const std::vector<MySkillButton*> queue = run->day_play->queue();
    if (queue.empty()) return;
    copy_card_to_deck(run->card_run, *queue.front(), DeckPile::discard_pile);
  };
  return f;
}

PassiveFunctions hostile_takeover() {
  PassiveFunctions f = subscribed_passive(
      HOSTILE_TAKEOVER,
      "IF THERE IS ONLY ONE PHARMA TYPE CARD IN QUEUE, DELETE IT AFTER IT TRIGGERS.\nTHEN, GAIN A "
      "RANDOM PILL IF THERE IS AN EMPTY PILL SLOT.",
      {"pharma_type_triggered"}, H::reserve_passive);
  f.can_be_spawned = run_has_type(PHARMA_TYPE);
  f.reserve_passive = sole_of_type_reserve(PHARMA_TYPE);
  // Each step grants once per copy, so n copies give up to n x n pills for one card.
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    MySkillButton* card = run->current_queue_skill();
    if (!card) return;
    delete_card(run->card_run, *card);
    // Each pill shakes the slot that takes it: the first empty one, as ADDICT's does.
    for (int i = 0; i < copies_of(*b); ++i) {
      pill* slot = run->pill_row ? first_empty_pill_slot(*run->pill_row) : nullptr;
      if (!slot) break;
      if (gain_random_pill(run->card_run)) slot->play_shake();
    }
    b->applied_nodes.push_back(card);
  };
  return f;
}

PassiveFunctions revolutionary() {
  PassiveFunctions f = subscribed_passive(
      REVOLUTIONARY, "1 IN 2 CHANCE TO GAIN A TOKEN WHEN DISCARDING AN IDEOLOGY TYPED CARD.",
      {"ideology_discarded"}, H::trigger_passive);
  f.can_be_spawned = run_has_type(IDEOLOGY_TYPE);
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    for (int i = 0; i < copies_of(*b); ++i) {
      if (eng::rng().randi_range(1, 2) != 1) continue;
      gain_tokens(*run, 1);
      b->queued_visual_trigger += 1;
    }
  };
  return f;
}

PassiveFunctions one_tool() {
  PassiveFunctions f = subscribed_passive(
      ONE_TOOL, "IF THERE IS ONLY ONE TOOL TYPE CARD IN QUEUE, IT GETS +1 TRIGGER.",
      {"tool_type_triggered"}, H::reserve_passive);
  f.can_be_spawned = run_has_type(TOOL_TYPE);
  f.reserve_passive = sole_of_type_reserve(TOOL_TYPE);
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    MySkillButton* card = run->current_queue_skill();
    if (!card) return;
    add_retriggers(*card, 1);
    b->applied_nodes.push_back(card);
  };
  return f;
}

PassiveFunctions consumerist() {
  PassiveFunctions f = subscribed_passive(
      CONSUMERIST,
      "JUNK TYPE CARD GET 1 IN 2 CHANCE TO DELETE ITSELF AFTER TRIGGERING.\n\nIF A JUNK CARD GOT "
      "DELETED THIS WAY, +1 TOKEN.",
      {"junk_type_triggered"}, H::reserve_passive);
  f.can_be_spawned = run_has_type(JUNK_TYPE);
  // A card no draw picked stays unserved: its next trigger gives every copy a new chance.
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    if (live_unserved_card(*run, *b)) queue_step_per_lucky_copy(*run, *b, 2);
  };
  // Every step pays, also a second one that finds the card deleted already.
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    MySkillButton* card = run->current_queue_skill();
    if (!card) return;
    delete_card(run->card_run, *card);
    gain_tokens(*run, 1);
    b->applied_nodes.push_back(card);
  };
  return f;
}

PassiveFunctions automative() {
  PassiveFunctions f = subscribed_passive(
      AUTOMATIVE,
      "IF THERE IS ONLY ONE SYSTEM TYPE CARD IN QUEUE, DELETE IT AFTER IT TRIGGERS.\nTHEN, BUY "
      "EXTRA SHARES EQUAL TO 20% OF SHARE AMOUNT HELD.\n\nSHARES WILL BE BOUGHT EVEN IF BALANCE "
      "IS INSUFFICIENT.",
      {"system_type_triggered"}, H::reserve_passive);
  f.can_be_spawned = run_has_type(SYSTEM_TYPE);
  f.reserve_passive = sole_of_type_reserve(SYSTEM_TYPE);
  // Short, the holding is negative and so is the purchase: the short position grows.
  // Each copy's step buys on the holding the step before left.
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    MySkillButton* card = run->current_queue_skill();
    if (!card) return;
    delete_card(run->card_run, *card);
    const double shares = std::round(run->share_stack / AUTOMATIVE_SHARE_DIVISOR);
    run->day_play->add_to_position(shares);
    b->applied_nodes.push_back(card);
  };
  return f;
}

PassiveFunctions control_freak() {
  PassiveFunctions f = subscribed_passive(CONTROL_FREAK, "+1 TOKEN EVERY TIME A CARD GETS LOCKED.",
                                          {"locked_card"}, H::reserve_passive);
  f.can_be_spawned = run_has_type(AUTHORITY_TYPE);
  // A lock made outside the day's play (a pill before TRADE, SHORT or SKIP) pays at once:
  // a step queued then would be dropped by the start of the play.
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    if (b->temp_disabled) return;
    if (!run->current_queue_skill()) {
      gain_tokens(*run, copies_of(*b));
      b->queued_visual_trigger += copies_of(*b);
      return;
    }
    queue_step_per_copy(*run, *b);
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    gain_tokens(*run, 1);
  };
  return f;
}

PassiveFunctions data_miner() {
  PassiveFunctions f = subscribed_passive(
      DATA_MINER,
      "EVERY TIME A GLITCH CARD TRIGGERS, SLIGHTLY REDUCE CHANCE FOR COMMON CARDS AND PERKS TO "
      "APPEAR IN SHOP.",
      {"glitch_type_triggered"}, H::reserve_passive);
  f.can_be_spawned = run_has_type(GLITCH_TYPE);
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    if (live_unserved_card(*run, *b)) queue_step_per_copy(*run, *b);
  };
  // The chance has no ceiling and stays after the perk is gone.
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    MySkillButton* card = run->current_queue_skill();
    if (!card) return;
    run->shop_defaults.rare_shop_chance += DATA_MINER_CHANCE_STEP;
    b->applied_nodes.push_back(card);
  };
  return f;
}

PassiveFunctions persistent() {
  // The tokens are a gift and stay; the cap follows the copies held.
  return described_passive(PERSISTENT, "IMMEDIATELY GAIN +5 TOKENS.\n\nMAX INTEREST +2.",
                           [](MainScreen* run, MyPassiveButton*, double copies) {
                             run->max_token_interest +=
                                 static_cast<int>(PERSISTENT_INTEREST * copies);
                             if (copies > 0) gain_tokens(*run, PERSISTENT_TOKENS * copies);
                           });
}

}  // namespace

void register_shop_perks_2031(PassiveEffects& effects) {
  effects.register_passive(ACCELERATE, accelerate());
  effects.register_passive(COPYCAT, copycat());
  effects.register_passive(HOSTILE_TAKEOVER, hostile_takeover());
  effects.register_passive(REVOLUTIONARY, revolutionary());
  effects.register_passive(ONE_TOOL, one_tool());
  effects.register_passive(CONSUMERIST, consumerist());
  effects.register_passive(AUTOMATIVE, automative());
  effects.register_passive(CONTROL_FREAK, control_freak());
  effects.register_passive(DATA_MINER, data_miner());
  effects.register_passive(PERSISTENT, persistent());
}

}  // namespace qm
