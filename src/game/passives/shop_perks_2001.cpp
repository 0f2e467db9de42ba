/*
 * Defines eleven shop perks as sets of functions and registers each set under its passive id.
 * Perks that answer a signal during card play queue steps in reserve_passive, and passive_item
 * later carries out one step for one copy, so it must look up the current card anew. Perks that
 * shift a rule of the run do it in a standing effect, which receives the change in copies,
 * negative on removal, and so reverses itself. Perks 2001 and 2012 keep a running buff, with the
 * button's stack recording how much of the cards' multiplier is theirs.
 */
#include "game/passives/shop_perks_2001.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "game/core/main_screen.h"
#include "game/core/screen_animations.h"
#include "game/core/services.h"
#include "game/effects/card_idioms.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_desc.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_functions.h"
#include "game/passives/passive_idioms.h"
#include "game/passives/passive_slots.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill_row.h"
#include "game/turn/position_fields.h"

namespace qm {
namespace {

using H = MyPassiveButton::Handler;

constexpr int ONE_TRICK_PONY = 2009;
constexpr int VITAMINS_PILL = 8;
constexpr int BULL = 0, BEAR = 1, BIRD = 3, INVESTOR = 4;
constexpr const char* BUFF_MARK = "0.00";
constexpr const char* PONY_NOTICE = "retriggered_5_times";

// The live text writes the buff the button holds where the catalogue text has 0.00.
std::string with_buff(std::string text, double buff) {
  // Only the first 0.00 is replaced, so the fixed +0.01X later in the text of perk 2001 stays. A
  // text without the mark comes back unchanged.
  if (const auto at = text.find(BUFF_MARK); at != std::string::npos)
    text.replace(at, std::string(BUFF_MARK).size(), fixed_width_value(buff));
  return text;
}

// A buff counted in `stack` (units of `unit`) and kept in the card multiplier: lost
// copies take their part of it back with them.
PassiveFunctions::Standing held_buff_leaves_with_copies(double unit) {
  // The stack and the cards' multiplier must fall together, or a later loss would take back the
  // wrong amount. If the lost share is 2 of a stack of 6 at a unit of 0.01, the stack becomes 4
  // and the cards lose 0.02. The unit is captured by value because the function outlives this
  // call.
  return [unit](MainScreen* run, MyPassiveButton* b, double copies) {
    const double share = share_of_lost_copies(*b, copies, b->stack);
    if (share == 0) return;
    b->stack -= share;
    buff_all_cards(*run, -share * unit);
  };
}

PassiveFunctions recycler() {
  constexpr int ID = 2001;
  constexpr double UNIT = 0.01;
  PassiveFunctions f;
  f.setup_desc = [](MainScreen*, MyPassiveButton* b) {
    const std::string text = passive_description(
        ID,
        "ALL CARDS' PRICE MODIFYING EFFECTS ARE BUFFED BY +0.00X.\n\nEVERY TIME A CARD IS "
        "DELETED IN QUEUE, BUFF PERMANENTLY INCREASED BY +0.01X.");
    return b ? with_buff(text, b->stack * UNIT) : text;
  };
  // One signal feeds two handlers that exclude each other: reserve_passive needs a card in play,
  // alt_trigger needs none, so a deletion is not counted twice.
  listen_while_held(
      f, {{"removed_card", H::reserve_passive}, {"removed_card", H::alt_trigger_passive}});
  // A deletion while the queue plays: one step per copy.
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    MySkillButton* card = run->current_queue_skill();
    if (!card || !b->live_and_unserved(card)) return;
    queue_step_per_copy(*run, *b);
  };
  // One step stands for one copy. Three copies queue three steps and add 3 to the stack and 0.03
  // to the cards, the same total alt_trigger adds in one go.
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    b->stack += 1;
    buff_all_cards(*run, UNIT);
  };
  // A deletion outside the play (a pill, the ROT mode) counts at once; one that finds
  // passive steps still waiting counts for neither handler.
  f.alt_trigger = [](MainScreen* run, MyPassiveButton* b) {
    if (run->current_queue_skill() || run->queued_passive_tick() > 0) return;
    const int copies = copies_of(*b);
    b->stack += copies;
    buff_all_cards(*run, copies * UNIT);
    b->queued_visual_trigger += copies;
  };
  f.standing_effect = held_buff_leaves_with_copies(UNIT);
  return f;
}

PassiveFunctions rapidfire() {
  PassiveFunctions f = subscribed_passive(2002, "FIRST CARD IN QUEUE GETS +2 TRIGGERS.",
                                          {"first_card_finished_trigger"}, H::reserve_passive);
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    if (b->live_and_unserved(run->current_queue_skill())) queue_step_per_copy(*run, *b);
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    // The step runs after the signal that queued it, so the card is fetched again and may be gone.
    MySkillButton* card = run->current_queue_skill();
    if (!card) return;
    add_retriggers(*card, 2);
    // Marks the card as served, so a later notice for it queues nothing more until
    // reset_passive_flags clears the list. With two copies, two steps have by then given it 4
    // extra triggers.
    b->applied_nodes.push_back(card);
  };
  return f;
}

