#include "game/cards/ideology_cards.h"

#include <optional>
#include <string_view>
#include <vector>

#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "game/cards/base_cards.h"
#include "game/cards/card_queue.h"
#include "game/cards/card_registry.h"
#include "game/effects/card_hooks.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_moves.h"
#include "game/effects/card_run.h"
#include "game/effects/card_text.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

constexpr MoveRefs IDEOLOGY_REFS{100, 100, DeadForm::flat};
constexpr MoveRefs GROWTH_REFS{2001, 2001, DeadForm::flat};
constexpr MoveRefs ANARCHISM_REFS{1001, 1004, DeadForm::flat};
constexpr NumberStyle PERCENT{0.1, true};  // a tenth of a percent, localized

constexpr double DISCARD_TOKEN_COST = 3;
constexpr double CORPORATISM_TOKENS = 5;
constexpr double UTILITARIANISM_BUFF = 0.03;
constexpr double POPULISM_STEP = 3;    // percent per draw
constexpr double POPULISM_CAP = 99;    // no growth from here on
constexpr int DELETE_PAUSE_STEPS = 4;  // the pause after a deletion, in sweep steps

// OPTIMISM and PESSIMISM: a move, and 3 tokens taken when discarded from the queue. The
// text's printed number is the live one; OPTIMISM keeps its "+" in front of it, and
// PESSIMISM's number carries its own sign and is not localized.
struct DiscardFeeCard {
  int id;
  double percent;
  const char* token;
  bool keeps_plus;
  bool localized;
  const char* key;
};
constexpr DiscardFeeCard OPTIMISM{
    1138, 10,   "+10",
    true, true, "+10% PRICE.\n\nWHEN THIS CARD IS DISCARDED FROM QUEUE, -3 TOKENS."};
constexpr DiscardFeeCard PESSIMISM{
    2138,  -10,   "-10",
    false, false, "-10% PRICE.\n\nWHEN THIS CARD IS DISCARDED FROM QUEUE, -3 TOKENS."};

std::string fee_desc(const DiscardFeeCard& c, const MySkillButton* mybutton) {
  std::string text = eng::tr(c.key);
  if (!CardText::is_card(mybutton)) return text;
  const NumberStyle style{0.01, c.localized};
  const std::string number =
      CardText::number(CardText::modified_percent(*mybutton, c.percent, style), style);
  return CardText::put(std::move(text), c.token, c.keeps_plus ? "+" + number : number) +
         CardText::trigger_count(mybutton);
}

std::string put_growth(std::string text, const MySkillButton* mybutton, double percent) {
  return CardText::put_growth(std::move(text), mybutton, percent, PERCENT);
}

// The cards of the run's queue now, in play order.
std::vector<MySkillButton*> queue_now(const CardRun& run) {
  std::vector<MySkillButton*> cards;
  if (CardHand* hand = run.hand()) {
    for (MySkillButton* slot : hand->hand_slots())
      if (slot->has_card()) cards.push_back(slot);
  }
  return cards;
}

void discard_with_redraw(CardRun& run, MySkillButton& card) {
  grey_out(card);
  if (CardHand* hand = run.hand()) hand->remove_skill(card, true);
}

void bounce(CardRun& run, MySkillButton& card) {
  if (run.seams.play_animation) run.seams.play_animation(card, "inactive_bounce");
}

void no_move(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, IDEOLOGY_REFS);
}

void no_effect(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}

// CORPORATISM's discard: it deletes itself while its removal waits for this first part,
// so it goes to no pile; the tokens come after the pause, and a hand still in the
// discard mode's hands (no sweep holding the lock) goes back to that mode.
eng::Task corporatism(CardRun& run, MySkillButton& mybutton) {
  {
    ActionLockScope lock(run);
    const HeldCard held(mybutton);
    if (!mybutton.remove_queued) delete_card(run, mybutton, true);
    co_await card_pause(run, DELETE_PAUSE_STEPS * CARD_SWEEP_STEP_S);
    if (MySkillButton* still = held.get()) grey_out(*still);
    run.add_tokens(CORPORATISM_TOKENS);
  }
  if (run.action_lock_count() == 0 && run.seams.set_hand_mode_remove)
    run.seams.set_hand_mode_remove();
}

