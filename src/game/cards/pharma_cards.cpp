/*
 * Carries out what the pharma cards do to the price, the pills and the queue, and writes their
 * texts. A card's active step makes its move through standard_move and, for some cards, first
 * switches neighbours off or locks the pill slots; its trigger step then works through
 * after_trigger to gain pills, pay tokens, delete cards or wear the card down. The two steps share
 * no variables: they meet in the run's pill counts and in the card instances' stack, deactivate
 * and remove_queued. Register_pharma_cards ties these functions to the card ids.
 */
#include "game/cards/pharma_cards.h"

#include <string_view>

#include "engine/io/translation.h"
#include "game/cards/base_cards.h"
#include "game/cards/card_queue.h"
#include "game/cards/card_registry.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_moves.h"
#include "game/effects/card_run.h"
#include "game/effects/card_text.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

constexpr long long PHARMA = 6;
constexpr NumberStyle PERCENT{0.1, true};  // a tenth of a percent, localized

constexpr MoveRefs CLINICAL_REFS{1002, 1002, DeadForm::flat};
// The two numbers differ here, unlike in the other sets, so one value cannot stand for both.
constexpr MoveRefs CARE_REFS{1007, 1006, DeadForm::flat};
constexpr MoveRefs GROWTH_REFS{1005, 1005, DeadForm::flat};
constexpr MoveRefs RED_REFS{2001, 2001, DeadForm::flat};  // SYNTHESIZE's too

// In tokens, kept positive and negated where it is charged.
constexpr double INSURANCE_COST = 3;
constexpr double PILLS_PER_DELETED_PAIR = 2;
// A fraction per pill owned: 0.04 is 4 %, so the text multiplies it by 100 while the move takes it
// as it is.
constexpr double PANDEMIC_STEP = 0.04;
// The number of tries, not of pills promised: a draw that finds no free slot gives nothing.
constexpr int OFF_LABEL_DRAWS = 5;
constexpr int SLEEPING_PILL = 1;

// The two clinical cards: a small move, or a big one with every pill slot filled. The
// text writes both numbers with a "+" unless the one named by `sign_by_big` is negative.
struct ClinicalCard {
  int id;
  // Whole percent, as printed: 3 becomes 0.03 only when clinical_active makes the move.
  double small;  // percent
  double big;
  // True takes the sign of both printed numbers from the big one, false from the small one.
  bool sign_by_big;
  // Must hold both base numbers exactly as signed_token writes them, such as "+3" and "+10", and
  // so must its translations, because clinical_desc looks for these tokens to replace.
  const char* key;
};
constexpr ClinicalCard CLINICAL_SUCCESS{
    1133, 3, 10, false, "+3% PRICE.\n\nIF ALL PILL SLOTS ARE FILLED, DO +10% PRICE INSTEAD."};
constexpr ClinicalCard CLINICAL_FAILURE{
    2133, -3, -10, true, "-3% PRICE.\n\nIF ALL PILL SLOTS ARE FILLED, DO -10% PRICE INSTEAD."};

// An exact match, so a run with no slots and no pills counts as filled, while one owning more
// pills than its maximum would not.
bool all_pill_slots_filled(const CardRun& run) {
  return run.owned_pills() == run.max_pill();
}

// A side without a card is null and counts as no match. Unlike takes_part, it ignores
// remove_queued, so a neighbour already deleted in this play still counts.
bool pharma_beside(const MySkillButton& card) {
  const MySkillButton* left = left_neighbour(card);
  const MySkillButton* right = right_neighbour(card);
  return (left && left->has_type(PHARMA)) || (right && right->has_type(PHARMA));
}

// A neighbour PUBLIC HEALTHCARE acts on: a pharma card not deleted yet.
bool takes_part(const MySkillButton* neighbour) {
  // The deactivate flag is left out of the test on purpose: active_item_1135 sets it on these very
  // neighbours, and the trigger step must still find them to delete them.
  return neighbour && neighbour->has_type(PHARMA) && !neighbour->remove_queued;
}

