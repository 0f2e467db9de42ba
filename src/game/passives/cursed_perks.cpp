/*
 * Builds one set of callbacks per cursed perk and hands them to the passive registry. A standing
 * effect receives a signed copy count, positive for copies gained and negative for copies removed,
 * so one multiplication can serve both directions. Where an effect returns early for a run being
 * restored, a load does not apply the change a second time. Perks subscribed to a signal do their
 * repeated work in `passive_item`. The callbacks keep no run state of their own: it sits in the
 * run or in the button's `stack` and `alt_stack`.
 */
#include "game/passives/cursed_perks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/io/translation.h"
#include "game/core/game_numbers.h"
#include "game/core/main_screen.h"
#include "game/effects/card_idioms.h"
#include "game/passives/annihilate.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_desc.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_functions.h"
#include "game/passives/passive_idioms.h"
#include "game/passives/passive_slots.h"
#include "game/pills/pill_dic.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"

namespace qm {
namespace {

using namespace cursed_perk;
using H = MyPassiveButton::Handler;
using Json = nlohmann::ordered_json;

// The extra triggers of the cursed perks that serve a card once a day, dead or not.
PassiveFunctions::Action retrigger(int triggers) {
  return [triggers](MainScreen* run, MyPassiveButton* b) {
    // Cleared before the card lookup, so the early return below leaves no trigger marked as
    // queued.
    b->queued_trigger = false;
    MySkillButton* card = run->current_queue_skill();
    if (!card) return;
    add_retriggers(*card, triggers);
    // Records the card this activation served; with no current card nothing is recorded.
    b->applied_nodes.push_back(card);
  };
}

// Looks the pill's name and text up on each call, so JUNKY's description follows the catalogue.
std::string white_powder_note() {
  const PillsDic& pills = PillsDic::instance();
  return "\n\n(" + pills.name_of(WHITE_POWDER_PILL) + ": " + pills.setup_desc(WHITE_POWDER_PILL) +
         ")";
}

PassiveFunctions final_sprint() {
  PassiveFunctions f = subscribed_passive(
      FINAL_SPRINT, "LAST FOUR CARDS IN QUEUE GETS +1 TRIGGER COUNT.\n\n-2 CARD QUEUE SLOT.",
      {"fourth_last_card_finished_trigger", "third_last_card_finished_trigger",
       "sec_last_card_finished_trigger", "last_card_finished_trigger"},
      H::reserve_passive);
  f.standing_effect = fewer_queue_slots(FINAL_SPRINT_SLOTS);
  f.reserve_passive = reserve_per_copy;
  // One action serves all four signals: it acts on the card the queue is at, not on which signal
  // arrived.
  f.passive_item = retrigger(1);
  return f;
}

PassiveFunctions rapidfire() {
  PassiveFunctions f = subscribed_passive(
      RAPIDFIRE, "FIRST CARD IN QUEUE GETS +6 TRIGGERS.\n\nALL WEEKLY TARGETS INCREASED BY +200%.",
      {"first_card_finished_trigger"}, H::reserve_passive);
  f.standing_effect = [](MainScreen* run, MyPassiveButton*, double copies) {
    // Only gains are skipped during a restore; a removal goes through. Two copies gained shift the
    // targets by 4.0, and losing one shifts them by -2.0.
    if (copies > 0 && restoring_saved_run(*run)) return;
    shift_week_targets(*run, RAPIDFIRE_TARGET_STEP * copies);
  };
  f.reserve_passive = reserve_per_copy;
  f.passive_item = retrigger(RAPIDFIRE_TRIGGERS);
  return f;
}

PassiveFunctions pharmacist() {
  return described_passive(PHARMACIST, "GAIN +3 MAX PILL SLOT.\n\nPILL PRICE +3 TOKENS.",
                           [](MainScreen* run, MyPassiveButton*, double copies) {
                             if (copies > 0 && restoring_saved_run(*run)) return;
                             // Negative on a removal, so the same sums undo the gain: one copy
                             // takes a maximum of 4 pills to 7 and a price of 5 to 8, and a count
                             // of -1 brings back 4 and 5.
                             const int n = static_cast<int>(copies);
                             PillRow& row = *run->pill_row;
                             row.set_max_pill(row.max_pill() + PHARMACIST_SLOTS * n);
                             ShopDefaults& shop = run->shop_defaults;
                             shop.set_pill_buy_cost(shop.pill_buy_cost() + PHARMACIST_PRICE * n);
                           });
}

PassiveFunctions bigger_brain() {
  PassiveFunctions f = subscribed_passive(
      BIGGER_BRAIN, "+3 CARD QUEUE SLOT.\n\nADD A NULL CARD TO THE DECK AT THE START OF EVERY DAY.",
      {"new_day_signal"}, H::trigger_passive);
  f.standing_effect = [](MainScreen* run, MyPassiveButton*, double copies) {
    if (copies > 0 && restoring_saved_run(*run)) return;
    CardHand& hand = *run->card_hand;
    hand.set_skill_slot(hand.skill_slot() + BIGGER_BRAIN_SLOTS * static_cast<int>(copies));
  };
  // Into the draw pile: it can be dealt into that very day's hand.
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    // Each copy adds its own null card, so two copies put two into the draw pile every day.
    for (int i = 0; i < copies_of(*b); ++i)
      add_card_to_deck(run->card_run, NULL_CARD, 0, Json::object(), 0, DeckPile::draw_pile);
  };
  return f;
}

PassiveFunctions double_down() {
  PassiveFunctions f = subscribed_passive(
      DOUBLE_DOWN,
      "NEXT TIME A PERK IS BOUGHT FROM THE SHOP, GET +1 EXTRA COPY OF IT.\nTHEN, DELETE THIS PERK.",
      {"perk_selected"}, H::trigger_passive);
  // `alt_stack` counts the extra copies still waiting in `next_perk_stack`: a removal
  // before the next perk takes back those, the perk's own use leaves them to the shop.
  f.standing_effect = [](MainScreen* run, MyPassiveButton* b, double copies) {
    ShopDefaults& shop = run->shop_defaults;
    if (copies > 0) {
      shop.next_perk_stack += static_cast<int>(copies);
      b->alt_stack += copies;
      return;
    }
    // Takes back no more than is still waiting. With two copies waiting, removing one gives min(1,
    // 2) = 1; once the perk has been used, `alt_stack` is 0 and nothing is taken back.
    const int back = static_cast<int>(std::min(-copies, std::max(0.0, b->alt_stack)));
    shop.next_perk_stack -= back;
    b->alt_stack -= back;
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    // Must come before `remove_self`: the removal reaches the standing effect with a negative
    // count, which would otherwise withdraw the extra copy just granted.
    b->alt_stack = 0;
    b->unsubscribe("perk_selected", H::trigger_passive);
    remove_self(*run, *b);
  };
  return f;
}

PassiveFunctions junky() {
  PassiveFunctions f = described_passive(JUNKY, "");
  f.setup_desc = [](MainScreen*, MyPassiveButton*) {
    return passive_description(
               JUNKY,
               "SELL ALL PILLS AND FILL UP EVERY PILL SLOT WITH WHITE POWDER.\n\n-1 MAX PILL SLOT.") +
           white_powder_note();
  };
  // Needs a maximum of at least 2, so that one slot is left after the perk takes its own. Without
  // a run it is not offered.
  f.can_be_spawned = [](MainScreen* run) { return run && run->pill_row->max_pill() > 1; };
  f.standing_effect = [](MainScreen* run, MyPassiveButton*, double copies) {
    PillRow& row = *run->pill_row;
    if (copies < 0) {
      // `copies` is negative here, so subtracting it raises the maximum again. The sold pills, the
      // tokens and the powder are not reversed.
      row.set_max_pill(row.max_pill() - static_cast<int>(copies));
      return;
    }
    if (restoring_saved_run(*run)) return;
    // Copies gained together run one after another, and a later one starts from the maximum the
    // earlier one lowered, wiping and paying for the slots again.
    for (int i = 0; i < static_cast<int>(copies); ++i) {
      // Every slot pays, held pill or not.
      const std::vector<pill*> slots = row.all_pill_buttons;
      // Walks a copy of the slot list, so the loop stays valid even if wiping a slot changes the
      // row.
      for (pill* slot : slots) {
        slot->wipe();
        gain_tokens(*run, JUNKY_TOKENS_PER_SLOT);
      }
      while (static_cast<int>(row.all_pill_indexes.size()) < row.max_pill()) {
        const std::size_t before = row.all_pill_indexes.size();
        row.add_new_pill(WHITE_POWDER_PILL);
        // Stops when the row did not take the pill; without this check the loop would never end.
        if (row.all_pill_indexes.size() == before) break;
      }
      // Lowered only after the fill, which therefore aims at the old maximum: at 3 the loop fills
      // up to three pills, then the maximum becomes 2.
      row.set_max_pill(row.max_pill() - 1);
      row.set_slots_disabled(false);
    }
  };
  return f;
}

PassiveFunctions annihilate() {
  // Not while the run starts up: a new run's other perks stay, and a restored run has
  // had its sequence.
  return described_passive(
      ANNIHILATE,
      "DELETE ALL PERKS AND GAIN +30 TOKENS FOR EACH PERK DELETED.\n(THIS PERK CANNOT BE "
      "DUPLICATED THROUGH OTHER PERKS OR CARDS.)",
      grant_per_copy([](MainScreen& run, MyPassiveButton& b) { start_annihilate(run, b); }, true));
}

PassiveFunctions seeker() {
  PassiveFunctions f = described_passive(
      SEEKER, "+15% CHANCE FOR CURSED PERKS TO BE OFFERED IN SHOP.",
      [](MainScreen* run, MyPassiveButton*, double copies) {
        run->shop_defaults.cursed_shop_chance += SEEKER_CHANCE * copies;
      });
  f.can_be_spawned = [](MainScreen* run) {
    // Tests the chance before the purchase, so the sum may pass 100: at 90 the perk is still
    // offered, and a copy makes it 105.
    return !run || run->shop_defaults.cursed_shop_chance < 100;
  };
  return f;
}

// Replaces the first match only and returns the text unchanged when there is none, so a wording
// without the placeholder still displays.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  if (const auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

PassiveFunctions accelerate_plus() {
  // Static, so the description callback can use it without a capture after this function has
  // returned.
  static constexpr const char* BODY =
      "ALL CARDS' PRICE MODIFYING EFFECTS ARE xxxed BY +0.5X.\n\nAT THE END OF EVERY DAY, ALL "
      "CARDS' PRICE MODIFYING EFFECTS ARE DEBUFFED BY -0.05X.";
  PassiveFunctions f = subscribed_passive(ACCELERATE_PLUS, BODY, {"skill_play_finished"},
                                          H::trigger_passive);
  f.setup_desc = [](MainScreen*, MyPassiveButton* b) {
    const std::string text = passive_description(ACCELERATE_PLUS, BODY);
    // Without a button there is no remaining buff to show, so the text keeps its opening +0.5.
    if (!b) return replaced(text, "xxxed", eng::tr("BUFFED"));
    // The total over all copies: two copies with a `stack` of 45 show 0.9.
    const double left = b->stack * copies_of(*b) / 100;
    const std::string number = PassiveDic::instance().loc_numbers(GameNumbers::text(left));
    if (left > 0) return replaced(replaced(text, "0.5", number), "xxxed", eng::tr("BUFFED"));
    // Reached at zero or below. The plus sign is replaced too, because a negative number brings
    // its own sign.
    return replaced(replaced(text, "+0.5", number), "xxxed", eng::tr("DEBUFFED"));
  };
  // `stack` is what each copy still adds, in hundredths: a copy gained later brings its
  // full +0.5 into the average, so the text and a removal always count what the copies
  // really add, and removing them all takes away exactly the buff left.
  f.standing_effect = [](MainScreen* run, MyPassiveButton* b, double copies) {
    if (copies > 0) {
      // `perk_count` must already include the new copies. One copy worn down to 40 plus a fresh
      // one gives (40 * 1 + 50 * 1) / 2 = 45, and 2 * 0.45 equals the 0.4 left plus the 0.5 added.
      const double held_before = b->perk_count - copies;
      b->stack = (b->stack * std::max(0.0, held_before) + ACCELERATE_PLUS_START * copies) /
                 std::max(1.0, b->perk_count);
      buff_all_cards(*run, ACCELERATE_PLUS_START / 100 * copies);
      return;
    }
    // `copies` is negative, so this takes off what the lost copies still add, or gives back their
    // debuff once `stack` is below zero. The average per copy stays the same, so `stack` is left
    // alone.
    buff_all_cards(*run, b->stack / 100 * copies);
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    b->queued_trigger = false;
    // The cards lose 0.05 for each copy while `stack` drops by 5 once, since it counts a single
    // copy. There is no floor: from 50 it reaches 0 after ten days and then turns into a debuff.
    buff_all_cards(*run, -ACCELERATE_PLUS_DAILY / 100 * copies_of(*b));
    b->stack -= ACCELERATE_PLUS_DAILY;
  };
  return f;
}

PassiveFunctions speedrunner() {
  PassiveFunctions f = described_passive(
      SPEEDRUNNER,
      "INCREASE CURRENT WEEK COUNT BY +1.\nTHIS PERK DOES NOT CHANGE THIS WEEK'S TARGET AMOUNT, "
      "THOUGH IT AFFECTS FUTURE WEEK'S TARGETS ACCORDINGLY.\n(THIS PERK CANNOT FORWARD TIME "
      "BEYOND WEEK 8)");
  // The days skipped stay skipped: moving the calendar back on removal would replay
  // weeks whose targets were met or missed already.
  f.standing_effect = [](MainScreen* run, MyPassiveButton*, double copies) {
    if (copies <= 0 || restoring_saved_run(*run)) return;
    Calendar& calendar = run->calendar;
    // Moves only the day, five per copy; the readouts are then refreshed to match.
    calendar.set_today_rework_day(calendar.today_rework_day() +
                                  SPEEDRUNNER_DAYS * static_cast<int>(copies));
    run->update_readouts();
  };
  // Before the victory, never offered once five more days would reach the final day:
  // the run could then never be won.
  f.can_be_spawned = [](MainScreen* run) {
    if (!run || run->is_endless()) return !run || run->calendar.today_rework_day() < SPEEDRUNNER_LAST_DAY;
    const int day = run->calendar.today_rework_day();
    // With a victory day of 25, day 19 passes (24 < 25) and day 20 does not. With 40, both tests
    // end the offer after day 34.
    return day < SPEEDRUNNER_LAST_DAY && day + SPEEDRUNNER_DAYS < run->calendar.victory_day();
  };
  return f;
}

}  // namespace

// Each id here must match the one its builder uses for the description, or a perk would show
// another's text.
void register_cursed_perks(PassiveEffects& effects) {
  effects.register_passive(FINAL_SPRINT, final_sprint());
  effects.register_passive(RAPIDFIRE, rapidfire());
  effects.register_passive(PHARMACIST, pharmacist());
  effects.register_passive(BIGGER_BRAIN, bigger_brain());
  effects.register_passive(DOUBLE_DOWN, double_down());
  effects.register_passive(JUNKY, junky());
  effects.register_passive(ANNIHILATE, annihilate());
  effects.register_passive(SEEKER, seeker());
  effects.register_passive(ACCELERATE_PLUS, accelerate_plus());
  effects.register_passive(SPEEDRUNNER, speedrunner());
}

}  // namespace qm