// ABSOLUTISM's discard: one other card of the queue, neither deleted nor eternal, is
// deleted, then taken out with a redraw after the pause.
eng::Task absolutism(CardRun& run, MySkillButton& mybutton) {
  const ActionLockScope lock(run);
  std::vector<MySkillButton*> candidates;
  for (MySkillButton* card : queue_now(run))
    if (card != &mybutton && !card->remove_queued && !card->is_eternal) candidates.push_back(card);
  const std::optional<MySkillButton*> pick = run.random().choice(candidates);
  if (!pick) co_return;
  MySkillButton& x = **pick;
  delete_card(run, x, true);
  const HeldCard held(x);
  co_await card_pause(run, DELETE_PAUSE_STEPS * CARD_SWEEP_STEP_S);
  if (MySkillButton* still = held.get()) discard_with_redraw(run, *still);
}

// COMMUNISM's discard: every card of the queue that is not red, in queue order, taken
// out with a redraw unless locked. A sweep that finds another running waits for it and
// then collects the queue as it stands; the cards drawn meanwhile are not swept.
eng::Task communism(CardRun& run, MySkillButton& mybutton) {
  const char turn = 0;  // its address names this sweep while it waits and runs
  const HeldCard self(mybutton);
  co_await begin_discarding(run, &turn);
  std::vector<HeldCard> collected;
  for (MySkillButton* card : queue_now(run))
    if (card != self.get() && card->mycolor != "RED") collected.emplace_back(*card);
  for (const HeldCard& held : collected) {
    MySkillButton* x = held.get();
    if (!x || x->is_locked) continue;
    lock_pill_slots(run);
    bounce(run, *x);
    co_await card_pause(run, CARD_SWEEP_STEP_S);
    if (MySkillButton* still = held.get()) discard_with_redraw(run, *still);
    run.play_sound("generic_button_audio");
    co_await card_pause(run, CARD_SWEEP_STEP_S);
  }
  end_discarding(run, &turn);
}

}  // namespace

// ---- OPTIMISM and PESSIMISM -------------------------------------------------------------

