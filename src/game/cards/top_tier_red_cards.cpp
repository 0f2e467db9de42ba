/*
 * Gives the cards with ids 2157 to 2165 their behaviour and registers it by id. For each card, one
 * function passes a price move to standard_move, a second does the work that follows a play, and a
 * third builds the card's text. The after-play functions hand that work to after_trigger as a
 * callback, so the shared helper decides when it runs. Nothing is kept here between calls: state
 * lives in the CardRun and the MySkillButton passed in. Two cards also have a draw hook, and one
 * of those counts days in its stack through a day-end hook.
 */
#include "game/cards/top_tier_red_cards.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "game/cards/card_queue.h"
#include "game/cards/card_registry.h"
#include "game/core/game_numbers.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_moves.h"
#include "game/effects/card_run.h"
#include "game/effects/card_text.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

// Fixes the dead form to flat for every card here, so a call names just its two numbers. They
// differ only for WUKONG, with 1007 live and 1006 dead.
constexpr MoveRefs refs(int live, int dead) {
  return MoveRefs{live, dead, DeadForm::flat};
}
constexpr NumberStyle PERCENT{0.1, true};  // a tenth of a percent, localized

constexpr long long SYSTEM_TYPE = 2;
// The one card id WUKONG refuses to copy.
constexpr int MATING_SEASON = 1114;
constexpr int WUKONG_COPIES = 5;
constexpr double PHOENIX_MAX_TOKENS = 10;
constexpr double PHOENIX_PRIZE = 100;
constexpr int FUTURES_KEEP_ODDS = 2;  // kept on a 1 of 1 to 2
constexpr double TOKENS_PER_PILL = 4;
constexpr double HUMANISM_TOKENS = 5;
constexpr int FACTORY_ODDS = 2;
constexpr int STIMULANT_PILL = 5;
constexpr double MARTIAL_LAW_DAYS = 10;
constexpr double REHAB_MOVE = 0.15;

// The English text is itself what eng::tr is given to look up, so rewording a card here also
// changes its translation key.
std::string rare_text(const char* key) {
  return CardText::header(CardTier::rare) + eng::tr(key);
}
// For cards with no after-play work of their own: after_trigger is still called, without a
// callback, so they go through the same shared step as the others.
void tail_only(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
// A count above the limit reads as full too, so 4 pills with room for 3 gives true.
bool pills_full(const CardRun& run) {
  return run.owned_pills() >= run.max_pill();
}

// ---- SINGULARITY ------------------------------------------------------------------------

void active_item_2157(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, refs(1006, 1006));
}
// Deleted cards count for the types; the perk gets its two stacks even when every
// other live card is eternal and stays.
void on_visible_trigger_2157(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // A local copy of the pointers, taken before any deletion, so the loop below does not depend
    // on what delete_card does to the run's own queue.
    const std::vector<MySkillButton*> queue = queue_of(mybutton);
    // Every entry is tested, this card and those already queued for removal included; a single one
    // without the type stops the whole effect.
    const bool all_system = std::all_of(queue.begin(), queue.end(), [](const MySkillButton* c) {
      return c->has_type(SYSTEM_TYPE);
    });
    // Stops the card from paying when it is alone or when all the others are already queued for
    // removal. It also covers an empty list, for which all_of is true.
    const bool others_alive = std::any_of(queue.begin(), queue.end(), [&](const MySkillButton* c) {
      return c != &mybutton && !c->remove_queued;
    });
    if (!all_system || !others_alive) return;
    for (MySkillButton* card : queue)
      if (card != &mybutton && !card->remove_queued && !card->is_eternal)
        delete_card(run, *card, true);
    add_stacks_to_random_perk(run, 2);
  });
}
std::string setup_desc_2157(const MySkillButton* mybutton) {
  return CardText::with_level(
      rare_text("IF ALL CARDS IN QUEUE ARE SYSTEM TYPES, DELETE ALL OTHER CARDS IN QUEUE.\n\n"
                "THEN, ADD TWO STACKS TO A RANDOM NON-CURSED PERK."),
      mybutton);
}

// ---- WUKONG -----------------------------------------------------------------------------

void active_item_2158(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, refs(1007, 1006));
}
// Five copies of the right neighbour into the discard pile, at WUKONG's own level.
void on_visible_trigger_2158(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    MySkillButton* right = right_neighbour(mybutton);
    // Without a usable neighbour no copies are made, but the deletion further down still happens.
    if (right && !right->remove_queued && right->myindex != MATING_SEASON) {
      if (run.seams.play_animation) run.seams.play_animation(*right, "inactive_bounce");
      for (int i = 0; i < WUKONG_COPIES; ++i)
        add_card_to_deck(run, right->myindex, right->stack, right->tags, mybutton.level,
                         DeckPile::discard_pile);
    }
    // Outside the if, so the card uses itself up whether or not it copied anything, and after the
    // loop, which still reads this card's level.
    delete_card(run, mybutton);
  });
}
std::string setup_desc_2158(const MySkillButton* mybutton) {
  return CardText::with_level(
      eng::tr("ADD 5 COPIES OF THE RIGHT ADJACENT CARD INTO THE DECK.\n\nTHIS CARD IS DELETED "
              "AFTER TRIGGERING.\n\n(COPIED CARDS WILL BE ADDED TO THE DISCARD PILE.)"),
      mybutton);
}

