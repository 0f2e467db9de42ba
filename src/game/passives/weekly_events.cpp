/*
 * Builds a record of callbacks for each weekly event and registers it under the event's id.
 * Standing effects get a signed copy count: above zero they apply their change to the run,
 * otherwise they take it back, so a change to one direction needs its counterpart in the other.
 * Events tied to a moment subscribe their button to a named notice; the work sits in passive_item,
 * with reserve_passive in front where a card must qualify first. The button carries what lasts
 * between calls: queued_trigger, cleared when the work is taken up, applied_nodes, the cards
 * already dealt with, and stack, an amount to give back.
 */
#include "game/passives/weekly_events.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "game/catalogue/item_dic.h"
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
#include "game/turn/position_fields.h"

namespace qm {
namespace {

using namespace weekly_event;
using H = MyPassiveButton::Handler;

// The effect may be left out; the caller then fills in the hooks that give the record its
// behaviour.
PassiveFunctions event(int id, const char* body, PassiveFunctions::Standing effect = {}) {
  return described_passive(id, body, std::move(effect));
}

// An event subscribing one handler to one notice while it is held.
PassiveFunctions on_notice(int id, const char* body, const char* signal, H handler) {
  PassiveFunctions f = event(id, body);
  // Both lambdas capture the same signal and handler, so the removal names exactly the
  // subscription made here. The signal is kept as a bare pointer and must outlive the record, as
  // the string literals passed below do.
  f.signal_passive = [signal, handler](MainScreen*, MyPassiveButton* b) {
    b->subscribe(signal, handler);
  };
  f.disconnect_passive = [signal, handler](MainScreen*, MyPassiveButton* b) {
    b->unsubscribe(signal, handler);
  };
  return f;
}

// Compares addresses without reading the card, so older entries in applied_nodes are never
// dereferenced here.
bool served(const MyPassiveButton& b, const MySkillButton* card) {
  return std::find(b.applied_nodes.begin(), b.applied_nodes.end(), card) != b.applied_nodes.end();
}

// Reduces a copy count to a direction: three copies gained at once still give +1, and zero falls
// on the removal side with -1.
int sign(double copies) {
  return copies > 0 ? 1 : -1;
}

void add_to_deck(MainScreen& run, int card_id) {
  const CardRecord* row = ItemDic::instance().find_item(card_id);
  // An id without a catalogue row is not refused: like a card with no starting stack, it goes into
  // the draw pile with a stack of 0.
  const double stack = row && row->start_stack ? *row->start_stack : 0;
  add_card_to_deck(run.card_run, card_id, stack, nlohmann::ordered_json::object(), 0,
                   DeckPile::draw_pile);
}

PassiveFunctions recession() {
  return event(RECESSION, "CANNOT SKIP THIS WEEK.\n\nINSTEAD, YOU GET THE OPTION TO SHORT SELL.",
               [](MainScreen* run, MyPassiveButton*, double copies) {
                 DayPlay& day = *run->day_play;
                 // The level is counted on the run and then copied to the day, so the two agree
                 // after a gain and after a removal.
                 run->short_sell_lev += sign(copies);
                 day.short_sell_lev = run->short_sell_lev;
                 day.set_short_sell_is(day.short_sell_is() + sign(copies));
                 // The reward is set outright, not shifted: 0 while the event is held and the base
                 // value afterwards, whatever it was before.
                 if (copies > 0) day.set_short_reward(0);
                 else day.set_short_reward(DayPlay::BASE_SHORT_REWARD);
               });
}

PassiveFunctions uncertainty() {
  PassiveFunctions f = on_notice(UNCERTAINTY,
                                 "2 NULL CARDS WILL BE ADDED TO THE DECK ON DAY START.\n\nNULL "
                                 "CARDS HAVE NO EFFECT, AND WILL BE DELETED UPON TRIGGERING",
                                 "new_day_signal", H::trigger_passive);
  // No served check is made here, so every call puts another two cards in the draw pile.
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    for (int i = 0; i < NULL_CARDS_A_DAY; ++i) add_to_deck(*run, NULL_CARD);
    b->queued_trigger = false;
  };
  return f;
}

PassiveFunctions upturn() {
  // The target change is saved with the run's target and factors: a load leaves it.
  return event(UPTURN, "+5 DAILY TOKENS. WEEKLY TARGET INCREASED.",
               [](MainScreen* run, MyPassiveButton*, double copies) {
                 // The token reward moves on a load too, unlike the target. Gained in play, the
                 // event gives +5 tokens and a target step of +0.4; removal gives -5 and -0.4,
                 // whether loading or not.
                 run->position_fields.base_token_reward += 5 * sign(copies);
                 if (copies < 0 || !run->on_load)
                   shift_week_targets(*run, UPTURN_MULT_STEP * sign(copies));
               });
}

PassiveFunctions zero_interest() {
  return event(ZERO_INTEREST, "GAIN +3 EXTRA TOKENS AT THE END OF THE DAY, BUT RECEIVE NO INTEREST.",
               [](MainScreen* run, MyPassiveButton*, double copies) {
                 run->position_fields.base_token_reward += 3 * sign(copies);
                 // Interest is a switch, not a count: off while copies are gained and on again at
                 // removal, regardless of its earlier state. The token reward above is a sum and
                 // keeps other changes.
                 run->can_earn_interest = copies < 0;
               });
}

PassiveFunctions pickers_market() {
  PassiveFunctions f = on_notice(PICKERS_MARKET,
                                 "CARDS QUEUED IN THE FIRST HALF WILL HAVE NO EFFECT. ALL OTHER "
                                 "CARDS WILL GET +1 TRIGGER COUNT.",
                                 "current_queue_skill_set", H::trigger_passive);
  f.standing_effect = [](MainScreen* run, MyPassiveButton*, double copies) {
    // A gain adds one to the counter but a removal clears it, so two gains and one removal leave
    // 0.
    run->day_play->pickers_enabled = copies > 0 ? run->day_play->pickers_enabled + 1 : 0;
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    const std::vector<MySkillButton*> queue = run->day_play->queue();
    // The division rounds down, so the middle card of an odd queue counts as second half. With 5
    // cards half is 2: cards 0 and 1 are switched off, cards 2 to 4 get one more trigger. A lone
    // card gets the trigger.
    const std::size_t half = queue.size() / 2;
    for (std::size_t i = 0; i < queue.size(); ++i) {
      if (i < half) queue[i]->set_long_deactivate(true);
      else queue[i]->remaining_repeat_count += 1;
    }
    b->queued_trigger = false;
  };
  return f;
}

PassiveFunctions choices_matter() {
  PassiveFunctions f = event(CHOICES_MATTER, "", [](MainScreen* run, MyPassiveButton*, double copies) {
    ShopDefaults& shop = run->shop_defaults;
    // The card count switches between two fixed values, while the reroll cost is shifted by 2 and
    // so keeps changes made to it meanwhile.
    shop.add_count = copies > 0 ? ShopDefaults::FREE_CHOICE_ADD_COUNT : ShopDefaults::BASE_ADD_COUNT;
    shop.start_reroll_cost += 2 * sign(copies);
  });
  // The text has two parts and event() takes a single body, so this hook builds it instead.
  f.setup_desc = [](MainScreen*, MyPassiveButton*) {
    return passive_description(CHOICES_MATTER,
                               "YOU CAN SELECT ANY AMOUNT OF CARDS IN CARD SELECTION, BETWEEN 0 TO 6.",
                               "\n\nCOST TO REROLL CARDS INCREASED BY +2.");
  };
  return f;
}

PassiveFunctions restructuring() {
  PassiveFunctions f = on_notice(RESTRUCTURING, "LAST CARD IN QUEUE WILL DELETE ITSELF AFTER TRIGGERING.",
                                 "last_card_finished_trigger", H::reserve_passive);
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    // Testing the card before queuing means that one already served takes up no step.
    if (!b->live_and_unserved(run->current_queue_skill())) return;
    run->passive_slots().queue_passive_step(b);
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    // Read afresh, since this step runs apart from the test above and there may be no current card
    // by now. The flag is cleared before the early return, so the button is not left marked as
    // waiting.
    MySkillButton* card = run->current_queue_skill();
    b->queued_trigger = false;
    if (!card) return;
    // A card already marked for removal is not deleted a second time, but it is still recorded as
    // served.
    if (!card->remove_queued) delete_card(run->card_run, *card);
    b->applied_nodes.push_back(card);
  };
  return f;
}