PassiveFunctions crowlike() {
  PassiveFunctions f =
      subscribed_passive(2005, "1 IN 3 CHANCE TO GAIN A TOKEN WHEN A BIRD CARD TRIGGERS.",
                         {"bird_type_triggered"}, H::reserve_passive);
  f.can_be_spawned = [](MainScreen* run) { return run_has_card_type(*run, BIRD); };
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    // No check for a card already served: the same card gets a new draw each time it triggers.
    if (!b->temp_disabled) queue_step_per_lucky_copy(*run, *b, 3);
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    gain_tokens(*run, 1);
  };
  return f;
}

PassiveFunctions poacher() {
  PassiveFunctions f = subscribed_passive(
      2006, "1 IN 5 CHANCE FOR BULL AND BEAR TYPE CARDS TO BE DELETED UPON TRIGGERING.",
      {"bull_type_triggered", "bear_type_triggered"}, H::reserve_passive);
  f.can_be_spawned = [](MainScreen* run) {
    return run_has_card_type(*run, BULL) && run_has_card_type(*run, BEAR);
  };
  // A card of both types raises both notices and draws twice.
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    if (!b->temp_disabled) queue_step_per_lucky_copy(*run, *b, 5);
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    // The card deleted is the one in play when the step runs; with none in play the step does
    // nothing.
    if (MySkillButton* card = run->current_queue_skill()) delete_card(run->card_run, *card);
  };
  return f;
}

PassiveFunctions fomo() {
  PassiveFunctions f = subscribed_passive(
      2007,
      "IF PRICE RISES +5% OR MORE IN A SINGLE TICK, BUY +1 SHARE, EVEN IF BALANCE IS "
      "INSUFFICIENT.\n(ONLY TRIGGERS WHEN HOLDING AT LEAST 1 SHARE)",
      {"rise_over_5p"}, H::reserve_passive);
  // Only a bought position qualifies: a short one or none never does.
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    // The position is tested when the steps are queued, not again when they run. Two copies buy
    // two shares, one per step.
    if (!b->temp_disabled && run->share_stack >= 1) queue_step_per_copy(*run, *b);
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    // The share is added straight to the position, with no look at the balance in this step.
    run->day_play->add_to_position(1);
    if (run->animations) run->animations->play(run->enable_flash ? "NewPhase" : "NewPhase_noflash");
  };
  return f;
}

PassiveFunctions risk_taker() {
  constexpr double ALLOWANCE = 1000;
  return described_passive(2008, "BALANCE CAN GO EXTRA \n-$1000 WHEN BUYING SHARES.",
                           [](MainScreen* run, MyPassiveButton*, double copies) {
                             // Two copies raise the limit by 2000; removing them passes -2 and
                             // takes the same 2000 back.
                             run->day_play->negative_buy_limit += ALLOWANCE * copies;
                           });
}

// ONE TRICK PONY gives its copies to a random non-cursed perk other than itself, and to
// itself when there is none.
int pony_target(const MainScreen& run) {
  // The pony's own id is among the held ones and must be left out, or it could be drawn while
  // other perks are there to receive the copies.
  std::vector<int> others;
  for (int id : run.all_passive_indexes)
    if (id != ONE_TRICK_PONY) others.push_back(id);
  return random_non_cursed_perk(others, eng::rng()).value_or(ONE_TRICK_PONY);
}

PassiveFunctions one_trick_pony() {
  PassiveFunctions f = subscribed_passive(
      ONE_TRICK_PONY,
      "IF A CARD TRIGGERS MORE THAN 5 TIMES IN A SINGLE DAY, REMOVE THIS PERK AND ADD TWO "
      "STACKS TO ANOTHER RANDOM NON-CURSED PERK.",
      {PONY_NOTICE}, H::reserve_passive);
  // Offered only to a run that holds some passive already.
  f.can_be_spawned = [](MainScreen* run) { return !run->all_passive_indexes.empty(); };
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    if (b->live_and_unserved(run->current_queue_skill())) queue_step_per_copy(*run, *b);
  };
  // Each step spends one copy on its own target. With no other perk to give to, the two
  // copies go to the pony itself, which ends the step one copy richer and listening on.
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    b->applied_nodes.push_back(run->current_queue_skill());
    // Drawn once per step, so both copies go to the same perk, while another copy's step draws its
    // own target.
    const int target = pony_target(*run);
    run->add_new_passive_button(target, true);
    run->add_new_passive_button(target, true);
    // The count is read after the gift and before a copy is spent. A lone pony that gave to itself
    // stands at 3, keeps listening and ends at 2; one that gave to another perk still stands at 1,
    // so it stops listening before its last copy goes.
    if (b->perk_count <= 1) b->unsubscribe(PONY_NOTICE, H::reserve_passive);
    consume_a_copy(*b);
  };
  return f;
}

