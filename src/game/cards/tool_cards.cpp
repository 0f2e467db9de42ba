#include "game/cards/tool_cards.h"

#include <string_view>

#include "engine/io/translation.h"
#include "game/cards/base_cards.h"
#include "game/cards/card_queue.h"
#include "game/cards/card_registry.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_moves.h"
#include "game/effects/card_run.h"
#include "game/turn/card_hand.h"
#include "game/effects/card_text.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

constexpr MoveRefs PLAIN_REFS{100, 100, DeadForm::flat};
constexpr MoveRefs TOOL_REFS{1007, 1006, DeadForm::flat};
constexpr MoveRefs CLOCKWORK_REFS{2001, 2001, DeadForm::flat};
constexpr MoveRefs STITCH_REFS{1009, 1006, DeadForm::flat};
constexpr NumberStyle PERCENT{0.1, true};  // a tenth of a percent, localized

constexpr long long TOOL_TYPE = 12;
constexpr int SLEDGEHAMMER_TRIGGER = 2;  // triggers counted before the one that smashes
constexpr int CATALYST_TRIGGERS = 3;

void no_move(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, TOOL_REFS);
}

void no_effect(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}

// LADDER and ROPE: the instance's first live trigger is followed by one more.
void once_more(CardRun& run, MySkillButton& mybutton, double base) {
  if (is_live(mybutton) && mybutton.temp_stack != 1) {
    mybutton.temp_stack = 1;
    add_retriggers(mybutton, 1);
  }
  standard_move(run, mybutton, base, PLAIN_REFS);
}

// A live move that follows a cycle of live triggers kept in `temp_stack`: the last step
// of the cycle moves `strong`, the others `weak`. A dead trigger leaves the cycle.
void cycle_move(CardRun& run, MySkillButton& mybutton, int steps, double weak, double strong) {
  double base = 0;
  if (is_live(mybutton)) {
    if (mybutton.temp_stack >= steps - 1) {
      mybutton.temp_stack = 0;
      base = strong;
    } else {
      mybutton.temp_stack += 1;
      base = weak;
    }
  }
  standard_move(run, mybutton, base, TOOL_REFS);
}

// DYNAMITE's, ANCHOR's and CATALYST's two numbers: the strong one is written bare.
std::string two_percents(std::string_view header, std::string_view key,
                         const MySkillButton* mybutton, std::string_view first_token, double first,
                         std::string_view second_token, double second) {
  std::string text = std::string(header) + eng::tr(key);
  if (!CardText::is_card(mybutton)) return text;
  return CardText::put_two_percents(std::move(text), *mybutton, first_token, first, second_token,
                                    second, PERCENT, false) +
         CardText::trigger_count(mybutton);
}

bool all_red_before(const MySkillButton& mybutton) {
  for (MySkillButton* card : queue_of(mybutton)) {
    if (card == &mybutton) return true;
    if (card->mycolor != "RED") return false;
  }
  return true;
}

// STITCH's fuse: the left copy deleted (an eternal one stays), the right one upgraded.
void stitch(CardRun& run, MySkillButton& mybutton) {
  MySkillButton* left = left_neighbour(mybutton);
  MySkillButton* right = right_neighbour(mybutton);
  if (!left || !right || left->myindex != right->myindex || left->remove_queued) return;
  delete_card(run, *left);
  upgrade_in_place(*right, 1);
  // The right card's entry is written afresh under its key, even when it was deleted
  // earlier in the day: it stays deleted for the rest of the day and is back in the deck
  // with its new level from the next. The key allocator refuses keys still in the hand,
  // so no other card can have taken it meanwhile.
  CardHand* hand = run.hand();
  if (hand && right->remove_queued && !right->view_only && !right->mydictkey.empty())
    hand->full_deck()[right->mydictkey] =
        CardHand::deck_entry(right->myindex, right->stack, right->tags, right->level);
  if (run.seams.play_animation) run.seams.play_animation(*right, "inactive_bounce");
}

}  // namespace

// ---- LADDER and ROPE --------------------------------------------------------------------

void active_item_1143(CardRun& run, MySkillButton& mybutton) {
  once_more(run, mybutton, 0.02);
}
void on_visible_trigger_1143(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
std::string setup_desc_1143(const MySkillButton* mybutton) {
  return CardText::percent_body("+2% PRICE.\n\nON FIRST TRIGGER EACH DAY, TRIGGER ONCE MORE.", "+2",
                                mybutton, 2, PERCENT) +
         CardText::trigger_count(mybutton);
}

void active_item_2143(CardRun& run, MySkillButton& mybutton) {
  once_more(run, mybutton, -0.02);
}
void on_visible_trigger_2143(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
std::string setup_desc_2143(const MySkillButton* mybutton) {
  return CardText::percent_body("-2% PRICE.\n\nON FIRST TRIGGER EACH DAY, TRIGGER ONCE MORE.", "-2",
                                mybutton, -2, PERCENT) +
         CardText::trigger_count(mybutton);
}

// ---- METRONOME --------------------------------------------------------------------------

void active_item_1144(CardRun& run, MySkillButton& mybutton) {
  no_move(run, mybutton);
}
// A switched-off tool card on the right still gets its trigger; a deleted one does not.
void on_visible_trigger_1144(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&mybutton] {
    MySkillButton* right = right_neighbour(mybutton);
    if (right && right->has_type(TOOL_TYPE) && !right->remove_queued) add_retriggers(*right, 1);
  });
}
std::string setup_desc_1144(const MySkillButton* mybutton) {
  return base_cards::plain_desc(
      CardText::header(CardTier::uncommon),
      "IF THE RIGHT ADJACENT CARD HAS A TOOL TYPE, GIVE IT +1 TRIGGER COUNT.", mybutton);
}