// ---- PHOENIX ----------------------------------------------------------------------------
// The text says "less than 10"; the card pays at 10 as well, as it always has.

void active_item_2159(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, refs(1002, 1002));
}
void on_visible_trigger_2159(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // Returning here skips both the prize and the deletion, so the card stays for a later play.
    // With 4 tokens it adds 100 and goes; with 11 it does neither.
    if (run.tokens() > PHOENIX_MAX_TOKENS) return;
    run.add_tokens(PHOENIX_PRIZE);
    delete_card(run, mybutton);
  });
}
std::string setup_desc_2159(const MySkillButton* mybutton) {
  return CardText::with_level(
      rare_text("IF HOLDING LESS THAN 10 TOKENS, GAIN +100 TOKENS AND DELETE THIS CARD."),
      mybutton);
}

// ---- FUTURES ----------------------------------------------------------------------------

void active_item_2160(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, -0.2, refs(1004, 1004));
}
void on_visible_trigger_2160(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // Draws 1 or 2 and keeps the card only on a 1, an even chance. Raising the constant makes
    // keeping rarer: at 4 the card would survive one time in four.
    if (run.random().randi_range(1, FUTURES_KEEP_ODDS) != 1) delete_card(run, mybutton);
  });
}
std::string setup_desc_2160(const MySkillButton* mybutton) {
  // The "-20" in the sentence is the piece percent_body looks for, and the number -20 is its
  // value. Both must be changed together with the -0.2 in active_item_2160.
  return CardText::with_level(
      CardText::header(CardTier::rare) +
          CardText::percent_body(
              "-20% PRICE.\n\nTHIS CARD HAS 1 IN 2 CHANCE TO BE DELETED AFTER TRIGGERING.", "-20",
              mybutton, -20, PERCENT),
      mybutton);
}

// ---- PEAK SEASON ------------------------------------------------------------------------

void active_item_2161(CardRun& run, MySkillButton& mybutton) {
  // The lock is taken before the move starts, and only by a live card with full slots; FACTORY, by
  // contrast, locks whenever it is live.
  if (is_live(mybutton) && pills_full(run)) lock_pill_slots(run);
  standard_move(run, mybutton, 0.0, refs(1005, 1005));
}
void on_visible_trigger_2161(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // Read once, so the payout and the random pick both use the count from before a pill is
    // removed. Holding 3 pills pays 12 tokens and picks an index from 0 to 2.
    const int held = run.owned_pills();
    // With no pills the range below would run from 0 to -1, so this has to come before the draw.
    if (held <= 0) return;
    run.add_tokens(TOKENS_PER_PILL * held);
    const int nth = static_cast<int>(run.random().randi_range(0, held - 1));
    // The index is drawn before this test, so the random sequence advances the same way whether or
    // not the seam is set.
    if (run.seams.wipe_held_pill) run.seams.wipe_held_pill(nth);
  });
}
std::string setup_desc_2161(const MySkillButton* mybutton) {
  return CardText::with_level(
      rare_text("GAIN +4 TOKENS FOR EVERY PILL OWNED.\nTHEN, DELETE ONE RANDOM PILL."), mybutton);
}

// ---- HUMANISM ---------------------------------------------------------------------------

// Every real draw pays; the deck viewer's copies pay nothing.
void setup_on_draw_2162(CardRun& run, MySkillButton& mybutton) {
  if (mybutton.view_only) return;
  if (run.seams.play_animation) run.seams.play_animation(mybutton, "inactive_bounce");
  run.add_tokens(HUMANISM_TOKENS);
}
void active_item_2162(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, refs(100, 100), false);
}
std::string setup_desc_2162(const MySkillButton* mybutton) {
  return CardText::with_level(rare_text("EVERY TIME THIS CARD IS DRAWN FROM THE DECK, +5 TOKENS."),
                              mybutton);
}

// ---- FACTORY ----------------------------------------------------------------------------

