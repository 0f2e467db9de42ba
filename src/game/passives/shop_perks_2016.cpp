/*
 * Builds the rules of ten perks and registers each under its number. A builder fills a
 * PassiveFunctions with lambdas: a signal leads to a handler, a reserve function checks the
 * current card and queues steps, and passive_item carries out one step. Perks that change a
 * standing value take a signed count of copies instead, positive when gained and negative when
 * lost, so one formula both applies and undoes the change. The lambdas capture nothing, so what a
 * perk must remember between calls is kept on its button, in stack, alt_stack or applied_nodes.
 */
#include "game/passives/shop_perks_2016.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/hbox_container.h"
#include "game/core/main_screen.h"
#include "game/effects/card_idioms.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_desc.h"
#include "game/passives/passive_functions.h"
#include "game/passives/passive_idioms.h"
#include "game/passives/passive_slots.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"
#include "game/turn/position_fields.h"

namespace qm {
namespace {

using H = MyPassiveButton::Handler;

// Card type numbers, in the form run_has_card_type and has_type take them.
constexpr int BULL = 0, BEAR = 1, MONKEY = 8;

// Each step adds 0.01 to the card multiplier and 1 to `stack`, which is the record for taking the
// sum back. Two copies and three counted triggers make six steps: stack 6, buff 0.06.
PassiveFunctions feeder() {
  constexpr double UNIT = 0.01;
  PassiveFunctions f = described_passive(
      2018,
      "EVERY TIME A BULL OR A BEAR TYPE CARD TRIGGERS EACH DAY, ALL CARDS' PRICE MODIFYING "
      "EFFECTS ARE TEMPORARILY BUFFED BY +0.01X.");
  // Both types must be in the run's card pools, though either one alone would feed the perk.
  f.can_be_spawned = [](MainScreen* run) {
    return run_has_card_type(*run, BULL) && run_has_card_type(*run, BEAR);
  };
  // A card of both types counts twice.
  listen_while_held(f, {{"bull_type_triggered", H::reserve_passive},
                        {"bear_type_triggered", H::reserve_passive},
                        {"skill_play_finished", H::alt_trigger_passive}});
  // Every trigger of a card still in play counts, retriggers included.
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    // Nothing here asks whether the card was served before, which is what lets a retrigger queue
    // steps again.
    const MySkillButton* card = run->current_queue_skill();
    if (b->temp_disabled || !card || card->remove_queued || card->long_deactivate) return;
    queue_step_per_copy(*run, *b);
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    b->stack += 1;
    buff_all_cards(*run, UNIT);
  };
  // The day's buff ends with the day's play.
  f.alt_trigger = [](MainScreen* run, MyPassiveButton* b) {
    if (!run->day_play->is_ending_skills) return;
    // The buff is taken back before `stack` is cleared, because the amount is worked out from it:
    // a stack of 6 gives -0.06.
    buff_all_cards(*run, -b->stack * UNIT);
    b->stack = 0;
  };
  // Taken away mid-play, the copies lost take their part of the day's buff along.
  f.standing_effect = [](MainScreen* run, MyPassiveButton* b, double copies) {
    // Stack and multiplier shrink together, so the end of the day takes back only what is left. If
    // the share is 2 of a stack of 6, -0.02 goes out now and -0.04 later.
    const double share = share_of_lost_copies(*b, copies, b->stack);
    b->stack -= share;
    buff_all_cards(*run, -share * UNIT);
  };
  return f;
}

PassiveFunctions gorilla_marketing() {
  PassiveFunctions f = subscribed_passive(
      2019,
      "DELETE THE FIRST MONKEY CARD TRIGGERED EACH DAY.\n\nALL OTHER MONKEYS IN QUEUE RECEIVE A "
      "TEMPORARY 2X BUFF TO THEIR EFFECTS.",
      {"monkey_type_triggered"}, H::reserve_passive);
  f.can_be_spawned = [](MainScreen* run) { return run_has_card_type(*run, MONKEY); };
  // The day's first monkey only; every copy records it and takes a step.
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    MySkillButton* card = run->current_queue_skill();
    // A filled `applied_nodes` is the day's lock. It is filled here and not in the step, so a
    // second monkey is turned away even before the first step has run.
    if (!b->live_and_unserved(card) || !b->applied_nodes.empty()) return;
    for (int i = 0; i < copies_of(*b); ++i) {
      b->applied_nodes.push_back(card);
      run->passive_slots().queue_passive_step(b);
    }
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    // This is a local copy of the list, so deleting a card cannot upset the loop below.
    const std::vector<MySkillButton*> queue = run->day_play->queue();
    // The first monkey is looked up in the queue: a card discarded meanwhile is gone.
    if (!b->applied_nodes.empty()) {
      // The search compares pointers without following them, so a card that has left the queue is
      // not touched.
      const auto first = std::find(queue.begin(), queue.end(), b->applied_nodes.front());
      if (first != queue.end()) delete_card(run->card_run, **first);
    }
    for (MySkillButton* card : queue) {
      if (!card->has_type(MONKEY)) continue;
      // Every step doubles again, so two copies give 4x and three give 8x.
      card->price_modifier_mult *= 2;
      if (run->card_run.seams.play_animation)
        run->card_run.seams.play_animation(*card, "inactive_bounce");
    }
    b->applied_nodes.push_back(run->current_queue_skill());
  };
  return f;
}

