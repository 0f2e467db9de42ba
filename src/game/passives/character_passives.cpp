/*
 * Builds the passives tied to characters and registers them under their ids. The builders share
 * three shapes: a text alone, a text with a standing effect, and a text with a step that answers a
 * notice. A standing effect receives a copy count and assigns a fixed value when it is above 0 and
 * the default otherwise, except that the skip reward is adjusted by a difference. The steps
 * answering a notice change the run and then clear queued_trigger. A passive registered with a
 * text alone has its rule carried out elsewhere.
 */
#include "game/passives/character_passives.h"

#include <cmath>
#include <string>

#include "engine/io/translation.h"
#include "game/core/game_numbers.h"
#include "game/core/main_screen.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_desc.h"
#include "game/passives/passive_functions.h"
#include "game/passives/passive_slots.h"
#include "game/passives/victory_day.h"
#include "game/turn/day_play.h"
#include "game/turn/pill_row.h"
#include "game/turn/position_fields.h"

namespace qm {
namespace {

using H = MyPassiveButton::Handler;

// A passive that only shows its character's rule.
PassiveFunctions shown_rule(int id, const char* body) {
  return described_passive(id, body);
}

// A passive whose whole effect is a standing one.
PassiveFunctions standing(int id, const char* body, PassiveFunctions::Standing effect) {
  return described_passive(id, body, std::move(effect));
}

// A passive answering one notice at once, with the effect step `item`.
PassiveFunctions immediate(int id, const char* body, const char* signal,
                           PassiveFunctions::Action item) {
  PassiveFunctions f = shown_rule(id, body);
  // The lambdas keep the bare pointer, not a copy of the name, so `signal` must outlive the
  // passive; the callers pass string literals.
  f.signal_passive = [signal](MainScreen*, MyPassiveButton* b) {
    b->subscribe(signal, H::trigger_passive);
  };
  // Must name the same signal and handler as the subscription above, or the button would go on
  // answering after the passive is gone.
  f.disconnect_passive = [signal](MainScreen*, MyPassiveButton* b) {
    b->unsubscribe(signal, H::trigger_passive);
  };
  f.passive_item = std::move(item);
  return f;
}

PassiveFunctions quillmore() {
  // Being constexpr, the name can be used in the lambdas below without a capture.
  constexpr const char* COMBO_SIGNAL = "combo_triggered";
  PassiveFunctions f = shown_rule(QUILLMORE_PASSIVE, "EVERY TIME A COMBO IS TRIGGERED, +3 TOKENS.");
  // Unlike the passives made by `immediate`, this one subscribes the reserve step, which only
  // queues; the tokens are paid later, in passive_item.
  f.signal_passive = [](MainScreen*, MyPassiveButton* b) {
    b->subscribe(COMBO_SIGNAL, H::reserve_passive);
  };
  f.disconnect_passive = [](MainScreen*, MyPassiveButton* b) {
    b->unsubscribe(COMBO_SIGNAL, H::reserve_passive);
  };
  // Every combo counts: the step never marks the card as served.
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    if (!b->live_and_unserved(run->current_queue_skill())) return;
    // One step is queued per copy, and each pays on its own: with 2 copies a combo queues 2 steps
    // and pays QUILLMORE_COMBO_TOKENS twice.
    for (int i = 0; i < static_cast<int>(b->perk_count); ++i)
      run->passive_slots().queue_passive_step(b);
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    // Through the setter: it keeps the count a number and refreshes the card markers.
    run->position_fields.set_tokens(run->tokens + QUILLMORE_COMBO_TOKENS);
    b->queued_trigger = false;
  };
  return f;
}

// The desk's rewards of the characters who always short-sell: SHORT costs nothing and
// TRADE pays. Undone, they go back to the desk's defaults.
void manual_rewards(MainScreen* run, double copies, int trade_reward) {
  // Both rewards are assigned, not added to, so further copies change nothing. The callers differ
  // only in what TRADE pays: 5 for THE HAND and 3 for PLUTOCRAT.
  DayPlay& day = *run->day_play;
  day.set_short_reward(copies > 0 ? 0 : DayPlay::BASE_SHORT_REWARD);
  day.set_trade_reward(copies > 0 ? trade_reward : DayPlay::BASE_TRADE_REWARD);
}

PassiveFunctions bird_in_hand() {
  constexpr int ID = 20008;
  // The body is empty because setup_desc below builds the text itself, with the count in it.
  PassiveFunctions f = immediate(
      ID, "", "marked_card_sel", [](MainScreen* run, MyPassiveButton* b) {
        b->stack += 1;
        // The stack is rounded to a whole number because % needs integers. It is raised first, so
        // the card just taken counts: with the 4 that the text names, the 4th and 8th cards raise
        // the maximum and the 5th to 7th do not.
        const auto taken = static_cast<long long>(std::round(b->stack));
        if (taken % MARKED_CARDS_PER_INTEREST == 0) run->max_token_interest += 1;
        b->bounce();
        b->queued_trigger = false;
      });
  f.setup_desc = [](MainScreen*, MyPassiveButton* b) {
    std::string text = passive_description(
        ID,
        "MARKED CARDS MAY APPEAR IN CARD SELECTION.\nFOR EVERY 4 MARKED CARDS SELECTED, +1 MAX "
        "INTEREST.\n\n(");
    if (!b) {
      // Outside a run there is no count to show: the text ends with the rule.
      if (text.size() >= 3 && text.ends_with("\n\n(")) text.resize(text.size() - 3);
      return text;
    }
    // Closes the bracket that the rule's text opened, so the two pieces must be changed together.
    return text + GameNumbers::text(b->stack) + " MARKED CARDS SELECTED SO FAR.)";
  };
  return f;
}

PassiveFunctions together_strong() {
  constexpr int ID = 20004;
  PassiveFunctions f = standing(ID, "", [](MainScreen* run, MyPassiveButton*, double copies) {
    // The choice is all or nothing: any count above 0 gives the free choice, and the undoing call
    // puts the base count back.
    run->shop_defaults.add_count = copies > 0 ? ShopDefaults::FREE_CHOICE_ADD_COUNT
                                                  : ShopDefaults::BASE_ADD_COUNT;
  });
  f.setup_desc = [](MainScreen*, MyPassiveButton* b) {
    // The two wordings differ only in CARD SELECT and CARD SELECTION, so a change to the rule has
    // to be made in both.
    return passive_description(
        ID, b ? "YOU CAN SELECT ANY AMOUNT OF CARDS IN CARD SELECT, BETWEEN 0 TO 6."
              : "YOU CAN SELECT ANY AMOUNT OF CARDS IN CARD SELECTION, BETWEEN 0 TO 6.");
  };
  return f;
}

PassiveFunctions slush_fund_iv() {
  return standing(20021,
                  "WEEK 4 IS THE FINAL WEEK.\n\n(WEEK 5 IS THE FINAL WEEK FOR JUNIOR DIFFICULTY "
                  "AND BEYOND)",
                  [](MainScreen* run, MyPassiveButton*, double copies) {
                    // The difficulty is read when the effect runs, not when the passive is
                    // registered: 0 and below take the early day, anything above it the later one.
                    // An undoing call ignores this choice and moves back to DEFAULT_VICTORY_DAY.
                    const int day = run->difficulty <= 0 ? SLUSH_FUND_EARLY_VICTORY_DAY
                                                         : SLUSH_FUND_VICTORY_DAY;
                    move_victory_day(*run, copies > 0 ? day : DEFAULT_VICTORY_DAY);
                  });
}

}  // namespace