// Rebuilds the number as the keys spell it: 3 gives "+3", and -10 gives "-10" because the number
// brings its own minus. Zero would get a plus.
std::string signed_token(double percent) {
  return (percent < 0 ? "" : "+") + CardText::number(percent);
}

// The slots are counted afresh at each call, so the same card can make its small move on one
// trigger and its big one on a later one.
void clinical_active(const ClinicalCard& c, CardRun& run, MySkillButton& mybutton) {
  const double percent = all_pill_slots_filled(run) ? c.big : c.small;
  standard_move(run, mybutton, percent / 100, CLINICAL_REFS);
}

// Each printed number is put in once, the big one first behind a mark, so that a small
// number written as the big one's printed figure is not taken for it.
std::string clinical_desc(const ClinicalCard& c, const MySkillButton* mybutton) {
  std::string text = eng::tr(c.key);
  // With no real card there is nothing to modify the figures, so the text keeps its base numbers.
  if (!CardText::is_card(mybutton)) return text;
  const double small = CardText::modified_percent(*mybutton, c.small, PERCENT);
  const double big = CardText::modified_percent(*mybutton, c.big, PERCENT);
  // Zero counts as positive and is written with a plus. A negative result adds no sign here, since
  // the number already prints its own minus.
  const bool plus = !((c.sign_by_big ? big : small) < 0);
  auto written = [plus](double m) { return (plus ? "+" : "") + CardText::number(m, PERCENT); };
  // A control character that stands in neither key, so the last replacement can only find the
  // place marked for the big number.
  constexpr std::string_view MARK = "\x1f";
  // For CLINICAL SUCCESS with modified values of 6 and 20: "+10" becomes the mark, "+3" becomes
  // the 6 with its plus, then the mark becomes the 20 with its plus.
  text = CardText::put(std::move(text), signed_token(c.big), MARK);
  text = CardText::put(std::move(text), signed_token(c.small), written(small));
  text = CardText::put(std::move(text), MARK, written(big));
  return text + CardText::trigger_count(mybutton);
}

// The token is the base figure with its sign, spelled as in the key, and percent is the same
// figure as a number. Both repeat the move made in the card's active step (-5 here, -0.05 there),
// so a change to one needs a change to the others.
std::string percent_desc(CardTier tier, std::string_view key, std::string_view token,
                         const MySkillButton* mybutton, double percent) {
  return CardText::header(tier) + CardText::percent_body(key, token, mybutton, percent, PERCENT) +
         CardText::trigger_count(mybutton);
}

}  // namespace

// ---- SYNTHESIZE -------------------------------------------------------------------------

// No pill can be used or sold for the rest of the day's play once it has played.
void active_item_1153(CardRun& run, MySkillButton& mybutton) {
  // Read before the move, so that nothing standard_move does to the card can change the answer.
  const bool live = is_live(mybutton);
  standard_move(run, mybutton, 0.0, RED_REFS);
  if (live) lock_pill_slots(run);
}
// One pill a day at most: the card switches itself off, slot free or not, until it
// leaves the hand.
void on_visible_trigger_1153(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    gain_random_pill(run);
    // The body runs for a live card only, so this flag is what stops a retrigger on the same day
    // from drawing a second pill.
    mybutton.deactivate = true;
  });
}
std::string setup_desc_1153(const MySkillButton* mybutton) {
  return CardText::header(CardTier::unique) +
         eng::tr("GAIN A RANDOM PILL.\n\nTHIS CARD CAN GIVE UP TO ONLY ONE PILL A DAY.") +
         CardText::trigger_count(mybutton);
}

// ---- CLINICAL SUCCESS and CLINICAL FAILURE ----------------------------------------------