PassiveFunctions pay_to_work() {
  constexpr int TRADE_COST = 10;
  PassiveFunctions f = described_passive(
      2020,
      "ALL CARDS GAIN +1 TRIGGER COUNT.\n\nTRADING COSTS +10 TOKENS. IF HOLDING LESS THEN 10 "
      "TOKENS, TRADING WILL NOT BE ALLOWED.",
      [](MainScreen* run, MyPassiveButton*, double copies) {
        const int n = static_cast<int>(copies);
        // The cards already dealt get theirs at once; a restored hand has them saved.
        if (n > 0 && !run->on_load) {
          // Only a gain reaches the dealt cards. A lost copy lowers the base count below but
          // leaves the retriggers already handed out.
          const std::vector<MySkillButton*> queue = run->day_play->queue();
          if (!queue.empty() && queue.front()->has_card())
            for (MySkillButton* card : queue) add_retriggers(*card, n);
        }
        run->card_hand->base_skill_repeat_count += n;
        DayPlay& day = *run->day_play;
        // The cost is a lower trade reward: starting from 0, two copies gained pass -20, and
        // losing one of them then adds 10 back.
        day.set_trade_reward(day.trade_reward() - TRADE_COST * n);
      });
  f.can_be_spawned = [](MainScreen* run) { return !short_selling_run(*run); };
  listen_while_held(f, {{"final_card_triggered", H::reserve_passive}});
  f.reserve_passive = reserve_per_copy;
  // The perk only shows itself at the end of each play.
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    b->applied_nodes.push_back(run->current_queue_skill());
  };
  return f;
}

// Each of the last two cards has its own signal, and both lead to the same handler. The step
// serves whichever card is current when it runs, so the reserve does not look at the card.
PassiveFunctions final_sprint() {
  PassiveFunctions f = subscribed_passive(
      2023, "LAST TWO CARDS IN QUEUE GETS +1 TRIGGER COUNT.",
      {"sec_last_card_finished_trigger", "last_card_finished_trigger"}, H::reserve_passive);
  f.reserve_passive = reserve_per_copy;
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    MySkillButton* card = run->current_queue_skill();
    if (!card) return;
    add_retriggers(*card, 1);
    b->applied_nodes.push_back(card);
  };
  return f;
}

PassiveFunctions addict() {
  PassiveFunctions f = subscribed_passive(
      2025, "GAIN A RANDOM PILL AT THE START OF THE DAY, IF THERE IS A REMAINING SLOT.",
      {"new_day_signal"}, H::trigger_passive);
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    if (!run->pill_row) return;
    for (int i = 0; i < copies_of(*b); ++i) {
      // The first empty slot is the one filled (it then moves to the end of the row).
      pill* slot = first_empty_pill_slot(*run->pill_row);
      // A full row ends the loop for the remaining copies too: with three copies and one free
      // slot, the second pass stops here once the first has filled it.
      if (!slot) return;
      if (gain_random_pill(run->card_run)) slot->play_shake();
    }
  };
  return f;
}

PassiveFunctions pharmacist() {
  return described_passive(2026, "GAIN +1 MAX PILL SLOT.",
                           [](MainScreen* run, MyPassiveButton*, double copies) {
                             // Loading a saved run must not widen the row again for copies already
                             // held. A loss is applied in every case.
                             if (copies > 0 && restoring_saved_run(*run)) return;
                             PillRow& row = *run->pill_row;
                             row.set_max_pill(row.max_pill() + static_cast<int>(copies));
                           });
}