PassiveFunctions stampede() {
  PassiveFunctions f = on_notice(STAMPEDE,
                                 "AT THE END OF EVERY DAY, ADD A RANDOM NUMBERED BULL OR A BEAR "
                                 "CARD TO THE DECK.",
                                 "all_skills_finished_triggering", H::trigger_passive);
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    MySkillButton* card = run->current_queue_skill();
    // The current card stands for the day's end: once it is recorded, a repeated notice for it
    // adds nothing more.
    if (served(*b, card)) return;
    // The first draw picks bull or bear at even odds, the second the card, both ends included. 100
    // to 113 is 14 ids, so each bull has a chance of 1 in 28.
    const bool bull = eng::rng().randi_range(1, 2) == 1;
    const int id = static_cast<int>(bull ? eng::rng().randi_range(100, 113)
                                         : eng::rng().randi_range(200, 213));
    add_to_deck(*run, id);
    const CardRecord* row = ItemDic::instance().find_item(id);
    b->show_effect(bull ? "green" : "firebrick", "+" + (row ? eng::tr(row->name) : std::string()));
    b->applied_nodes.push_back(card);
    b->bounce();
  };
  return f;
}

PassiveFunctions lockdown() {
  PassiveFunctions f = on_notice(LOCKDOWN,
                                 "AFTER ALL CARDS TRIGGER, LOCK THREE RANDOM CARDS.\nLOCKED CARDS "
                                 "WILL STAY IN QUEUE UNTIL THE NEXT DAY.",
                                 "last_card_finished_trigger", H::trigger_passive);
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    MySkillButton* current = run->current_queue_skill();
    if (b->temp_disabled || served(*b, current)) return;
    // Cards already locked or about to leave the queue are passed over, so no lock is spent on
    // them.
    std::vector<MySkillButton*> cards;
    for (MySkillButton* card : run->day_play->queue())
      if (!card->is_locked && !card->remove_queued) cards.push_back(card);
    // Random candidates are dropped until three remain, giving each the same chance: of 7, four
    // are erased. With three or fewer nothing is erased and all are locked. The upper bound is
    // size minus one because the range includes both ends.
    while (cards.size() > static_cast<std::size_t>(LOCKDOWN_LOCKS))
      cards.erase(cards.begin() + eng::rng().randi_range(0, static_cast<int>(cards.size()) - 1));
    for (MySkillButton* card : cards) card->set_is_locked(true);
    b->applied_nodes.push_back(current);
  };
  return f;
}