void active_item_1133(CardRun& run, MySkillButton& mybutton) {
  clinical_active(CLINICAL_SUCCESS, run, mybutton);
}
// The move is the card's whole effect, so after_trigger gets no body to run.
void on_visible_trigger_1133(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
std::string setup_desc_1133(const MySkillButton* mybutton) {
  return clinical_desc(CLINICAL_SUCCESS, mybutton);
}

void active_item_2133(CardRun& run, MySkillButton& mybutton) {
  clinical_active(CLINICAL_FAILURE, run, mybutton);
}
void on_visible_trigger_2133(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
std::string setup_desc_2133(const MySkillButton* mybutton) {
  return clinical_desc(CLINICAL_FAILURE, mybutton);
}

// ---- HEALTH INSURANCE -------------------------------------------------------------------

void active_item_1134(CardRun& run, MySkillButton& mybutton) {
  // A card that leaves the price alone still makes a move of 0.0, because standard_move is the
  // common path of all the active steps here.
  standard_move(run, mybutton, 0.0, CARE_REFS);
}
// Paid only for a pill that found a slot.
void on_visible_trigger_1134(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&run] {
    if (!gain_random_pill(run)) return;
    run.add_tokens(-INSURANCE_COST);
  });
}
std::string setup_desc_1134(const MySkillButton* mybutton) {
  return base_cards::plain_desc("", "-3 TOKENS.\n\nGAIN A RANDOM PILL ON TRIGGER.", mybutton);
}

// ---- PUBLIC HEALTHCARE ------------------------------------------------------------------

// The pharma cards beside it play dead from now: the one before has played already.
void active_item_1135(CardRun& run, MySkillButton& mybutton) {
  // Only switches them off; the deletion waits for on_visible_trigger_1135. A card that is itself
  // dead leaves its neighbours playing.
  if (is_live(mybutton)) {
    if (MySkillButton* left = left_neighbour(mybutton); takes_part(left)) left->deactivate = true;
    if (MySkillButton* right = right_neighbour(mybutton); takes_part(right))
      right->deactivate = true;
  }
  standard_move(run, mybutton, 0.0, CARE_REFS);
}
// A dead card deletes nothing but still turns a pair counted earlier into a pill; an odd
// one carries over to later triggers and days.
void on_visible_trigger_1135(CardRun& run, MySkillButton& mybutton) {
  // Taken before after_trigger and captured by value, so the body judges the card as it stood when
  // the trigger began.
  const bool live = is_live(mybutton);
  after_trigger(
      run, mybutton,
      [&run, &mybutton, live] {
        if (live) {
          for (MySkillButton* x : {left_neighbour(mybutton), right_neighbour(mybutton)}) {
            // The stack counts deletions that succeeded: takes_part passes over a card already
            // marked as removed, and a false result from delete_card adds nothing.
            if (takes_part(x) && delete_card(run, *x, true)) mybutton.set_stack(mybutton.stack + 1);
          }
        }
        // One pill a trigger is enough to keep up: with 1 carried over and both neighbours deleted
        // the stack reaches 3, one pair is spent and 1 remains. The pair is spent before the draw,
        // so it is gone even if the pill finds no slot.
        if (mybutton.stack >= PILLS_PER_DELETED_PAIR) {
          mybutton.set_stack(mybutton.stack - PILLS_PER_DELETED_PAIR);
          gain_random_pill(run);
        }
      },
      true);
}
std::string setup_desc_1135(const MySkillButton* mybutton) {
  return base_cards::plain_desc(CardText::header(CardTier::uncommon),
                                "IF ADJACENT TO PHARMA CARD(S), DELETE THEM.\nFOR EVERY TWO "
                                "PHARMA CARDS DELETED THIS WAY, GAIN A RANDOM PILL.",
                                mybutton);
}

// ---- PANDEMIC ---------------------------------------------------------------------------