void active_item_1138(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, OPTIMISM.percent / 100, IDEOLOGY_REFS);
}
void on_visible_trigger_1138(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
std::string setup_desc_1138(const MySkillButton* mybutton) {
  return fee_desc(OPTIMISM, mybutton);
}
void on_discard_1138(CardRun& run, MySkillButton&) {
  run.add_tokens(-DISCARD_TOKEN_COST);
}

void active_item_2138(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, PESSIMISM.percent / 100, IDEOLOGY_REFS);
}
void on_visible_trigger_2138(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
std::string setup_desc_2138(const MySkillButton* mybutton) {
  return fee_desc(PESSIMISM, mybutton);
}
void on_discard_2138(CardRun& run, MySkillButton&) {
  run.add_tokens(-DISCARD_TOKEN_COST);
}

// ---- CORPORATISM ------------------------------------------------------------------------

void active_item_1139(CardRun& run, MySkillButton& mybutton) {
  no_move(run, mybutton);
}
void on_visible_trigger_1139(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
std::string setup_desc_1139(const MySkillButton* mybutton) {
  return base_cards::plain_desc(
      "", "WHEN THIS CARD IS DISCARDED FROM DECK, +5 TOKENS, AND DELETE THIS CARD.", mybutton);
}
void on_discard_1139(CardRun& run, MySkillButton& mybutton) {
  start_card_hook(run, corporatism(run, mybutton));
}

// ---- POPULISM ---------------------------------------------------------------------------

// A display copy of the deck viewer does not grow it.
void setup_on_draw_1140(CardRun& run, MySkillButton& mybutton) {
  if (mybutton.view_only) return;
  bounce(run, mybutton);
  if (mybutton.stack < POPULISM_CAP) mybutton.set_stack(mybutton.stack + POPULISM_STEP);
}
void active_item_1140(CardRun& run, MySkillButton& mybutton) {
  if (is_live(mybutton)) mybutton.temp_stack = mybutton.stack;
  standard_move(run, mybutton, -0.01 * mybutton.temp_stack, IDEOLOGY_REFS);
}
// Spent by any trigger, dead or live: a retrigger of the same play moves 0.
void on_visible_trigger_1140(CardRun& run, MySkillButton& mybutton) {
  after_trigger(
      run, mybutton, [&mybutton] { mybutton.set_stack(0); }, true);
}
std::string setup_desc_1140(const MySkillButton* mybutton) {
  std::string text = CardText::header(CardTier::uncommon) +
                     eng::tr(
                         "-xxx% PRICE.\n\nEFFECT TEMPORARILY INCREASES BY -3% EVERY TIME "
                         "THIS CARD IS DRAWN.\n\nEFFECT RESETS TO -0% AFTER TRIGGERING.");
  if (!CardText::is_card(mybutton)) return CardText::put(std::move(text), "xxx", "0");
  const double m = CardText::modified_percent(*mybutton, -mybutton->stack, PERCENT);
  return CardText::put_signed(std::move(text), "-xxx", m, PERCENT) +
         CardText::trigger_count(mybutton);
}

// ---- TRANSHUMANISM ----------------------------------------------------------------------

void active_item_1141(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, mybutton.stack / 100, GROWTH_REFS);
}
void on_visible_trigger_1141(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
std::string setup_desc_1141(const MySkillButton* mybutton) {
  return CardText::header(CardTier::uncommon) +
         put_growth(eng::tr("+xxx% PRICE.\n\nEFFECT PERMANENTLY INCREASES BY +1% EVERY TIME THIS "
                            "CARD IS DISCARDED."),
                    mybutton, CardText::is_card(mybutton) ? mybutton->stack : 0);
}
// Counted in its deck entry, so every discard of the run adds up.
void on_discard_1141(CardRun&, MySkillButton& mybutton) {
  mybutton.set_stack(mybutton.stack + 1);
}

// ---- CAPITALISM -------------------------------------------------------------------------

void active_item_1142(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, run.hand_modify_cost() / 100.0, GROWTH_REFS);
}
void on_visible_trigger_1142(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
std::string setup_desc_1142(const CardRun* run, const MySkillButton* mybutton) {
  return CardText::header(CardTier::rare) +
         put_growth(eng::tr("+xxx% PRICE.\n\nEFFECT INCREASES BY +1% PER COST NEEDED TO MOVE OR "
                            "DISCARD QUEUED CARDS."),
                    mybutton, run ? run->hand_modify_cost() : 0);
}

// ---- UTILITARIANISM ---------------------------------------------------------------------

void active_item_2139(CardRun& run, MySkillButton& mybutton) {
  no_move(run, mybutton);
}
void on_visible_trigger_2139(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
std::string setup_desc_2139(const MySkillButton* mybutton) {
  return base_cards::plain_desc("",
                                "WHEN THIS CARD IS DISCARDED FROM QUEUE, ALL CARDS' PRICE "
                                "MODIFYING EFFECTS ARE PERMANENTLY BUFFED BY +0.03X.",
                                mybutton);
}
// For the rest of the run, not only the day.
void on_discard_2139(CardRun& run, MySkillButton&) {
  run.set_card_modif_mult(run.card_modif_mult() + UTILITARIANISM_BUFF);
}

// ---- ABSOLUTISM -------------------------------------------------------------------------

void active_item_2140(CardRun& run, MySkillButton& mybutton) {
  no_move(run, mybutton);
}
void on_visible_trigger_2140(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
std::string setup_desc_2140(const MySkillButton* mybutton) {
  return base_cards::plain_desc(CardText::header(CardTier::uncommon),
                                "WHEN THIS CARD IS DISCARDED FROM QUEUE, DELETE A RANDOM CARD.",
                                mybutton);
}
void on_discard_2140(CardRun& run, MySkillButton& mybutton) {
  start_card_hook(run, absolutism(run, mybutton));
}

// ---- COMMUNISM --------------------------------------------------------------------------

void active_item_2141(CardRun& run, MySkillButton& mybutton) {
  no_move(run, mybutton);
}
void on_visible_trigger_2141(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
std::string setup_desc_2141(const MySkillButton* mybutton) {
  return base_cards::plain_desc(
      CardText::header(CardTier::uncommon),
      "WHEN THIS CARD IS DISCARDED FROM QUEUE, DISCARD ALL OTHER CARDS THAT ARE NOT RED.",
      mybutton);
}
void on_discard_2141(CardRun& run, MySkillButton& mybutton) {
  start_card_hook(run, communism(run, mybutton));
}

// ---- ANARCHISM --------------------------------------------------------------------------

void active_item_2142(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, ANARCHISM_REFS);
}
// Deleted, the others shuffled around it, then play goes on from the front again: the
// front card takes one more trigger, and the steps up to this card are paid again.
void on_visible_trigger_2142(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&run, &mybutton] {
    delete_card(run, mybutton);
    const int p = position_of(mybutton);
    shuffle_others(run, mybutton);
    MySkillButton& front = *queue_of(mybutton).front();
    if (run.seams.set_current_queue_skill) run.seams.set_current_queue_skill(front);
    add_retriggers(front, 1);
    if (p > 0 && run.seams.add_queued_ticks) run.seams.add_queued_ticks(p);
  });
}
std::string setup_desc_2142(const MySkillButton* mybutton) {
  return CardText::header(CardTier::rare) +
         eng::tr(
             "SHUFFLE ALL OTHER CARD'S POSITIONS.\n\nDELETE THIS CARD, THEN RETRIGGER EVERY "
             "CARD IN QUEUE.") +
         CardText::trigger_count_line(mybutton);
}

void register_ideology_cards(CardEffects& effects) {
  register_card_plays(effects, 1138, active_item_1138, on_visible_trigger_1138, setup_desc_1138,
                      CardHooks{.on_discard = on_discard_1138});
  register_card_plays(effects, 1139, active_item_1139, on_visible_trigger_1139, setup_desc_1139,
                      CardHooks{.on_discard = on_discard_1139});
  register_card_plays(effects, 1140, active_item_1140, on_visible_trigger_1140, setup_desc_1140,
                      CardHooks{.setup_on_draw = setup_on_draw_1140});
  register_card_plays(effects, 1141, active_item_1141, on_visible_trigger_1141, setup_desc_1141,
                      CardHooks{.on_discard = on_discard_1141});
  register_card_plays(effects, 1142, active_item_1142, on_visible_trigger_1142, setup_desc_1142);
  register_card_plays(effects, 2138, active_item_2138, on_visible_trigger_2138, setup_desc_2138,
                      CardHooks{.on_discard = on_discard_2138});
  register_card_plays(effects, 2139, active_item_2139, on_visible_trigger_2139, setup_desc_2139,
                      CardHooks{.on_discard = on_discard_2139});
  register_card_plays(effects, 2140, active_item_2140, on_visible_trigger_2140, setup_desc_2140,
                      CardHooks{.on_discard = on_discard_2140});
  register_card_plays(effects, 2141, active_item_2141, on_visible_trigger_2141, setup_desc_2141,
                      CardHooks{.on_discard = on_discard_2141});
  register_card_plays(effects, 2142, active_item_2142, on_visible_trigger_2142, setup_desc_2142);
}

}  // namespace qm