PassiveFunctions efficient() {
  PassiveFunctions f =
      described_passive(2011, "REQUIRED CARD COUNT TO TRIGGER COMBOS -1.\n(MINIMUM: 2)",
                        [](MainScreen* run, MyPassiveButton*, double copies) {
                          // Gaining a copy lowers the requirement by 1, and losing one passes -1,
                          // which raises it again.
                          run->day_play->add_min_cards_for_combo(-static_cast<int>(copies));
                        });
  // Not offered once the requirement is down to 2, the minimum its text names.
  f.can_be_spawned = [](MainScreen* run) { return run->day_play->min_cards_for_combo() > 2; };
  return f;
}

PassiveFunctions strategist() {
  constexpr int ID = 2012;
  constexpr double UNIT = 0.02;
  PassiveFunctions f;
  f.setup_desc = [](MainScreen*, MyPassiveButton* b) {
    std::string text = passive_description(
        ID,
        "EVERY TIME YOU MOVE OR DISCARD A CARD EACH DAY, ALL CARDS TEMPORARILY GAIN +0.02X "
        "BUFF TO THEIR PRICE MODIFYING EFFECTS.");
    if (!b) return text;
    // The placeholder is searched for after translation, so a translated line must keep XXX for
    // the number to appear. A stack of 3 gives a value of 0.06. Without a button only the
    // catalogue text is returned.
    std::string now = eng::tr("\n\nCURRENTLY +XXX");
    if (const auto at = now.find("XXX"); at != std::string::npos)
      now.replace(at, 3, fixed_width_value(b->stack * UNIT) + "X");
    return text + now;
  };
  // Moves and discards go straight to trigger_passive, with no reserve step, so this perk does not
  // hold up the card play with queued steps.
  listen_while_held(f, {{"moved_card", H::trigger_passive},
                        {"discarded_card", H::trigger_passive},
                        {"skill_play_finished", H::alt_trigger_passive}});
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    const int copies = copies_of(*b);
    // One call covers all copies: with two, the stack grows by 2 and the cards gain 0.04.
    b->stack += copies;
    buff_all_cards(*run, copies * UNIT);
    b->queued_visual_trigger += copies;
  };
  // The day's buff ends with the day's play.
  f.alt_trigger = [](MainScreen* run, MyPassiveButton* b) {
    // The signal can also arrive when the day's play is not ending, and then the buff must stay.
    if (!run->day_play->is_ending_skills) return;
    // The amount to take back is worked out from the stack, so this comes before the stack is
    // zeroed. A stack of 4 takes 0.08 off the cards.
    buff_all_cards(*run, -b->stack * UNIT);
    b->stack = 0;
  };
  // Copies lost during the day lower the stack along with the buff, so the day's end takes back
  // only what is left.
  f.standing_effect = held_buff_leaves_with_copies(UNIT);
  return f;
}

PassiveFunctions antiwork() {
  constexpr int BONUS = 3;
  PassiveFunctions f =
      described_passive(2014, "SKIPPING GRANTS YOU EXTRA +3 TOKENS.",
                        [](MainScreen* run, MyPassiveButton*, double copies) {
                          DayPlay& day = *run->day_play;
                          // Adds to the current reward instead of setting it, so changes from
                          // elsewhere survive. Two copies give 6 more tokens, and losing both
                          // takes 6 away.
                          day.set_skip_reward(day.skip_reward() + BONUS * static_cast<int>(copies));
                        });
  f.can_be_spawned = [](MainScreen* run) { return !short_selling_run(*run); };
  return f;
}

PassiveFunctions social_butterfly() {
  PassiveFunctions f = subscribed_passive(
      2015,
      "INVESTOR CARDS HAVE 1 IN 5 CHANCE TO GIVE A VITAMIN PILL ON TRIGGER.\n\n(MUST HAVE EMPTY "
      "PILL SLOT.)",
      {"investor_type_triggered"}, H::reserve_passive);
  f.can_be_spawned = [](MainScreen* run) { return run_has_card_type(*run, INVESTOR); };
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    if (b->live_and_unserved(run->current_queue_skill())) queue_step_per_lucky_copy(*run, *b, 5);
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    PillRow* row = run->pill_row;
    // Room is checked when the step runs, because an earlier step for the same card may have
    // filled the last slot. A full or absent pill row gets no pill.
    if (row && static_cast<int>(row->all_pill_indexes.size()) < row->max_pill())
      row->add_new_pill(VITAMINS_PILL);
    audio().play_sound("cash_perk_sfx");
  };
  return f;
}

}  // namespace

// Each id here must match the one used inside its function above, which selects the perk's
// description.
void register_shop_perks_2001(PassiveEffects& effects) {
  effects.register_passive(2001, recycler());
  effects.register_passive(2002, rapidfire());
  effects.register_passive(2005, crowlike());
  effects.register_passive(2006, poacher());
  effects.register_passive(2007, fomo());
  effects.register_passive(2008, risk_taker());
  effects.register_passive(ONE_TRICK_PONY, one_trick_pony());
  effects.register_passive(2011, efficient());
  effects.register_passive(2012, strategist());
  effects.register_passive(2014, antiwork());
  effects.register_passive(2015, social_butterfly());
}

}  // namespace qm