// ---- SLEDGEHAMMER -----------------------------------------------------------------------

// The third trigger of the instance switches both neighbours off before its candle.
void active_item_1145(CardRun& run, MySkillButton& mybutton) {
  if (is_live(mybutton) && mybutton.has_triggered_for == SLEDGEHAMMER_TRIGGER) {
    for (MySkillButton* side : {left_neighbour(mybutton), right_neighbour(mybutton)})
      if (side && !side->remove_queued) side->deactivate = true;
  }
  no_move(run, mybutton);
}
// ... and deletes them after it; an eternal neighbour only stays switched off.
void on_visible_trigger_1145(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&run, &mybutton] {
    if (mybutton.has_triggered_for != SLEDGEHAMMER_TRIGGER) return;
    for (MySkillButton* side : {left_neighbour(mybutton), right_neighbour(mybutton)})
      if (side) delete_card(run, *side);
  });
}
std::string setup_desc_1145(const MySkillButton* mybutton) {
  return base_cards::plain_desc("", "ON THE THIRD TRIGGER OF EACH DAY, DELETE ADJACENT CARDS.",
                                mybutton);
}

// ---- CLOCKWORK --------------------------------------------------------------------------

void active_item_1146(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, mybutton.stack / 100, CLOCKWORK_REFS);
}
// Every trigger counts, a dead one too.
void on_visible_trigger_1146(CardRun& run, MySkillButton& mybutton) {
  after_trigger(
      run, mybutton, [&mybutton] { mybutton.set_stack(mybutton.stack + 1); }, true);
}
std::string setup_desc_1146(const MySkillButton* mybutton) {
  return CardText::header(CardTier::uncommon) +
         CardText::put_growth(eng::tr("+xxx% PRICE.\n\nEFFECT TEMPORARILY INCREASES BY +1% ON "
                                      "EVERY TRIGGER.\nRESETS EVERY DAY."),
                              mybutton, CardText::is_card(mybutton) ? mybutton->stack : 0, PERCENT);
}
void on_day_end_1146(CardRun&, MySkillButton& mybutton) {
  mybutton.set_stack(0);
}

// ---- THE CUP ----------------------------------------------------------------------------

// Once per instance, on the first live trigger that finds only red cards on its left:
// a trigger for each of them.
void active_item_1147(CardRun& run, MySkillButton& mybutton) {
  if (is_live(mybutton) && mybutton.temp_stack != 1 && all_red_before(mybutton)) {
    mybutton.temp_stack = 1;
    add_retriggers(mybutton, position_of(mybutton) > 0 ? position_of(mybutton) : 0);
  }
  standard_move(run, mybutton, 0.07, PLAIN_REFS);
}
void on_visible_trigger_1147(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
// The printed "+5" always shows the card's real 7.
std::string setup_desc_1147(const MySkillButton* mybutton) {
  std::string text = CardText::header(CardTier::rare) +
                     eng::tr(
                         "+5% PRICE.\n\nIF ALL CARDS ON THE LEFT ARE RED, GAIN +1 TRIGGER "
                         "COUNT FOR EACH ONE OF THEM.");
  if (!CardText::is_card(mybutton)) return CardText::put(std::move(text), "+5", "+7");
  return CardText::put_percent(std::move(text), "+5",
                               CardText::modified_percent(*mybutton, 7, PERCENT), PERCENT) +
         CardText::trigger_count(mybutton);
}

// ---- STITCH -----------------------------------------------------------------------------

void active_item_1156(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, STITCH_REFS);
}
void on_visible_trigger_1156(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&run, &mybutton] { stitch(run, mybutton); });
}
std::string setup_desc_1156(const MySkillButton* mybutton) {
  return base_cards::plain_desc(
      CardText::header(CardTier::unique),
      "IF THE LEFT ADJACENT CARD AND THE RIGHT ADJACENT CARD IS IDENTICAL, DELETE THE LEFT "
      "ADJACENT CARD AND GIVE PERMANENT +1 TRIGGER COUNT TO THE RIGHT ADJACENT CARD.",
      mybutton);
}

