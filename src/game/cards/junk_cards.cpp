/*
 * Gives the junk cards their moves, pay and ways of leaving the deck. An active function moves the
 * price, and the callback given to after_trigger then pays tokens, counts down or deletes. Three
 * cards also have a delete hook, where the outcome belongs to the deletion itself and not to the
 * trigger. The stack means something different from card to card: triggers left, odds, or strength
 * in percent. Only the registration function is visible outside; everything else is reached
 * through what it registers.
 */
#include "game/cards/junk_cards.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "game/cards/card_queue.h"
#include "game/cards/card_registry.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_moves.h"
#include "game/effects/card_run.h"
#include "game/effects/card_text.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

constexpr NumberStyle PERCENT{0.1, true};
constexpr double TAXIDERMY_PAY = 20;
// One winning number out of this many.
constexpr int LOTTERY_ODDS = 5;
constexpr double LOTTERY_PRIZE = 12;
// A fraction handed to standard_move, unlike the FLIES and PLASTIC BOTTLES figures, which are
// percentages and get divided by 100 first.
constexpr double BURST = -0.50;  // BUBBLES when its chance hits
constexpr double BOTTLES_GROWTH = 3;
constexpr int FUEL_TRIGGERS = 2;
constexpr double FLIES_BASE = -2;         // percent
constexpr double FLIES_PER_DELETED = -5;  // percent

// For the cards that use one number in both places and play dead as a flat candle.
constexpr MoveRefs refs(int k) {
  return MoveRefs{k, k, DeadForm::flat};
}

// For texts whose figures do not depend on the card; nothing is substituted, only the tier header
// and the level are added.
std::string plain_desc(CardTier tier, std::string_view key, const MySkillButton* mybutton) {
  return CardText::with_level(CardText::header(tier) + eng::tr(key), mybutton);
}

// NEW MEDIA and OLD MEDIA: the percentage, then the triggers left. The count never
// touches the digits the percentage wrote ("+8.3").
std::string media_desc(std::string_view key, std::string_view token, double base_percent,
                       const MySkillButton* mybutton) {
  // These two cards carry no tier header. Without a card the "3" and the percentage stay as
  // written in the key.
  std::string text = eng::tr(key);
  if (!CardText::is_card(mybutton)) return text;
  text = CardText::put_card_percent(std::move(text), token, *mybutton, base_percent, PERCENT);
  // The stack of these cards is the number of triggers left, so the text counts down with it.
  text = CardText::put(std::move(text), "3", CardText::number(mybutton->stack, PERCENT));
  return CardText::with_level(std::move(text), mybutton);
}

// FLIES: -2 % and -5 % more for every card of the queue marked deleted now.
double flies_percent(const MySkillButton& card) {
  // The result is in percent: with three marked cards in the queue it is -2 - 15 = -17.
  double percent = FLIES_BASE;
  // Cards marked for removal can still stand in the queue, and those are the ones counted. Move
  // and text both call this, so they agree as long as the queue has not changed between them.
  for (const MySkillButton* other : queue_of(card))
    if (other->remove_queued) percent += FLIES_PER_DELETED;
  return percent;
}

// ---- NEW MEDIA, OLD MEDIA, TAXIDERMY ---------------------------------------------------

void active_item_1124(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.08, refs(1004));
}
void on_visible_trigger_1124(CardRun& run, MySkillButton& mybutton) {
  // The stack is lowered through count_down in the callback, so the trigger is counted after the
  // move has been played.
  after_trigger(run, mybutton, [&] { count_down(run, mybutton); });
}
std::string setup_desc_1124(const MySkillButton* mybutton) {
  return media_desc("+8% PRICE.\n\nDELETED FROM DECK AFTER 3 TRIGGER(S).", "+8", 8, mybutton);
}

void active_item_2122(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, -0.08, refs(1004));
}
void on_visible_trigger_2122(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] { count_down(run, mybutton); });
}
std::string setup_desc_2122(const MySkillButton* mybutton) {
  return media_desc("-8% PRICE.\n\nDELETED FROM DECK AFTER 3 TRIGGER(S).", "-8", -8, mybutton);
}

void active_item_2127(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, refs(1004));
}
void on_visible_trigger_2127(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // Paid on each counted trigger, the last one included, so three triggers bring 60 tokens in
    // all.
    run.add_tokens(TAXIDERMY_PAY);
    count_down(run, mybutton);
  });
}
std::string setup_desc_2127(const MySkillButton* mybutton) {
  std::string text = CardText::header(CardTier::rare) +
                     eng::tr("GAIN +20 TOKENS.\n\nDELETED FROM DECK AFTER 3 TRIGGER(S).");
  if (!CardText::is_card(mybutton)) return text;
  text = CardText::put(std::move(text), "3", CardText::number(mybutton->stack, PERCENT));
  return CardText::with_level(std::move(text), mybutton);
}

// ---- LOTTERY TICKET and COUNTERFEIT BILL -----------------------------------------------
// Their hooks run on every deletion, whoever deletes them.