void active_item_1136(CardRun& run, MySkillButton& mybutton) {
  // With 3 pills owned the move is 0.04 * 3 = 0.12, or +12 % before any modifier; with none it is
  // zero.
  standard_move(run, mybutton, PANDEMIC_STEP * run.owned_pills(), GROWTH_REFS);
}
void on_visible_trigger_1136(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
std::string setup_desc_1136(const CardRun* run, const MySkillButton* mybutton) {
  std::string text = CardText::header(CardTier::uncommon) +
                     eng::tr("+xxx% PRICE.\n\nEFFECT INCREASES BY +4% FOR EVERY PILL OWNED.");
  // Only "xxx" is replaced, so the plus in the key stays and the text reads "+0%".
  if (!CardText::is_card(mybutton)) return CardText::put(std::move(text), "xxx", "0");
  // The run may be null, in which case the text shows the effect of owning no pills.
  const double pills = run ? run->owned_pills() : 0;
  const double m = CardText::modified_percent(*mybutton, PANDEMIC_STEP * 100 * pills, PERCENT);
  // The token includes the plus, so the sign comes from the value and not from the key.
  return CardText::put_signed(std::move(text), "+xxx", m, PERCENT) +
         CardText::trigger_count(mybutton);
}

// ---- EVERGREENING -----------------------------------------------------------------------

void active_item_1137(CardRun& run, MySkillButton& mybutton) {
  // Locked only when the slots are full, the one case in which the trigger step has pills to wipe.
  // A pill used in between would leave a slot open and the wipe would not happen.
  if (is_live(mybutton) && all_pill_slots_filled(run)) lock_pill_slots(run);
  standard_move(run, mybutton, 0.0, GROWTH_REFS);
}
// The wipe comes dead or live; only a live trigger wears the card down, across days.
void on_visible_trigger_1137(CardRun& run, MySkillButton& mybutton) {
  const bool live = is_live(mybutton);
  after_trigger(
      run, mybutton,
      [&run, &mybutton, live] {
        // The slots are tested again here and not remembered from the active step. The hook may be
        // unset; the wipe is then skipped, but a live card still wears down.
        if (all_pill_slots_filled(run) && run.seams.wipe_pills) run.seams.wipe_pills();
        if (!live) return;
        // A stack of 3 goes to 2, 1 and 0, and the card is deleted on the third live trigger. The
        // guard keeps the stack from falling below zero; a card that comes in at zero goes on its
        // first live trigger.
        if (mybutton.stack > 0) mybutton.set_stack(mybutton.stack - 1);
        if (mybutton.stack <= 0) delete_card(run, mybutton);
      },
      true);
}
std::string setup_desc_1137(const MySkillButton* mybutton) {
  return base_cards::plain_desc(CardText::header(CardTier::rare),
                                "IF ALL PILL SLOTS ARE FILLED, DELETE ALL PILLS AND GAIN +1 MAX "
                                "PILL SLOT.\n\nDELETED FROM DECK AFTER 3 TRIGGER(S).",
                                mybutton);
}

// ---- SIDE-EFFECTS -----------------------------------------------------------------------

void active_item_2134(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, -0.05, RED_REFS);
}
// Any pharma card beside it counts, deleted or switched off.
void on_visible_trigger_2134(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&run, &mybutton] {
    if (pharma_beside(mybutton)) delete_card(run, mybutton);
  });
}
std::string setup_desc_2134(const MySkillButton* mybutton) {
  return percent_desc(CardTier::common,
                      "-5% PRICE.\n\nIF ADJACENT TO A PHARMA TYPE CARD, THIS CARD IS DELETED "
                      "AFTER TRIGGERING.",
                      "-5", mybutton, -5);
}

// ---- VACCINE ----------------------------------------------------------------------------

