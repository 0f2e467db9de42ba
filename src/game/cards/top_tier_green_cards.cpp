/*
 * Gives the rare and unique green cards 1159 to 1169 their effects, and registers them in a
 * CardEffects under those numbers. A play function makes the price move through standard_move;
 * lasting effects follow in the visible trigger, wrapped in after_trigger, or in a discard, draw
 * or day-end hook. What a card remembers sits in its `stack`, whose meaning changes from card to
 * card: a target slot, a percentage, tokens swallowed, discards or days of a streak. As the move
 * is made before the trigger's tail changes `stack`, growth counts from the next trigger on.
 * Description functions read the same `stack`, so text and effect must change together.
 */
#include "game/cards/top_tier_green_cards.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "game/cards/card_queue.h"
#include "game/cards/card_registry.h"
#include "game/core/game_numbers.h"
#include "game/effects/card_hooks.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_moves.h"
#include "game/effects/card_run.h"
#include "game/effects/card_text.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

// Builds the refs of a card with the dead form fixed to flat, so the table below only has to name
// the live and the dead number.
constexpr MoveRefs refs(int live, int dead) {
  return MoveRefs{live, dead, DeadForm::flat};
}
constexpr MoveRefs ALPHA_REFS = refs(1002, 1002);
constexpr MoveRefs KONG_REFS = refs(1006, 1006);
constexpr MoveRefs ICARUS_REFS = refs(1002, 1002);
constexpr MoveRefs THIRD_WHEEL_REFS = refs(1004, 1004);
constexpr MoveRefs BREAKTHROUGH_REFS = refs(2001, 2001);
constexpr MoveRefs REFORMISM_REFS = refs(2001, 2001);
constexpr MoveRefs CHAINS_REFS = refs(1009, 1006);
constexpr MoveRefs STREAK_REFS = refs(1002, 1002);
constexpr MoveRefs REVOLUTIONISM_REFS = refs(100, 100);
constexpr NumberStyle PERCENT{0.1, true};  // a tenth of a percent, localized

constexpr int NULL_CARD = 1000;
constexpr int TOOL_TYPE = 12;
// THE KONG doubles for good and ICARUS doubles per 50 tokens: both stop growing long
// before a move could reach infinity (and a NaN price after it).
constexpr double KONG_MAX_PERCENT = 1e6;
// Reached at 30 * 50 = 1500 tokens, where the base is 0.1 * 2^30, about 107 million; further
// tokens are still swallowed and counted but add nothing.
constexpr int ICARUS_MAX_DOUBLINGS = 30;
constexpr double ICARUS_TOKENS_PER_DOUBLING = 50;
constexpr double ICARUS_BASE = 0.1;
constexpr int THIRD_WHEEL_KEEP_ODDS = 5;  // kept on a 1 of 1 to 5
constexpr int REFORMISM_EVERY = 10;
constexpr double REHAB_MOVE = 0.15;
constexpr double BRIBES_BASE = 100;
constexpr double BRIBES_PER_DAY = 25;
// Deleted on a 1 of 1 to 5, the reverse of THIRD WHEEL's odds above, where a 1 keeps the card.
constexpr int REVOLUTIONISM_DELETE_ODDS = 5;
constexpr int DELETE_PAUSE_STEPS = 4;  // the pause after a self-deletion, in sweep steps

std::string rare_text(const char* key) {
  return CardText::header(CardTier::rare) + eng::tr(key);
}
std::string unique_text(const char* key) {
  return CardText::header(CardTier::unique) + eng::tr(key);
}
// The visible trigger of cards with no effect of their own at that point: REFORMISM and
// REVOLUTIONISM act on discard, REHABILIATION only moves the price. after_trigger must still run
// for them.
void tail_only(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}

// ---- ALPHA ------------------------------------------------------------------------------
// `stack` is the target slot, counted from 1, and the move in percent there. A success
// pays as many tokens as the slot number, so the token bonus grows with the slot as the
// text says.

