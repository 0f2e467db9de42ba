/*
 * Builds the perks from COMMON GROUND to HARMONY and registers each under its number. Some act
 * through a signed count of copies or a grant for each copy gained, while the others wait for a
 * signal. A signal either runs the step directly or first passes a reserve function, which tests
 * the current card and queues steps for it. Steps look up the current card and the queue again
 * when they run, since earlier steps may have changed both. `applied_nodes` records served cards,
 * and `temp_stacks` marks a success or a first card already taken.
 */
#include "game/passives/shop_perks_2046.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/io/random.h"
#include "engine/ui/control.h"
#include "game/core/main_screen.h"
#include "game/effects/card_idioms.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_desc.h"
#include "game/passives/passive_functions.h"
#include "game/passives/passive_idioms.h"
#include "game/passives/passive_slots.h"
#include "game/pills/pill_dic.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill_row.h"

namespace qm {
namespace {

using namespace shop_perk;
using H = MyPassiveButton::Handler;
using Json = nlohmann::ordered_json;

// Gives -1 for a card that is not in the queue. JOKER relies on this: its backward loop then does
// not run, and its step stops at the check for two cards in front.
int position_of(const std::vector<MySkillButton*>& queue, const MySkillButton* card) {
  for (std::size_t i = 0; i < queue.size(); ++i)
    if (queue[i] == card) return static_cast<int>(i);
  return -1;
}

PassiveFunctions common_ground() {
  PassiveFunctions f = described_passive(
      COMMON_GROUND, "", grant_per_copy(
                             [](MainScreen& run, MyPassiveButton&) {
                               // The room is checked for each grant on its own, so a grant that
                               // finds the row full, or no row at all, adds nothing.
                               PillRow* row = run.pill_row;
                               if (row && static_cast<int>(row->all_pill_indexes.size()) <
                                              row->max_pill())
                                 row->add_new_pill(WHITE_POWDER_PILL);
                             },
                             true));
  // The text quotes the pill's own name and description, so it is put together at each request and
  // not once at registration.
  f.setup_desc = [](MainScreen*, MyPassiveButton*) {
    const PillsDic& pills = PillsDic::instance();
    return passive_description(COMMON_GROUND,
                               "IMMEDIATELY GAIN WHITE POWDER.\n\n(MUST HAVE EMPTY PILL SLOT.)") +
           "\n\n(" + pills.name_of(WHITE_POWDER_PILL) + ": " +
           pills.setup_desc(WHITE_POWDER_PILL) + ")";
  };
  return f;
}

PassiveFunctions vip() {
  // The cut goes with each copy removed; the shop never charges below 0.
  PassiveFunctions f = described_passive(
      VIP, "PERK PRICE -3 TOKENS.\n\n(PERK PRICE CANNOT GO BELOW 0)",
      [](MainScreen* run, MyPassiveButton*, double copies) {
        // The stored cost may drop below 0, which keeps the removal exact. With a cut of 3, a cost
        // of 2 becomes -1 and returns to 2; stopping at 0 here would return it to 3.
        run->shop_defaults.perk_buy_cost -= static_cast<int>(VIP_PRICE_CUT * copies);
      });
  // The perk is not offered once perks cost nothing. Without a run there is no cost to test, and
  // it is allowed.
  f.can_be_spawned = [](MainScreen* run) { return !run || run->shop_defaults.perk_buy_cost > 0; };
  return f;
}

PassiveFunctions hot_tempered() {
  PassiveFunctions f = subscribed_passive(
      HOT_TEMPERED, "LAST CARD IN QUEUE GETS 1 IN 3 CHANCE TO DELETE ITSELF AFTER TRIGGERING.",
      {"pre_last_card_trigger"}, H::reserve_passive);
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    // The draws are made here, one for each copy, and only the lucky ones queue a step. At 1 in 3,
    // two copies delete the card with a chance of 5 in 9.
    if (b->live_and_unserved(run->current_queue_skill()))
      queue_step_per_lucky_copy(*run, *b, HOT_TEMPERED_ODDS);
  };
  // Never marked as served: each live trigger of the last card gives new chances.
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    MySkillButton* card = run->current_queue_skill();
    if (!card || card->remove_queued) return;
    // The card must still sit in the hand's last slot when the step runs: with five slots that is
    // index 4. In a shorter queue the last card does not qualify.
    if (position_of(run->day_play->queue(), card) != run->card_hand->skill_slot() - 1) return;
    delete_card(run->card_run, *card);
  };
  return f;
}