PassiveFunctions black_friday() {
  PassiveFunctions f = on_notice(BLACK_FRIDAY,
                                 "SKIPPING GIVES YOU 5 LESS TOKENS.\nHOWEVER, SKIPPING ON FRIDAY "
                                 "THIS WEEK WILL GIVE +20 EXTRA TOKENS.",
                                 "friday_started", H::trigger_passive);
  // The button's `stack` holds the event's net change of the skip reward, so the
  // removal gives back exactly what it took, before or after Friday. A load restores
  // both from the save.
  f.standing_effect = [](MainScreen* run, MyPassiveButton* b, double copies) {
    DayPlay& day = *run->day_play;
    if (copies > 0) {
      if (run->on_load) return;
      day.set_skip_reward(day.skip_reward() - BLACK_FRIDAY_SKIP_CUT);
      b->stack = -BLACK_FRIDAY_SKIP_CUT;
    } else {
      // Subtracting the stack reverses its sign. Removed before Friday it is -5 and the reward
      // rises by 5; removed afterwards it is -5 + 25 = 20 and the reward falls by 20.
      day.set_skip_reward(day.skip_reward() - static_cast<int>(b->stack));
      b->stack = 0;
    }
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    DayPlay& day = *run->day_play;
    // The bonus of 25 also covers the cut of 5, which leaves the reward 20 above its value before
    // the event, as the text says.
    day.set_skip_reward(day.skip_reward() + BLACK_FRIDAY_BONUS);
    b->stack += BLACK_FRIDAY_BONUS;
    b->queued_trigger = false;
  };
  return f;
}