bool in_target_slot(const MySkillButton& card) {
  // Queue positions count from 0 and slots from 1, hence the -1: a `stack` of 1 asks for position
  // 0, the leftmost card.
  return position_of(card) == static_cast<int>(card.stack) - 1;
}
void active_item_1159(CardRun& run, MySkillButton& mybutton) {
  // Asks the same question as the visible trigger below, so `stack` must not change between the
  // two, or the move and the tokens would disagree. A card out of its slot still makes a move, of
  // 0.
  standard_move(run, mybutton, in_target_slot(mybutton) ? mybutton.stack / 100 : 0.0, ALPHA_REFS);
}
void on_visible_trigger_1159(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    if (!in_target_slot(mybutton)) return;
    // Paid before `stack` grows, so slot 3 pays 3 tokens and only then becomes slot 4. A further
    // trigger at the same position then misses, since the target has moved one to the right.
    run.add_tokens(mybutton.stack);
    mybutton.set_stack(mybutton.stack + 1);
  });
}
std::string setup_desc_1159(const MySkillButton* mybutton) {
  std::string text = rare_text(
      "IF QUEUED IN SLOT 1, +?% PRICE AND GAIN +1 TOKEN.\n\nTHEN, INCREASE THE TARGET SLOT "
      "NUMBER BY +1, EFFECT BY +1%, AND TOKEN BONUS BY +1.");
  if (!CardText::is_card(mybutton)) return CardText::put(std::move(text), "?", "1");
  // With a `stack` of 3 the text reads SLOT 3 and GAIN +3 TOKEN, and +3% PRICE before modifiers;
  // the closing +1 steps stay as printed.
  const double slot = mybutton->stack;
  // The slot, then the tokens (the first "+1"), then the move: the move may print "+1".
  text = CardText::put(std::move(text), "1", CardText::number(slot, PERCENT));
  text = CardText::put(std::move(text), "+1", "+" + CardText::number(slot, PERCENT));
  text = CardText::put_signed(std::move(text), "+?",
                              CardText::modified_percent(*mybutton, slot, PERCENT), PERCENT);
  return CardText::with_level(std::move(text), mybutton);
}

// ---- THE KONG ---------------------------------------------------------------------------

void active_item_1160(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, mybutton.stack / 100, KONG_REFS);
}
void on_visible_trigger_1160(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    const std::vector<MySkillButton*> queue = queue_of(mybutton);
    // A null card blocks the whole effect, growth included, even when it is already marked
    // `remove_queued`, for that mark is not looked at here.
    const bool null_in_queue = std::any_of(
        queue.begin(), queue.end(), [](const MySkillButton* c) { return c->myindex == NULL_CARD; });
    // With nothing else left alive there is no growth either, so a lone card cannot double itself
    // by triggering again. An eternal card counts as alive although it is never deleted below, so
    // beside one the doubling goes on with every live trigger.
    const bool others_alive = std::any_of(queue.begin(), queue.end(), [&](const MySkillButton* c) {
      return c != &mybutton && !c->remove_queued;
    });
    if (null_in_queue || !others_alive) return;
    // `stack` is in percent: 2 becomes 4, then 8, and from 2 the nineteenth doubling, 1048576, is
    // cut to 1000000, a move of 10000. A `stack` of 0 would stay 0.
    mybutton.set_stack(std::min(mybutton.stack * 2, KONG_MAX_PERCENT));
    // Walks the local copy of the queue taken above, so deletions cannot disturb the loop itself.
    for (MySkillButton* card : queue)
      if (card != &mybutton && !card->remove_queued && !card->is_eternal)
        delete_card(run, *card, true);
  });
}
std::string setup_desc_1160(const MySkillButton* mybutton) {
  std::string text = rare_text(
      "+2% PRICE.\n\nIF THERE ARE NO NULL CARDS IN QUEUE, DELETE ALL OTHER CARDS.\nTHEN, "
      "PERMANENTLY DOUBLE THIS CARD'S EFFECT.");
  if (!CardText::is_card(mybutton)) return text;
  return CardText::with_level(
      CardText::put_card_percent(std::move(text), "+2", *mybutton, mybutton->stack, PERCENT),
      mybutton);
}

// ---- ICARUS -----------------------------------------------------------------------------