PassiveFunctions runners_up() {
  PassiveFunctions f = subscribed_passive(RUNNERS_UP,
                                          "+1 TOKEN EVERY TIME THE SECOND CARD IN QUEUE TRIGGERS.",
                                          {"pre_second_card_trigger"}, H::reserve_passive);
  // The signal already names the second card, so the reserve needs no check of its own.
  f.reserve_passive = reserve_per_copy;
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    gain_tokens(*run, 1);
  };
  return f;
}

PassiveFunctions lucky() {
  PassiveFunctions f = subscribed_passive(
      LUCKY, "1 IN 5 CHANCE FOR COST TO NOT INCREASE WHEN MOVING OR DISCARDING CARDS.",
      {"moved_card", "discarded_card"}, H::trigger_passive);
  // The action raises its cost right after this notice: a success takes that rise back
  // beforehand. `temp_stacks` marks the first success of the action.
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    HandModes& modes = run->hand_modes;
    for (int i = 0; i < copies_of(*b); ++i) {
      // The draw stands before the test of `temp_stacks`, so every copy draws even after a
      // success, but only the first success counts.
      if (eng::rng().randi_range(1, LUCKY_ODDS) != 1 || b->temp_stacks != 0) continue;
      b->temp_stacks = 1;
      // With a cost of 6 and a scale of 2, the cost is set to 4 and the action's own rise brings
      // it back to 6.
      modes.set_hand_modify_cost(modes.hand_modify_cost() - modes.modify_cost_scale);
      b->queued_visual_trigger += 1;
    }
    // Cleared at the end of the step, so that the next move or discard can succeed again.
    b->temp_stacks = 0;
  };
  return f;
}

PassiveFunctions rich_get_richer() {
  // A pack is paid for when opened: the doubling is of what is left after paying.
  return described_passive(RICH_GET_RICHER, "DOUBLE TOKENS.\n(MAXIMUM: +100)",
                           grant_per_copy(
                               [](MainScreen& run, MyPassiveButton&) {
                                 // Holding 40 tokens gains 40, and with a maximum of 100, holding
                                 // 250 gains 100. The amount is read at each grant, so a second
                                 // copy doubles what the first one left.
                                 gain_tokens(run, std::min(run.tokens, RICH_GET_RICHER_MAX));
                               },
                               false));
}

PassiveFunctions resetter() {
  return described_passive(
      RESETTER,
      "ADD 'RESET' CARD TO THE DECK.\n\nRESET CARD WILL SET THE PRICE TO $100 UPON TRIGGERING, "
      "THEN DELETE ITSELF.",
      grant_per_copy(
          [](MainScreen& run, MyPassiveButton&) {
            // The perk sets no price itself; it only puts the card into the draw pile.
            add_card_to_deck(run.card_run, RESET_CARD, 0, Json::object(), 0, DeckPile::draw_pile);
          },
          true));
}