void active_item_2136(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, -0.10, RED_REFS);
}
void on_visible_trigger_2136(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
// Hangs on the deletion and not on the trigger, so playing the card gives no pill by itself. The
// result of the draw is ignored: with no free slot the pill is lost.
void on_delete_2136(CardRun& run, MySkillButton&) {
  gain_random_pill(run);
}
std::string setup_desc_2136(const MySkillButton* mybutton) {
  return percent_desc(CardTier::uncommon,
                      "-10% PRICE.\n\nWHEN THIS CARD IS DELETED, GAIN A RANDOM PILL.", "-10",
                      mybutton, -10);
}

// ---- OFF-LABEL --------------------------------------------------------------------------

void active_item_2137(CardRun& run, MySkillButton& mybutton) {
  if (is_live(mybutton)) lock_pill_slots(run);
  standard_move(run, mybutton, 0.0, RED_REFS);
}
// Deleted whether or not a pill found a slot.
void on_visible_trigger_2137(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&run, &mybutton] {
    // With two slots free the first two draws fill them and the other three give nothing, which is
    // the "up to 5" of the text.
    for (int i = 0; i < OFF_LABEL_DRAWS; ++i) gain_random_pill(run);
    delete_card(run, mybutton, true);
  });
}
std::string setup_desc_2137(const MySkillButton* mybutton) {
  return base_cards::plain_desc(
      CardText::header(CardTier::rare),
      "GAIN UP TO 5 RANDOM PILLS.\n\nTHIS CARD IS DELETED AFTER TRIGGERING.", mybutton);
}

// ---- PRESCRIPTION -----------------------------------------------------------------------

void active_item_2154(CardRun& run, MySkillButton& mybutton) {
  if (is_live(mybutton)) lock_pill_slots(run);
  standard_move(run, mybutton, -0.05, RED_REFS);
}
void on_visible_trigger_2154(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&run] {
    // This card hands over a fixed pill without going through gain_random_pill, so it has to check
    // for a free slot itself. The hook may be unset, and then no pill is given.
    if (run.owned_pills() < run.max_pill() && run.seams.add_new_pill)
      run.seams.add_new_pill(SLEEPING_PILL);
  });
}
std::string setup_desc_2154(const MySkillButton* mybutton) {
  // Only "-5" follows the card's modifiers; the -$10 belongs to the pill and stays as written.
  return percent_desc(CardTier::uncommon,
                      "-5% PRICE.\nGAIN 'SLEEPING PILL', THAT MODIFIES THE PRICE BY -$10.", "-5",
                      mybutton, -5);
}

// A new pharma card needs its line here, under the id its functions are named for. Setup_desc_1136
// also takes the run, because its figure depends on the pills owned.
void register_pharma_cards(CardEffects& effects) {
  register_card_plays(effects, 1153, active_item_1153, on_visible_trigger_1153, setup_desc_1153);
  register_card_plays(effects, 1133, active_item_1133, on_visible_trigger_1133, setup_desc_1133);
  register_card_plays(effects, 1134, active_item_1134, on_visible_trigger_1134, setup_desc_1134);
  register_card_plays(effects, 1135, active_item_1135, on_visible_trigger_1135, setup_desc_1135);
  register_card_plays(effects, 1136, active_item_1136, on_visible_trigger_1136, setup_desc_1136);
  register_card_plays(effects, 1137, active_item_1137, on_visible_trigger_1137, setup_desc_1137);
  register_card_plays(effects, 2133, active_item_2133, on_visible_trigger_2133, setup_desc_2133);
  register_card_plays(effects, 2134, active_item_2134, on_visible_trigger_2134, setup_desc_2134);
  // VACCINE's pill comes solely through this hook; without it the card would be a plain -10 %
  // move.
  register_card_plays(effects, 2136, active_item_2136, on_visible_trigger_2136, setup_desc_2136,
                      CardHooks{.on_delete = on_delete_2136});
  register_card_plays(effects, 2137, active_item_2137, on_visible_trigger_2137, setup_desc_2137);
  register_card_plays(effects, 2154, active_item_2154, on_visible_trigger_2154, setup_desc_2154);
}

}  // namespace qm