double icarus_base(const MySkillButton& card) {
  // Only full fifties count: 120 tokens give floor(2.4) = 2 doublings, so 0.1 * 4 = 0.4, printed
  // as 40 before modifiers. A negative `stack` is taken as 0.
  const double doublings = std::floor(std::max(0.0, card.stack) / ICARUS_TOKENS_PER_DOUBLING);
  return ICARUS_BASE * std::pow(2.0, std::min(doublings, double{ICARUS_MAX_DOUBLINGS}));
}
void active_item_1161(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, icarus_base(mybutton), ICARUS_REFS);
}
void on_visible_trigger_1161(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    const double tokens = run.tokens();
    // Infinite or NaN tokens are left where they are, since adding them would spoil `stack` for
    // good; with none to take, nothing changes.
    if (tokens <= 0 || !std::isfinite(tokens)) return;
    // Added to the card before the run's count is emptied. The move has already been made, so
    // these tokens strengthen the next trigger and not this one.
    mybutton.set_stack(mybutton.stack + tokens);
    run.set_tokens(0);
  });
}
std::string setup_desc_1161(const MySkillButton* mybutton) {
  std::string text = rare_text(
      "+10% PRICE.\nLOSE ALL TOKENS.\n\nTHIS CARD'S EFFECT IS DOUBLED FOR EVERY 50 TOKENS IT "
      "CONSUMED.");
  if (!CardText::is_card(mybutton)) return text;
  return CardText::with_level(CardText::put_card_percent(std::move(text), "+10", *mybutton,
                                                         icarus_base(*mybutton) * 100, PERCENT),
                              mybutton);
}

// ---- THIRD WHEEL ------------------------------------------------------------------------

void active_item_1162(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, THIRD_WHEEL_REFS);
}
void on_visible_trigger_1162(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // The slot is added to whatever the hand has now and is kept whether or not the card survives
    // the roll. Without a hand only this step is skipped.
    if (CardHand* hand = run.hand()) hand->set_skill_slot(hand->skill_slot() + 1);
    // A 1 keeps the card, 2 to 5 delete it: the 4 in 5 of the text.
    if (run.random().randi_range(1, THIRD_WHEEL_KEEP_ODDS) != 1) delete_card(run, mybutton);
  });
}
std::string setup_desc_1162(const MySkillButton* mybutton) {
  return CardText::with_level(
      rare_text("+1 CARD QUEUE SLOT.\n\nTHIS CARD HAS 4 IN 5 CHANCE TO BE DELETED AFTER "
                "TRIGGERING."),
      mybutton);
}

// ---- BREAKTHROUGH -----------------------------------------------------------------------

void active_item_1163(CardRun& run, MySkillButton& mybutton) {
  // Done before the move, and on a live trigger only, because the pill is handed out later, in the
  // visible trigger.
  if (is_live(mybutton)) lock_pill_slots(run);
  standard_move(run, mybutton, 0.0, BREAKTHROUGH_REFS);
}
void on_visible_trigger_1163(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    const std::vector<int> pool =
        run.seams.uncommon_pill_pool ? run.seams.uncommon_pill_pool() : std::vector<int>{};
    // Drawn before the room for it is checked, so a full pill rack does not change how the random
    // generator is used. An empty pool, or a missing seam, gives no pill.
    const std::optional<int> pill = run.random().choice(pool);
    if (pill && run.owned_pills() < run.max_pill() && run.seams.add_new_pill)
      run.seams.add_new_pill(*pill);
    // The card is spent even when no pill could be given.
    delete_card(run, mybutton, true);
  });
}
std::string setup_desc_1163(const MySkillButton* mybutton) {
  return CardText::with_level(
      rare_text("GAIN A RANDOM RARE PILL.\n\nTHIS CARD IS DELETED AFTER TRIGGERING."), mybutton);
}

// ---- REFORMISM --------------------------------------------------------------------------

void active_item_1164(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, REFORMISM_REFS);
}
void on_discard_1164(CardRun& run, MySkillButton& mybutton) {
  mybutton.set_stack(mybutton.stack + 1);
  // `stack` is a double, so it is rounded to a whole count before the remainder is taken. The
  // count is never reset: discards 10, 20 and 30 each add a perk stack.
  const auto discards = static_cast<long long>(std::round(mybutton.stack));
  if (discards % REFORMISM_EVERY == 0) add_stack_to_random_perk(run);
}
std::string setup_desc_1164(const MySkillButton* mybutton) {
  const std::string text = rare_text(
      "EVERY 10TH TIME THIS CARD IS DISCARDED, ADD A STACK TO A RANDOM NON-CURSED PERK.\n\n"
      "(DISCARDED XXX TIMES)");
  if (!CardText::is_card(mybutton)) return CardText::put(text, "XXX", "0");
  return CardText::with_level(
      CardText::put(text, "XXX", CardText::number(mybutton->stack, PERCENT)), mybutton);
}