// THE SHORT and THE LONG: the first card of the colour to finish its triggers in the
// day plays once more per copy.
PassiveFunctions first_of_colour(int id, const char* body, const char* signal) {
  PassiveFunctions f = subscribed_passive(id, body, {signal}, H::reserve_passive);
  // The lambda keeps `body` as a pointer and does not copy the text, so callers must pass strings
  // that outlive it, as string literals do.
  f.setup_desc = [id, body](MainScreen*, MyPassiveButton*) {
    // The English keys run the bracket into the word before it.
    std::string text = passive_description(id, body);
    // Puts a space before each opening bracket: "RED(NEGATIVE)" becomes "RED (NEGATIVE)".
    std::string spaced;
    for (char c : text) {
      if (c == '(') spaced += ' ';
      spaced += c;
    }
    return spaced;
  };
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    // `temp_stacks` closes the perk to later cards. It rises in the step and is tested only here,
    // so the steps of all copies, queued together for one card, still take effect.
    if (b->live_and_unserved(run->current_queue_skill()) && b->temp_stacks == 0)
      queue_step_per_copy(*run, *b);
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    MySkillButton* card = run->current_queue_skill();
    if (!card) return;
    b->temp_stacks += 1;
    add_retriggers(*card, 1);
    b->applied_nodes.push_back(card);
  };
  return f;
}

PassiveFunctions underdog() {
  PassiveFunctions f = subscribed_passive(
      UNDERDOG,
      "IF EXACTLY ONE GREEN CARD, OR ONE RED CARD IS IN QUEUE, IT GETS PERMANENT +2 TRIGGER "
      "COUNT.",
      {"green_card_trigger", "red_card_trigger"}, H::reserve_passive);
  // Other cards count in any state; a card of neither colour never qualifies.
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    MySkillButton* card = run->current_queue_skill();
    if (!card || !b->live_and_unserved(card)) return;
    if (card->mycolor != "RED" && card->mycolor != "GREEN") return;
    // Each colour is judged apart: with two red cards and one green, the green one qualifies and
    // the red ones rule each other out.
    for (const MySkillButton* other : run->day_play->queue())
      if (other != card && other->mycolor == card->mycolor) return;
    queue_step_per_copy(*run, *b);
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    MySkillButton* card = run->current_queue_skill();
    if (!card) return;
    // The gain is meant to last, so it goes through an upgrade of the card and not through
    // add_retriggers. Each copy's step upgrades once more.
    upgrade_in_place(*card, UNDERDOG_LEVELS);
    b->applied_nodes.push_back(card);
  };
  return f;
}

// JOKER's test for a card that counts towards a row: one queued for removal or deactivated breaks
// it.
bool in_play(const MySkillButton& card) {
  return !card.remove_queued && !card.deactivate;
}

PassiveFunctions joker() {
  PassiveFunctions f = subscribed_passive(
      JOKER,
      "IF THREE IDENTICAL CARDS ARE QUEUED IN A ROW, DELETE THE FIRST TWO, AND GIVE THE LAST ONE "
      "PERMANENT +1 TRIGGER COUNT.",
      {"card_triggered"}, H::reserve_passive);
  // The run ends at the current card and counts back towards the front of the queue.
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    MySkillButton* card = run->current_queue_skill();
    if (!card || !b->live_and_unserved(card) || !in_play(*card)) return;
    const std::vector<MySkillButton*> queue = run->day_play->queue();
    int run_length = 0;
    // With four identical cards, the third finds a run of 3 and queues the steps. After those have
    // deleted the first two, the fourth counts only itself and the third, a run of 2.
    for (int i = position_of(queue, card); i >= 0; --i) {
      if (queue[i]->myindex != card->myindex || !in_play(*queue[i])) break;
      ++run_length;
    }
    // The length must match exactly, so a card at the end of a longer unbroken run does not
    // qualify.
    if (run_length == JOKER_RUN) queue_step_per_copy(*run, *b);
  };
  // A second copy's step finds the first two deleted already.
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    MySkillButton* card = run->current_queue_skill();
    if (!card) return;
    const std::vector<MySkillButton*> queue = run->day_play->queue();
    const int at = position_of(queue, card);
    // The queue may have changed since the reserve. Too few cards in front, or a card no longer
    // found, ends the step before the indexes below could go under 0.
    if (at < JOKER_RUN - 1) return;
    // Takes the two cards just before the current one: at index 4 these are 2 and 3.
    for (int i = at - (JOKER_RUN - 1); i < at; ++i) delete_card(run->card_run, *queue[i]);
    upgrade_in_place(*card, 1);
    add_retriggers(*card, 1);
    b->applied_nodes.push_back(card);
  };
  return f;
}