PassiveFunctions oil_shock() {
  PassiveFunctions f = on_notice(OIL_SHOCK,
                                 "RED (NEGATIVE) CARDS HAVE 1 IN 2 CHANCE TO GET +1 TRIGGER COUNT.",
                                 "red_card_trigger", H::reserve_passive);
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    if (!b->live_and_unserved(run->current_queue_skill())) return;
    // The roll is made before queuing, so a lost one queues no step and records no card as served.
    if (eng::rng().randi_range(1, 2) == 1) run->passive_slots().queue_passive_step(b);
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    MySkillButton* card = run->current_queue_skill();
    if (!card) return;
    // Raises the count on the card itself, then records the card, so that the test in the reserve
    // hook can turn it away next time.
    card->remaining_repeat_count += 1;
    b->applied_nodes.push_back(card);
  };
  return f;
}

}  // namespace

// The id is given twice for each event, as registry key and inside its record, and the two must
// match.
void register_weekly_events(PassiveEffects& effects) {
  effects.register_passive(RECESSION, recession());
  effects.register_passive(UNCERTAINTY, uncertainty());
  effects.register_passive(UPTURN, upturn());
  effects.register_passive(ZERO_INTEREST, zero_interest());
  effects.register_passive(PICKERS_MARKET, pickers_market());
  effects.register_passive(CHOICES_MATTER, choices_matter());
  effects.register_passive(RESTRUCTURING, restructuring());
  effects.register_passive(STAMPEDE, stampede());
  effects.register_passive(LOCKDOWN, lockdown());
  effects.register_passive(
      DULL_MARKET, event(DULL_MARKET, "ALL CARDS' PRICE MODIFYING EFFECTS ARE DEBUFFED BY -0.25X.",
                         [](MainScreen* run, MyPassiveButton*, double copies) {
                           DayPlay& day = *run->day_play;
                           // Shifts the current factor instead of setting it: 1.00 becomes 0.75
                           // and returns to 1.00, and changes from elsewhere are kept.
                           day.set_card_modif_mult(day.card_modif_mult() - 0.25 * sign(copies));
                         }));
  effects.register_passive(
      HOLIDAYS, event(HOLIDAYS, "-2 CARD QUEUE SLOT.", fewer_queue_slots(HOLIDAYS_SLOTS)));
  effects.register_passive(
      CURSED, event(CURSED, "CHANCE FOR CURSED PERKS TO BE OFFERED IN SHOP IS SIGNIFICANTLY INCREASED.",
                    [](MainScreen* run, MyPassiveButton*, double copies) {
                      run->shop_defaults.cursed_shop_chance += 30 * sign(copies);
                    }));
  effects.register_passive(
      INEFFICIENT, event(INEFFICIENT, "REQUIRED CARD COUNT TO TRIGGER COMBOS +2.",
                         [](MainScreen* run, MyPassiveButton*, double copies) {
                           DayPlay& day = *run->day_play;
                           // The same call serves both directions: a combo that needs 3 cards
                           // needs 5 while the event is held, and 3 again after the -2.
                           day.add_min_cards_for_combo(2 * sign(copies));
                         }));
  effects.register_passive(BLACK_FRIDAY, black_friday());
  effects.register_passive(OIL_SHOCK, oil_shock());
  effects.register_passive(
      DEMAND_SHOCK,
      event(DEMAND_SHOCK,
            "PILLS ARE INFINITELY REFILLED AFTER THEY ARE BOUGHT.\nHOWEVER, PILL PRICES ARE "
            "INCREASED BY +3 TOKENS.",
            [](MainScreen* run, MyPassiveButton*, double copies) {
              ShopDefaults& shop = run->shop_defaults;
              // Works from the current price, so other changes to it survive the removal: 4
              // becomes 7, then 4 again.
              shop.set_pill_buy_cost(shop.pill_buy_cost() + 3 * sign(copies));
            }));
}

}  // namespace qm