// ---- CHAINS -----------------------------------------------------------------------------

void active_item_1165(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, CHAINS_REFS);
}
void on_visible_trigger_1165(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    const std::vector<MySkillButton*> queue = queue_of(mybutton);
    const int at = position_of(mybutton);
    // A negative position, for a card that is not in the queue, skips the loop altogether;
    // otherwise it starts one past the card, so CHAINS never retriggers itself.
    for (int i = at + 1; at >= 0 && i < static_cast<int>(queue.size()); ++i) {
      MySkillButton& card = *queue[static_cast<std::size_t>(i)];
      // Skipped cards get neither the trigger nor the bounce. The bounce is optional, the trigger
      // is not.
      if (card.has_type(TOOL_TYPE)) continue;
      add_retriggers(card, 1);
      if (run.seams.play_animation) run.seams.play_animation(card, "inactive_bounce");
    }
  });
}
std::string setup_desc_1165(const MySkillButton* mybutton) {
  return CardText::with_level(
      rare_text("GIVE +1 TRIGGER COUNT TO ALL NON-TOOL CARDS ON THE RIGHT."), mybutton);
}

// ---- EXTORTION and BRIBES: streaks of consecutive days ---------------------------------

void setup_on_draw_streak(CardRun& run, MySkillButton& mybutton) {
  // Checked at the draw, so that `stack` is settled before the day's payout reads it.
  reset_broken_streak(run, mybutton);
}
// One more day of the streak for every such card still in the queue at the day's end.
void on_day_end_streak(CardRun&, MySkillButton& mybutton) {
  mybutton.set_stack(mybutton.stack + 1);
}
// Shared by EXTORTION and BRIBES, which make no price move of their own; they differ only in the
// visible trigger and the text.
void active_item_streak(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, STREAK_REFS);
}

// The day's mark, live or dead, then the streak's tokens when live.
void on_visible_trigger_1166(CardRun& run, MySkillButton& mybutton) {
  after_trigger(
      run, mybutton,
      [&] {
        mark_trigger_day(run, mybutton);
        // A dead trigger keeps the streak going through the mark above but pays nothing. The
        // amount is the `stack` before the day's end adds to it.
        if (is_live(mybutton)) run.add_tokens(mybutton.stack);
      },
      true);
}
std::string setup_desc_1166(const MySkillButton* mybutton) {
  const std::string text = rare_text(
      "GAIN +yyy TOKEN(S).\n\nAMOUNT INCREASES BY +1 FOR EACH CONSECUTIVE DAY THIS CARD HAS "
      "TRIGGERED.\n\nEFFECT RESETS WHEN CONSECUTIVE STREAK IS BROKEN.");
  if (!CardText::is_card(mybutton)) return CardText::put(text, "yyy", "0");
  return CardText::with_level(CardText::put(text, "yyy", GameNumbers::text(mybutton->stack)),
                              mybutton);
}

// In dollars, for the payout and the text alike: a `stack` of 3 gives 100 + 25 * 3 = 175.
double bribe(const MySkillButton& card) {
  return BRIBES_BASE + BRIBES_PER_DAY * card.stack;
}
// Paid live or dead, then the day's mark.
void on_visible_trigger_1168(CardRun& run, MySkillButton& mybutton) {
  after_trigger(
      run, mybutton,
      [&] {
        if (run.seams.add_cash) run.seams.add_cash(bribe(mybutton));
        mark_trigger_day(run, mybutton);
      },
      true);
}
std::string setup_desc_1168(const MySkillButton* mybutton) {
  std::string text = unique_text(
      "+$xxx.\n\nAMOUNT INCREASED BY +$25 FOR EACH CONSECUTIVE DAY THIS CARD HAS TRIGGERED.\n"
      "(CURRENTLY: yyy)\n\nEFFECT RESETS WHEN CONSECUTIVE STREAK IS BROKEN.");
  if (!CardText::is_card(mybutton))
    return CardText::put(CardText::put(std::move(text), "xxx", "100"), "yyy", "0");
  text = CardText::put(std::move(text), "yyy", GameNumbers::text(mybutton->stack));
  text = CardText::put(std::move(text), "xxx", CardText::number(bribe(*mybutton), PERCENT));
  return CardText::with_level(std::move(text), mybutton);
}