PassiveFunctions archer() {
  PassiveFunctions f = subscribed_passive(
      ARCHER,
      "AT THE START OF THE DAY, MARK A RANDOM QUEUE SLOT.\nCARD IN THE MARKED SLOT WILL GET +2 "
      "TRIGGERS.",
      {"new_day_signal"}, H::trigger_passive);
  // The day's play gives the card there its triggers; the day reset clears the mark.
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    const int slots = run->card_hand->skill_slot();
    // Without slots the upper bound of the draw would be -1, below its lower bound.
    if (slots <= 0) return;
    const int marked = eng::rng().randi_range(0, slots - 1);
    b->stack = marked;
    // The day's play holds a single marked slot, so a later mark replaces the one before it.
    run->day_play->marked_slot_2058 = marked;
    const std::vector<MySkillButton*> queue = run->day_play->queue();
    // The marked slot may lie beyond the cards in the queue, and a card may have no arrow. The
    // mark stands in both cases, and only the display is left out.
    if (marked < static_cast<int>(queue.size()) && queue[marked]->conditional_arrow)
      queue[marked]->conditional_arrow->show();
  };
  return f;
}

PassiveFunctions harmony() {
  PassiveFunctions f = subscribed_passive(
      HARMONY,
      "IF THERE ARE 4 OR MORE DIFFERENT TYPED CARDS IN QUEUE, ALL CARDS' PRICE MODIFYING EFFECTS "
      "ARE PERMANENTLY BUFFED BY +0.05X.\n\n(BUFF IS ADDED AFTER ALL CARDS FINISH TRIGGERING).",
      {"skill_play_finished"}, H::trigger_passive);
  // Deleted and dead cards count; the buff stays after the perk is gone.
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    // Counts distinct types, not cards. A card can carry several, so two cards with two different
    // types each already make four.
    std::set<long long> types;
    for (const MySkillButton* card : run->day_play->queue())
      types.insert(card->id.begin(), card->id.end());
    // One step serves all copies, hence the factor: at 0.05 each, two copies add 0.10.
    if (static_cast<int>(types.size()) >= HARMONY_TYPES)
      buff_all_cards(*run, HARMONY_BUFF * copies_of(*b));
  };
  return f;
}

}  // namespace

// THE SHORT and THE LONG share one builder and differ in number, text and signal. Their number is
// passed twice, to the registry and to the builder, and both must agree.
void register_shop_perks_2046(PassiveEffects& effects) {
  effects.register_passive(COMMON_GROUND, common_ground());
  effects.register_passive(VIP, vip());
  effects.register_passive(HOT_TEMPERED, hot_tempered());
  effects.register_passive(RUNNERS_UP, runners_up());
  effects.register_passive(LUCKY, lucky());
  effects.register_passive(RICH_GET_RICHER, rich_get_richer());
  effects.register_passive(RESETTER, resetter());
  effects.register_passive(THE_SHORT,
                           first_of_colour(THE_SHORT,
                                           "FIRST RED(NEGATIVE) CARD IN QUEUE GETS +1 TRIGGER.",
                                           "red_card_trigger"));
  effects.register_passive(THE_LONG,
                           first_of_colour(THE_LONG,
                                           "FIRST GREEN(POSITIVE) CARD IN QUEUE GETS +1 TRIGGER.",
                                           "green_card_trigger"));
  effects.register_passive(UNDERDOG, underdog());
  effects.register_passive(JOKER, joker());
  effects.register_passive(ARCHER, archer());
  effects.register_passive(HARMONY, harmony());
}

}  // namespace qm