void active_item_2163(CardRun& run, MySkillButton& mybutton) {
  if (is_live(mybutton)) lock_pill_slots(run);
  standard_move(run, mybutton, 0.0, refs(2001, 2001));
}
void on_visible_trigger_2163(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // The roll comes before the slot test, so it is used up even with full slots, and a winning
    // roll then gives nothing.
    if (run.random().randi_range(1, FACTORY_ODDS) != 1) return;
    if (!pills_full(run) && run.seams.add_new_pill) run.seams.add_new_pill(STIMULANT_PILL);
  });
}
std::string setup_desc_2163(const MySkillButton* mybutton) {
  return CardText::with_level(
      rare_text("1 IN 2 CHANCE TO GAIN A STIMULANT PILL AFTER TRIGGERING.\n\n(STIMULANT GIVES "
                "PERMANENT +1 TRIGGER COUNT TO THE FIRST CARD IN QUEUE.)"),
      mybutton);
}

// ---- MARTIAL LAW ------------------------------------------------------------------------

void setup_on_draw_2164(CardRun& run, MySkillButton& mybutton) {
  // The streak is held in the card's stack, which the day-end hook raises; checking at the draw
  // means a broken streak is dealt with before the after-play step reads it.
  reset_broken_streak(run, mybutton);
}
void active_item_2164(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, -0.15, refs(1002, 1002));
}
// The day's mark, live or dead; from the tenth day of the streak on, a perk stack.
void on_visible_trigger_2164(CardRun& run, MySkillButton& mybutton) {
  // The final true lets the callback run for a dead card as well, which is why the callback tests
  // is_live itself.
  after_trigger(
      run, mybutton,
      [&] {
        mark_trigger_day(run, mybutton);
        // The mark above is made first and without a condition; only the reward depends on being
        // live. A stack of 9 gives nothing, while 10 or more gives a perk stack on each live play.
        if (is_live(mybutton) && mybutton.stack >= MARTIAL_LAW_DAYS) add_stack_to_random_perk(run);
      },
      true);
}
void on_day_end_2164(CardRun&, MySkillButton& mybutton) {
  // Adds a day without asking whether the card was played, since breaking the streak is left to
  // the draw hook. It uses the setter because writing the field directly would bypass what
  // set_stack does besides.
  mybutton.set_stack(mybutton.stack + 1);
}
std::string setup_desc_2164(const MySkillButton* mybutton) {
  std::string text = rare_text(
      "-15% PRICE.\n\nIF BEING PLAYED FOR 10+ CONSECUTIVE DAYS, ADD A STACK TO A RANDOM "
      "NON-CURSED PERK AFTER TRIGGERING.\n(CURRENTLY: yyy)");
  // Must come before the lines that dereference mybutton. With no card there is no stack to show,
  // so the count reads 0 and the percentage stays as written.
  if (!CardText::is_card(mybutton)) return CardText::put(std::move(text), "yyy", "0");
  text = CardText::put(std::move(text), "yyy", GameNumbers::text(mybutton->stack));
  return CardText::with_level(
      CardText::put_card_percent(std::move(text), "-15", *mybutton, -15, PERCENT), mybutton);
}

// ---- REHABILIATION: replaced when the run is built, so it never plays ----------------

void active_item_2165(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, REHAB_MOVE, refs(1002, 1002));
}
std::string setup_desc_2165(const MySkillButton* mybutton) {
  return CardText::with_level(CardText::header(CardTier::unique) +
                                  eng::tr("THIS CARD TRANSFORMS INTO A RANDOM RED CARD WITHIN "
                                          "AVAILABLE TYPES WHEN THE GAME STARTS."),
                              mybutton);
}

}  // namespace

// Each id may appear only once: CardEffects keeps the first record for an id and refuses a later
// one.
void register_top_tier_red_cards(CardEffects& effects) {
  register_card_plays(effects, 2157, active_item_2157, on_visible_trigger_2157, setup_desc_2157);
  register_card_plays(effects, 2158, active_item_2158, on_visible_trigger_2158, setup_desc_2158);
  register_card_plays(effects, 2159, active_item_2159, on_visible_trigger_2159, setup_desc_2159);
  register_card_plays(effects, 2160, active_item_2160, on_visible_trigger_2160, setup_desc_2160);
  register_card_plays(effects, 2161, active_item_2161, on_visible_trigger_2161, setup_desc_2161);
  register_card_plays(effects, 2162, active_item_2162, tail_only, setup_desc_2162,
                      setup_on_draw_2162);
  register_card_plays(effects, 2163, active_item_2163, on_visible_trigger_2163, setup_desc_2163);
  // Both hooks are needed for the streak: one raises the stack at day end, the other resets it at
  // the draw.
  register_card_plays(
      effects, 2164, active_item_2164, on_visible_trigger_2164, setup_desc_2164,
      CardHooks{.setup_on_draw = setup_on_draw_2164, .on_day_end = on_day_end_2164});
  // Registered in full although it never plays, so a lookup of its move, after-play step or text
  // finds a function.
  register_card_plays(effects, 2165, active_item_2165, tail_only, setup_desc_2165);
}

}  // namespace qm