// ---- REHABILIATION: replaced when the run is built, so it never plays ----------------

void active_item_1167(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, REHAB_MOVE, refs(1002, 1002));
}
std::string setup_desc_1167(const MySkillButton* mybutton) {
  return CardText::with_level(unique_text("THIS CARD TRANSFORMS INTO A RANDOM GREEN CARD WITHIN "
                                          "AVAILABLE TYPES WHEN THE GAME STARTS."),
                              mybutton);
}

// ---- REVOLUTIONISM ----------------------------------------------------------------------

void active_item_1169(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, REVOLUTIONISM_REFS, false);
}
// Deleted while its discard is still going on: it goes to no pile and leaves the run.
eng::Task revolutionism_leaves(CardRun& run, MySkillButton& mybutton) {
  {
    // The inner block ends the lock before the count is read below; held to the end of the
    // function, it would keep that count above 0 and the hand mode would never be set.
    ActionLockScope lock(run);
    // The card may be gone by the end of the pause, so after it the card is reached only through
    // this handle, which is then tested for null, and not through `mybutton`.
    const HeldCard held(mybutton);
    // A card already on its way out is not deleted twice, but still gets the pause and the
    // greying.
    if (!mybutton.remove_queued) delete_card(run, mybutton, true);
    co_await card_pause(run, DELETE_PAUSE_STEPS * CARD_SWEEP_STEP_S);
    if (MySkillButton* still = held.get()) grey_out(*still);
  }
  // Left alone while another action holds a lock.
  if (run.action_lock_count() == 0 && run.seams.set_hand_mode_remove)
    run.seams.set_hand_mode_remove();
}
void on_discard_1169(CardRun& run, MySkillButton& mybutton) {
  // Happens on every discard, before the roll and whatever its outcome.
  if (run.seams.reset_hand_modify_cost) run.seams.reset_hand_modify_cost();
  // The deletion has to wait through a pause, so it is started as a task and this hook returns
  // without waiting for its end.
  if (run.random().randi_range(1, REVOLUTIONISM_DELETE_ODDS) == 1)
    start_card_hook(run, revolutionism_leaves(run, mybutton));
}
std::string setup_desc_1169(const MySkillButton* mybutton) {
  return CardText::with_level(
      unique_text("RESET MOVE AND DISCARD COST WHEN THIS CARD IS DISCARDED FROM QUEUE.\n\nTHIS "
                  "CARD HAS 1 IN 5 CHANCE TO DELETE ITSELF AFTER BEING DISCARDED."),
      mybutton);
}

}  // namespace

// Binds each number to its play, visible trigger and text. Hooks must be passed here to run at
// all: REFORMISM and REVOLUTIONISM rely on on_discard, and both streak cards need the draw and
// day-end pair, one to reset the streak and the other to extend it.
void register_top_tier_green_cards(CardEffects& effects) {
  register_card_plays(effects, 1159, active_item_1159, on_visible_trigger_1159, setup_desc_1159);
  register_card_plays(effects, 1160, active_item_1160, on_visible_trigger_1160, setup_desc_1160);
  register_card_plays(effects, 1161, active_item_1161, on_visible_trigger_1161, setup_desc_1161);
  register_card_plays(effects, 1162, active_item_1162, on_visible_trigger_1162, setup_desc_1162);
  register_card_plays(effects, 1163, active_item_1163, on_visible_trigger_1163, setup_desc_1163);
  register_card_plays(effects, 1164, active_item_1164, tail_only, setup_desc_1164,
                      CardHooks{.on_discard = on_discard_1164});
  register_card_plays(effects, 1165, active_item_1165, on_visible_trigger_1165, setup_desc_1165);
  register_card_plays(
      effects, 1166, active_item_streak, on_visible_trigger_1166, setup_desc_1166,
      CardHooks{.setup_on_draw = setup_on_draw_streak, .on_day_end = on_day_end_streak});
  register_card_plays(effects, 1167, active_item_1167, tail_only, setup_desc_1167);
  register_card_plays(
      effects, 1168, active_item_streak, on_visible_trigger_1168, setup_desc_1168,
      CardHooks{.setup_on_draw = setup_on_draw_streak, .on_day_end = on_day_end_streak});
  register_card_plays(effects, 1169, active_item_1169, tail_only, setup_desc_1169,
                      CardHooks{.on_discard = on_discard_1169});
}

}  // namespace qm