// One copy and one pill give stack 2, alt_stack 2 and a buff of 0.02. A second copy brings
// alt_stack to 4 and the buff to 0.04. The next pill, used with two copies, adds 4 to both: the
// text shows 0.06 while the whole buff is 0.08.
PassiveFunctions overdose() {
  constexpr int ID = 2027;
  constexpr double UNIT = 0.01;
  constexpr double PER_PILL = 2;
  PassiveFunctions f;
  f.setup_desc = [](MainScreen*, MyPassiveButton* b) {
    std::string text = passive_description(
        ID,
        "ALL CARDS' PRICE MODIFYING EFFECTS ARE BUFFED BY +0.00X.\n\nEVERY TIME A PILL IS USED, "
        "BUFF PERMANENTLY INCREASED BY +0.02X.");
    if (!b) return text;
    // Without a button the text keeps its 0.00. With one, only the first 0.00 is replaced, and a
    // text that lacks it is returned unchanged.
    if (const auto at = text.find("0.00"); at != std::string::npos)
      text.replace(at, 4, fixed_width_value(b->stack * UNIT));
    return text;
  };
  listen_while_held(f, {{"pill_used", H::trigger_passive}});
  // `stack` counts what the pills gave (the text shows it); `alt_stack` is the perk's
  // whole part of the card multiplier, pills and copies gained later together.
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    const int copies = copies_of(*b);
    b->stack += PER_PILL * copies;
    b->alt_stack += PER_PILL * copies;
    buff_all_cards(*run, PER_PILL * copies * UNIT);
    b->queued_visual_trigger += copies;
  };
  // A copy gained later brings the buff held so far once more; a copy lost takes its
  // part back, and the last one all that is left, so nothing stays in the multiplier.
  f.standing_effect = [](MainScreen* run, MyPassiveButton* b, double copies) {
    if (copies > 0) {
      if (restoring_saved_run(*run)) return;
      // The gain is based on `stack`, not `alt_stack`, so what earlier copies brought is not
      // multiplied again.
      b->alt_stack += copies * b->stack;
      buff_all_cards(*run, copies * b->stack * UNIT);
      return;
    }
    const double share = share_of_lost_copies(*b, copies, b->alt_stack);
    b->alt_stack -= share;
    buff_all_cards(*run, -share * UNIT);
    // With the last copy gone, a copy gained later has to start from an empty buff. This relies on
    // `perk_count` being lowered before the call.
    if (b->perk_count <= 0) b->stack = 0;
  };
  return f;
}

// Works as PHARMACIST does, on the hand's queue slots: loading skips the gain, and a loss narrows
// the queue.
PassiveFunctions bigger_brain() {
  return described_passive(2028, "+1 CARD QUEUE SLOT.",
                           [](MainScreen* run, MyPassiveButton*, double copies) {
                             if (copies > 0 && restoring_saved_run(*run)) return;
                             CardHand& hand = *run->card_hand;
                             hand.set_skill_slot(hand.skill_slot() + static_cast<int>(copies));
                           });
}

PassiveFunctions consistent() {
  PassiveFunctions f = subscribed_passive(2029, "EVERY TIME A COMBO IS TRIGGERED, +3 TOKENS.",
                                          {"combo_triggered"}, H::reserve_passive);
  f.reserve_passive = reserve_per_copy;
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    gain_tokens(*run, 3);
  };
  return f;
}

PassiveFunctions not_my_business() {
  PassiveFunctions f = subscribed_passive(
      2030, "IF YOU OWN NO SHARES, -5% PRICE EVERY TIME THE LAST CARD IN QUEUE TRIGGERS.",
      {"pre_last_card_trigger"}, H::reserve_passive);
  f.can_be_spawned = [](MainScreen* run) { return !short_selling_run(*run); };
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    // The holding is tested when the signal comes and not again in the step. A short position is
    // negative, not zero, so it does not qualify.
    if (run->share_stack == 0) reserve_per_copy(run, b);
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    immediate_price_move(*run, -0.05);
  };
  return f;
}

}  // namespace

// The number given here must match the one inside the builder, which its description is made with.
void register_shop_perks_2016(PassiveEffects& effects) {
  effects.register_passive(2018, feeder());
  effects.register_passive(2019, gorilla_marketing());
  effects.register_passive(2020, pay_to_work());
  effects.register_passive(2023, final_sprint());
  effects.register_passive(2025, addict());
  effects.register_passive(2026, pharmacist());
  effects.register_passive(2027, overdose());
  effects.register_passive(2028, bigger_brain());
  effects.register_passive(2029, consistent());
  effects.register_passive(2030, not_my_business());
}

}  // namespace qm