void active_item_1125(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, refs(1004));
}
void on_visible_trigger_1125(CardRun& run, MySkillButton& mybutton) {
  // The prize is not rolled here. Deleting the card sets off on_delete_1125, so a ticket deleted
  // by another card gets the same chance.
  after_trigger(run, mybutton, [&] { delete_card(run, mybutton); });
}
void on_delete_1125(CardRun& run, MySkillButton&) {
  // Both ends of the range count, so 1 comes up one time in five; the other four leave without
  // tokens or sound.
  if (run.random().randi_range(1, LOTTERY_ODDS) != 1) return;
  run.add_tokens(LOTTERY_PRIZE);
  run.play_sound("cash_perk_sfx");
}
std::string setup_desc_1125(const MySkillButton* mybutton) {
  return plain_desc(CardTier::common,
                    "DELETED FROM DECK AFTER TRIGGERING.\n\n1 IN 5 CHANCE TO GIVE +12 TOKENS WHEN "
                    "THIS CARD IS DELETED.",
                    mybutton);
}

void active_item_2123(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, refs(2001));
}
void on_visible_trigger_2123(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // The token belongs to the trigger: a note that is deleted by another card before it plays
    // pays nothing, yet its delete hook still runs.
    run.add_tokens(1);
    delete_card(run, mybutton);
  });
}
// The price of a fake note: the shop offers only common cards until something raises the
// chance again.
void on_delete_2123(CardRun& run, MySkillButton&) {
  // The callback may be unset, for instance in a run with no shop attached; the deletion then has
  // no further effect.
  if (run.seams.set_rare_shop_chance) run.seams.set_rare_shop_chance(0);
}
std::string setup_desc_2123(const MySkillButton* mybutton) {
  return plain_desc(CardTier::common, "+1 TOKEN.\n\nTHIS CARD IS DELETED AFTER TRIGGERING.",
                    mybutton);
}

// ---- BUBBLES -------------------------------------------------------------------------
// A 1 in `stack` chance to burst, the stack dropping each live trigger: certain at 1.

void active_item_1127(CardRun& run, MySkillButton& mybutton) {
  double base = 0.10;
  if (is_live(mybutton)) {
    // The stack is a double and the roll needs a whole number, so it is rounded to the nearest
    // one.
    const auto odds = static_cast<std::int64_t>(std::llround(mybutton.stack));
    // The roll stands first in the condition, so a random number is drawn on each live trigger
    // even after a burst; swapping the two tests would shift later random results. At stack 20 the
    // chance is 5 %, on the next trigger 1 in 19. The temp_stack test allows a single burst.
    if (run.random().randi_range(1, odds) == 1 && mybutton.temp_stack == 0) {
      base = BURST;
      // Tells the visible step that this card has burst, since the roll itself is not kept.
      mybutton.temp_stack = 1;
    }
  }
  standard_move(run, mybutton, base, refs(1004));
}
void on_visible_trigger_1127(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // Lowered after the roll of this trigger, so the odds shown in the text are those of the next
    // one.
    mybutton.set_stack(mybutton.stack - 1);
    // Deletion waits until here so that the -50 % candle is played first.
    if (mybutton.temp_stack == 1) delete_card(run, mybutton);
  });
}
std::string setup_desc_1127(const MySkillButton* mybutton) {
  std::string text = CardText::header(CardTier::uncommon) +
                     eng::tr(
                         "+10% PRICE.\n\n1 IN xxx CHANCE FOR THIS CARD TO DELETE ITSELF AND "
                         "MODIFY PRICE BY -50% INSTEAD.\n\nCHANCE INCREASES EVERY TRIGGER.");
  // With no card to read the odds from, the text shows 20.
  if (!CardText::is_card(mybutton)) return CardText::put(std::move(text), "xxx", "20");
  text = CardText::put_card_percent(std::move(text), "+10", *mybutton, 10, PERCENT);
  text = CardText::put(std::move(text), "xxx", CardText::number(mybutton->stack, PERCENT));
  return CardText::with_level(std::move(text), mybutton);
}

// ---- PLASTIC BOTTLES -----------------------------------------------------------------
// Every deletion is refused: the card stays live and in the deck, 3 % stronger.