// ---- DYNAMITE and ANCHOR ----------------------------------------------------------------

void active_item_2144(CardRun& run, MySkillButton& mybutton) {
  cycle_move(run, mybutton, 2, -0.01, -0.20);
}
void on_visible_trigger_2144(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
std::string setup_desc_2144(const MySkillButton* mybutton) {
  return two_percents("", "-1% PRICE.\n\nON EVERY SECOND TRIGGER EACH DAY, DO -20% PRICE INSTEAD.",
                      mybutton, "-1", -1, "-20", -20);
}

void active_item_2145(CardRun& run, MySkillButton& mybutton) {
  cycle_move(run, mybutton, 3, -0.01, -0.40);
}
void on_visible_trigger_2145(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
std::string setup_desc_2145(const MySkillButton* mybutton) {
  return two_percents(CardText::header(CardTier::uncommon),
                      "-1% PRICE.\n\nON EVERY THIRD TRIGGER EACH DAY, DO -40% PRICE INSTEAD.",
                      mybutton, "-1", -1, "-40", -40);
}

// ---- CATALYST ---------------------------------------------------------------------------

void active_item_2146(CardRun& run, MySkillButton& mybutton) {
  const MySkillButton* left = left_neighbour(mybutton);
  const bool strong = left && left->has_triggered_for >= CATALYST_TRIGGERS;
  standard_move(run, mybutton, strong ? -0.15 : -0.02, TOOL_REFS);
}
void on_visible_trigger_2146(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
std::string setup_desc_2146(const MySkillButton* mybutton) {
  return two_percents(CardText::header(CardTier::uncommon),
                      "-2% PRICE.\n\nIF THE CARD TO THE LEFT HAS TRIGGERED 3 OR MORE TIMES, DO "
                      "-15% PRICE INSTEAD.",
                      mybutton, "-2", -2, "-15", -15);
}

// ---- REVOLVING DOOR ---------------------------------------------------------------------

// `temp_stack` holds the triggers already taken from the left neighbour; a neighbour
// with fewer (the queue rearranged) takes triggers back, possibly all of them.
void active_item_2147(CardRun& run, MySkillButton& mybutton) {
  if (is_live(mybutton)) {
    if (const MySkillButton* left = left_neighbour(mybutton)) {
      const int taken = left->has_triggered_for;
      if (mybutton.temp_stack != taken) {
        mybutton.remaining_repeat_count += taken - static_cast<int>(mybutton.temp_stack);
        mybutton.temp_stack = taken;
      }
    } else {
      mybutton.temp_stack += 1;
    }
  }
  standard_move(run, mybutton, -0.07, TOOL_REFS);
}
void on_visible_trigger_2147(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
// The printed "-5" always shows the card's real 7, and " TIME " reads " TIMES ".
std::string setup_desc_2147(const MySkillButton* mybutton) {
  std::string text = CardText::header(CardTier::rare) +
                     eng::tr(
                         "-5% PRICE.\n\nGAIN ADDITIONAL TRIGGER COUNT EQUAL TO HOW MANY TIME "
                         "THE LEFT ADJACENT CARD HAS TRIGGERED TODAY.");
  if (const std::size_t at = text.find(" TIME "); at != std::string::npos)
    text.replace(at, 6, " TIMES ");
  if (!CardText::is_card(mybutton)) return CardText::put(std::move(text), "-5", "-7");
  return CardText::put_percent(std::move(text), "-5",
                               CardText::modified_percent(*mybutton, -7, PERCENT), PERCENT) +
         CardText::trigger_count(mybutton);
}

void register_tool_cards(CardEffects& effects) {
  register_card_plays(effects, 1143, active_item_1143, on_visible_trigger_1143, setup_desc_1143);
  register_card_plays(effects, 1144, active_item_1144, on_visible_trigger_1144, setup_desc_1144);
  register_card_plays(effects, 1145, active_item_1145, on_visible_trigger_1145, setup_desc_1145);
  register_card_plays(effects, 1146, active_item_1146, on_visible_trigger_1146, setup_desc_1146,
                      CardHooks{.on_day_end = on_day_end_1146});
  register_card_plays(effects, 1147, active_item_1147, on_visible_trigger_1147, setup_desc_1147);
  register_card_plays(effects, 1156, active_item_1156, on_visible_trigger_1156, setup_desc_1156);
  register_card_plays(effects, 2143, active_item_2143, on_visible_trigger_2143, setup_desc_2143);
  register_card_plays(effects, 2144, active_item_2144, on_visible_trigger_2144, setup_desc_2144);
  register_card_plays(effects, 2145, active_item_2145, on_visible_trigger_2145, setup_desc_2145);
  register_card_plays(effects, 2146, active_item_2146, on_visible_trigger_2146, setup_desc_2146);
  register_card_plays(effects, 2147, active_item_2147, on_visible_trigger_2147, setup_desc_2147);
}

}  // namespace qm