void register_character_passives(PassiveEffects& effects) {
  // In the calls that follow, the id given to the registry and the one given to the builder must
  // be the same, as the builder uses its own for the description.
  effects.register_passive(QUILLMORE_PASSIVE, quillmore());

  // THE HAND
  effects.register_passive(
      20003, standing(20003,
                      "SKIPPING DAYS ARE DISALLOWED.\nREGULAR TRADING WILL GIVE +5 TOKENS INSTEAD.",
                      [](MainScreen* run, MyPassiveButton*, double copies) {
                        // This works on the present reward, so undoing it relies on a negative
                        // count: 1 copy takes 5 off and -1 puts 5 back. A repeated call would take
                        // another 5, unlike the assignments in manual_rewards.
                        run->day_play->set_skip_reward(
                            run->day_play->skip_reward() - static_cast<int>(5 * copies));
                        manual_rewards(run, copies, 5);
                      }));
  effects.register_passive(20002, shown_rule(20002, "YOU CAN ALWAYS CHOOSE TO SHORT SELL."));

  // APE
  effects.register_passive(20004, together_strong());

  // BLACK SWAN
  effects.register_passive(20008, bird_in_hand());

  // BIG PHARMA
  effects.register_passive(
      20006, immediate(20006, "AT THE END OF EACH WEEK, GAIN +1 MAX PILL SLOT.", "week_finished",
                       [](MainScreen* run, MyPassiveButton* b) {
                         // Each finished week adds one slot to whatever the maximum is by then, so
                         // gains from earlier weeks are kept.
                         run->pill_row->set_max_pill(run->pill_row->max_pill() + 1);
                         b->queued_trigger = false;
                       }));
  effects.register_passive(
      20007, standing(20007, "SELLING PILLS WILL GIVE +3 TOKENS INSTEAD OF 2.",
                      [](MainScreen* run, MyPassiveButton*, double copies) {
                        // The price is set to 3 outright, so a second copy does not raise it
                        // further.
                        run->pill_row->pill_sell_price =
                            copies > 0 ? 3 : PillRow::DEFAULT_SELL_PRICE;
                      }));

  // FALLING KNIFE: the UPGRADE mode is the run screen's; the passive shows its button.
  PassiveFunctions grindstone = shown_rule(
      20009,
      "CARDS MAY BE UPGRADED TO RECEIVE PERMANENT +1 TRIGGER COUNT.\n\nUPGRADING CARDS WILL "
      "COST 10X THE AMOUNT OF TOKENS NEEDED TO MOVE OR DISCARD CARDS.");
  // signal_passive subscribes to nothing here; it serves as the moment at which the run screen
  // sets up the mode.
  grindstone.signal_passive = [](MainScreen* run, MyPassiveButton*) { run->setup_char_6(); };
  effects.register_passive(20009, grindstone);

  // COMPUTER
  effects.register_passive(20010, shown_rule(20010, "CARDS FROM ALL TYPES MAY APPEAR IN THE SHOP."));
  effects.register_passive(
      20011, shown_rule(20011,
                        "CONNECTIONS MAY NOT BE FORMED OR BROKEN.\nA PILL WILL STILL BE GIFTED AT "
                        "THE END OF EVERY WEEK."));
  effects.register_passive(
      20012, standing(20012,
                      "CHANCE TO FIND UNCOMMON AND RARE CARDS HAVE BEEN SLIGHTLY "
                      "INCREASED.\n\nCHANCE TO FIND UNCOMMON AND RARE PERKS HAVE BEEN SLIGHTLY "
                      "INCREASED.",
                      [](MainScreen* run, MyPassiveButton*, double copies) {
                        // One number is changed for the whole rule, and the undoing call restores
                        // the base chance.
                        run->shop_defaults.rare_shop_chance =
                            copies > 0 ? 21 : ShopDefaults::BASE_RARE_SHOP_CHANCE;
                      }));

  // LORD OF FLIES: the ROT mode is the run screen's; the passive shows its button.
  PassiveFunctions rot = shown_rule(
      20014,
      "CARDS IN QUEUE MAY BE PERMANTLY DELETED AT ANY TIME THROUGH THE 'ROT' OPTION.\n\nCOST TO "
      "ROT CARDS STARTS AT 3 TOKENS AND PERMANENTLY INCREASES BY +3 UPON EVERY USE.");
  rot.signal_passive = [](MainScreen* run, MyPassiveButton*) { run->setup_char_8(); };
  effects.register_passive(20014, rot);
  effects.register_passive(
      20015, shown_rule(20015,
                        "TWO RANDOM TYPES ARE SELECTED AT THE BEGINNING OF EACH RUN, INSTEAD OF "
                        "BEING FIXED WITH BULLS AND BEARS.\nTHEN, ALL CARDS IN THE STARTING DECK "
                        "ARE TRANSFORMED INTO RANDOM CARDS WITHIN THE AVAILABLE TYPES."));

  // PLUTOCRAT
  effects.register_passive(
      20016, standing(20016,
                      "BALANCE DOES NOT RESET TO $1,000 AT THE END OF EACH WEEK.\n\nINSTEAD, "
                      "TARGET AMOUNT IS DEDUCTED FROM BALANCE AT THE END OF EACH WEEK.",
                      [](MainScreen* run, MyPassiveButton*, double copies) {
                        // The two flags are switched together because the text promises both
                        // halves: the balance is carried over, and the target is taken from it.
                        run->cus_stacking_balance = copies > 0;
                        run->cus_deduct_balance = copies > 0;
                      }));
  effects.register_passive(
      20017, shown_rule(20017,
                        "TARGET AMOUNTS HAVE BEEN ADJUSTED TO SCALE EXPONENTIALLY FAST!\nSTACK UP "
                        "CASH TO SUCCEED."));
  effects.register_passive(
      20020, standing(20020,
                      "SKIPPING IS DISALLOWED. YOU CAN ALWAYS CHOOSE TO SHORT SELL INSTEAD, AND "
                      "REGULAR TRADING GIVES +3 TOKENS.",
                      [](MainScreen* run, MyPassiveButton*, double copies) {
                        manual_rewards(run, copies, 3);
                      }));
  effects.register_passive(20021, slush_fund_iv());

  // THE CROWD: the day reset gives the free modification again every day.
  effects.register_passive(
      20018, standing(20018, "ONE EXTRA MOVE/DISCARD EACH DAY CAN BE DONE WITHOUT ANY TOKEN COST.",
                      [](MainScreen* run, MyPassiveButton*, double copies) {
                        // Set to 1 whatever the number of copies, so 2 copies still give a single
                        // free modification.
                        run->hand_modes.free_hand_modif = copies > 0 ? 1 : 0;
                      }));

  // LIMITLESS
  effects.register_passive(
      20019, shown_rule(20019, "ACHIEVEMENTS AND CHARACTERS CANNOT BE UNLOCKED IN THIS MODE."));
}

}  // namespace qm