void active_item_2124(CardRun& run, MySkillButton& mybutton) {
  // The stack is the move in percent and a double, so the division keeps its fraction. At stack 0
  // the base is 0; after two refused deletions it is 0.06.
  standard_move(run, mybutton, mybutton.stack / 100, refs(1007));
}
void on_visible_trigger_2124(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
void on_delete_2124(CardRun& run, MySkillButton& mybutton) {
  // Undoes the deletion and has to come before set_stack, which writes the card back into the deck
  // only while it is live.
  mybutton.set_remove_queued(false);
  run.play_sound("deleted_audio");
  // Live again, so the stack's setter writes the entry back under the card's key,
  // whether the deleting step erased it before marking the card or erases it after.
  mybutton.set_stack(mybutton.stack + BOTTLES_GROWTH);
}
std::string setup_desc_2124(const MySkillButton* mybutton) {
  std::string text = CardText::header(CardTier::uncommon) +
                     eng::tr(
                         "PRICE xxx%.\n\nWHEN THIS CARD GETS DELETED, RESTORE THIS CARD TO "
                         "ADD IT BACK INTO THE DECK.\nTHEN, PERMANENTLY MODIFY THIS CARD'S "
                         "EFFECT BY +3%");
  if (!CardText::is_card(mybutton)) return CardText::put(std::move(text), "xxx", "+0");
  const double m = CardText::modified_percent(*mybutton, mybutton->stack, PERCENT);
  // The sign comes from the number, because the key has only "PRICE xxx%" and no plus of its own.
  text = CardText::put(std::move(text), "xxx", CardText::signed_number(m, PERCENT));
  return CardText::with_level(std::move(text), mybutton);
}

// ---- FUEL ----------------------------------------------------------------------------

void active_item_1126(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, refs(1009));
  // A dead FUEL still draws its candle but grants nothing.
  if (!is_live(mybutton)) return;
  // Done in the active step, while the card on the right has yet to play. As the last card in the
  // queue it has no right neighbour and the grant is lost.
  if (MySkillButton* right = right_neighbour(mybutton)) add_retriggers(*right, FUEL_TRIGGERS);
}
void on_visible_trigger_1126(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    MySkillButton* left = left_neighbour(mybutton);
    // An eternal card, or one already on its way out, is spared; FUEL itself goes in either case.
    if (left && !left->remove_queued && !left->is_eternal) delete_card(run, *left);
    delete_card(run, mybutton);
  });
}
std::string setup_desc_1126(const MySkillButton* mybutton) {
  return plain_desc(CardTier::uncommon,
                    "GRANT +2 TRIGGER COUNTS TO THE CARD ON THE RIGHT.\n\nDELETE THIS CARD AND "
                    "THE CARD TO THE LEFT AFTER TRIGGERING.",
                    mybutton);
}

// ---- FLIES ---------------------------------------------------------------------------

void active_item_2125(CardRun& run, MySkillButton& mybutton) {
  // Counted at the moment of the move, so cards deleted earlier in the queue strengthen it: two of
  // them give -0.12.
  standard_move(run, mybutton, flies_percent(mybutton) / 100, refs(1005));
}
void on_visible_trigger_2125(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
std::string setup_desc_2125(const MySkillButton* mybutton) {
  std::string text =
      CardText::header(CardTier::uncommon) +
      eng::tr(
          "-2% PRICE.\n\nEFFECT MODIFIED BY -5% FOR EACH DELETED CARD THAT EXISTS IN QUEUE "
          "WHEN THIS CARD IS TRIGGERING.");
  if (!CardText::is_card(mybutton)) return text;
  // The "-2" is replaced with the figure for the queue as it is now, so the text can change
  // without the card itself changing.
  return CardText::with_level(CardText::put_card_percent(std::move(text), "-2", *mybutton,
                                                         flies_percent(*mybutton), PERCENT),
                              mybutton);
}

// ---- LOOTBOX -------------------------------------------------------------------------
// Its candle is the same live or dead. It goes after one trigger, perk or no perk.

void active_item_2126(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, MoveRefs{100, 100, DeadForm::own_modifier});
}
void on_visible_trigger_2126(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // The perk is given here and not in a delete hook, so a LOOTBOX deleted by another card before
    // it triggers gives none.
    add_stack_to_random_perk(run);
    delete_card(run, mybutton);
  });
}
std::string setup_desc_2126(const MySkillButton* mybutton) {
  return plain_desc(CardTier::rare,
                    "ADD A STACK TO A RANDOM NON-CURSED PERK.\n\nTHIS CARD IS DELETED AFTER "
                    "TRIGGERING.",
                    mybutton);
}

}  // namespace

// The {} fills the place of the draw hook, which these cards do not have, so that the delete hook
// lands in the argument after it. LOTTERY TICKET, COUNTERFEIT BILL and PLASTIC BOTTLES need it;
// without their hook they would be deleted with no prize, no shop penalty and no return.
void register_junk_cards(CardEffects& effects) {
  register_card_plays(effects, 1124, active_item_1124, on_visible_trigger_1124, setup_desc_1124);
  register_card_plays(effects, 1125, active_item_1125, on_visible_trigger_1125, setup_desc_1125, {},
                      on_delete_1125);
  register_card_plays(effects, 1126, active_item_1126, on_visible_trigger_1126, setup_desc_1126);
  register_card_plays(effects, 1127, active_item_1127, on_visible_trigger_1127, setup_desc_1127);
  register_card_plays(effects, 2122, active_item_2122, on_visible_trigger_2122, setup_desc_2122);
  register_card_plays(effects, 2123, active_item_2123, on_visible_trigger_2123, setup_desc_2123, {},
                      on_delete_2123);
  register_card_plays(effects, 2124, active_item_2124, on_visible_trigger_2124, setup_desc_2124, {},
                      on_delete_2124);
  register_card_plays(effects, 2125, active_item_2125, on_visible_trigger_2125, setup_desc_2125);
  register_card_plays(effects, 2126, active_item_2126, on_visible_trigger_2126, setup_desc_2126);
  register_card_plays(effects, 2127, active_item_2127, on_visible_trigger_2127, setup_desc_2127);
}

}  // namespace qm
