/*
 * Implements the token-based bird cards as small functions that are tied to card ids in
 * register_bird_cards. For each card, the active function sets the candle through standard_move or
 * dead_move, the trigger function passes its lasting effects to after_trigger, and the description
 * function builds the text with the same figures. The run carries the shared state, namely the
 * token count and the card multiplier, while the EGG keeps its growing reward in its own stack.
 * PELICAN also depends on the order of the two steps: it marks its neighbours in the first and
 * deletes them in the second.
 */
#include "game/cards/bird_cards.h"

#include <algorithm>
#include <cmath>
#include <string>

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

// The type number that live_bird tests for; a card without it is ignored by PELICAN.
constexpr long long BIRD = 3;
// Must stay equal to the id under which the EGG is registered below, because GOOSE adds the card
// by this number.
constexpr int EGG = 2119;
constexpr NumberStyle PERCENT{0.1, true};
// The limit is inclusive: 10 tokens move the price and 9 do not. The descriptions spell out the
// 10, so a change here needs new texts too.
constexpr double TOKEN_THRESHOLD = 10;  // DOVE and HAWK
// Shared by THE FLOCK, which falls by it, and DINOSAUR, which rises by it, in both the moves and
// the shown figures.
constexpr double PERCENT_PER_TOKEN = 0.5;
// Reached at 40 tokens, since 40 times 0.5 is 20. DINOSAUR has no matching limit.
constexpr double FLOCK_LOWEST = -20;  // percent
constexpr double PELICAN_PAY = 5;
constexpr double SWAN_DEBUFF = 0.04;
constexpr double SWAN_PAY = 4;
// Added to the EGG's stack, not to the run's tokens; the tokens come when the card is deleted.
constexpr double EGG_GROWTH = 3;
constexpr double OSTRICH_PAY = 2;
constexpr double BLACK_SWAN_BUFF = 0.04;
constexpr double BLACK_SWAN_PAY = 4;

// Puts the same number in the first two members and picks the flat dead form, so each card below
// names a single number.
constexpr MoveRefs refs(int k) {
  return MoveRefs{k, k, DeadForm::flat};
}

// The null test comes first because a card at either end of the queue has no neighbour on that
// side. A bird already marked for removal does not count, so it is neither switched off nor paid
// for again.
bool live_bird(const MySkillButton* card) {
  return card && card->has_type(BIRD) && !card->remove_queued;
}

// Builds the text of a card with a fixed percentage. The base is in percent while standard_move
// takes a fraction, so an 8 here goes with 0.08 in the active function. The token must be spelled
// as it stands in the key, sign included.
std::string percent_desc(CardTier tier, std::string_view key, std::string_view token,
                         const MySkillButton* mybutton, double base_percent) {
  return CardText::with_level(
      CardText::header(tier) + CardText::percent_body(key, token, mybutton, base_percent, PERCENT),
      mybutton);
}

// A description may be asked for outside a run; it then counts as holding no tokens.
double held_tokens(const CardRun* run) {
  return run ? run->tokens() : 0.0;
}

// THE FLOCK: -0.5 % per token held, never past -20 %.
double flock_percent(double tokens) {
  // The figures are negative, so the larger one is the weaker fall: 7 tokens give -3.5, while 50
  // give -25, which is lifted to -20.
  return std::max(-tokens * PERCENT_PER_TOKEN, FLOCK_LOWEST);
}

// ---- CROW and RAVEN ------------------------------------------------------------------

void active_item_1118(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.01, refs(1002));
}
void on_visible_trigger_1118(CardRun& run, MySkillButton& mybutton) {
  // The gain is handed over as a callback, so after_trigger decides whether and when the token is
  // paid.
  after_trigger(run, mybutton, [&] { run.add_tokens(1); });
}
std::string setup_desc_1118(const MySkillButton* mybutton) {
  return percent_desc(CardTier::common, "+1% PRICE.\nGAIN +1 TOKENS.", "+1", mybutton, 1);
}

void active_item_2117(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, -0.01, refs(2001));
}
void on_visible_trigger_2117(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] { run.add_tokens(1); });
}
std::string setup_desc_2117(const MySkillButton* mybutton) {
  return percent_desc(CardTier::common, "-1% PRICE.\nGAIN +1 TOKENS.", "-1", mybutton, -1);
}

// ---- DOVE and HAWK -------------------------------------------------------------------
// The tokens held as the card is pressed decide; below the threshold a flat candle.

void active_item_1119(CardRun& run, MySkillButton& mybutton) {
  // The rate is settled here, so tokens gained or lost later do not change this move. With 10
  // tokens it is 0.08, with 9 it is 0.
  standard_move(run, mybutton, run.tokens() >= TOKEN_THRESHOLD ? 0.08 : 0.0, refs(1002));
}
void on_visible_trigger_1119(CardRun& run, MySkillButton& mybutton) {
  // No callback: the tokens are a condition for this card, not a price, and none are spent.
  after_trigger(run, mybutton);
}
std::string setup_desc_1119(const MySkillButton* mybutton) {
  return percent_desc(CardTier::common,
                      "IF HOLDING 10 OR MORE TOKENS, PRICE +8%. OTHERWISE, DOES NOTHING.", "+8",
                      mybutton, 8);
}

void active_item_2118(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, run.tokens() >= TOKEN_THRESHOLD ? -0.08 : 0.0, refs(1002));
}
void on_visible_trigger_2118(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
std::string setup_desc_2118(const MySkillButton* mybutton) {
  return percent_desc(CardTier::common,
                      "IF HOLDING 10 OR MORE TOKENS, -8% PRICE. OTHERWISE, DOES NOTHING.", "-8",
                      mybutton, -8);
}

// ---- THE FLOCK and DINOSAUR ----------------------------------------------------------

void active_item_1120(CardRun& run, MySkillButton& mybutton) {
  // Turns percent into the fraction the move takes: 12 tokens give -6, passed on as -0.06.
  standard_move(run, mybutton, flock_percent(run.tokens()) / 100, refs(2001));
}
void on_visible_trigger_1120(CardRun& run, MySkillButton& mybutton) {
  // The new token cannot alter a rate already computed from the earlier count; it deepens a later
  // one.
  after_trigger(run, mybutton, [&] { run.add_tokens(1); });
}
// Takes the run besides the button, unlike the fixed cards, because the figure follows the tokens
// held.
std::string setup_desc_1120(const CardRun* run, const MySkillButton* mybutton) {
  std::string text = CardText::header(CardTier::uncommon) +
                     eng::tr(
                         "-xxx% PRICE.\n\nEFFECT MODIFIED BY -0.5% PER OWNED TOKEN.\n(MAX "
                         "-20%)\n\nGAIN A TOKEN ON TRIGGER.");
  // Only the letters are replaced here, so the minus sign of the text stays and it reads -0%. With
  // a card, the sign is replaced together with the letters.
  if (!mybutton) return CardText::put(std::move(text), "xxx", "0");
  // With no tokens the base is a negative zero, which still equals 0 in the test below and so
  // takes the unsigned form.
  const double m = CardText::modified_percent(*mybutton, flock_percent(held_tokens(run)), PERCENT);
  // A figure of 0 shows without a sign.
  const std::string figure =
      m == 0 ? CardText::number(0, PERCENT) : CardText::signed_number(m, PERCENT);
  return CardText::with_level(CardText::put(std::move(text), "-xxx", figure), mybutton);
}

void active_item_1122(CardRun& run, MySkillButton& mybutton) {
  // There is no upper limit: 12 tokens give 0.06 and 60 give 0.30.
  standard_move(run, mybutton, run.tokens() * PERCENT_PER_TOKEN / 100, refs(1006));
}
// A third of the tokens, rounded half away from zero: 1 token stays, 2 become 1.
void on_visible_trigger_1122(CardRun& run, MySkillButton& mybutton) {
  // The count is read once and the remainder written back, so the loss is taken from a single
  // figure: 10 tokens lose 3 and leave 7, and 5 lose 2 and leave 3.
  after_trigger(run, mybutton, [&] {
    const double tokens = run.tokens();
    run.set_tokens(tokens - std::round(tokens / 3));
  });
}
std::string setup_desc_1122(const CardRun* run, const MySkillButton* mybutton) {
  std::string text =
      CardText::header(CardTier::uncommon) +
      eng::tr(
          "+xxx% PRICE.\n\nEFFECT INCREASES BY +0.5% FOR EACH TOKEN.\n\nLOSE ONE THIRD OF "
          "THE TOKENS AFTER TRIGGERING.");
  if (!mybutton) return CardText::put(std::move(text), "xxx", "0");
  const double m =
      CardText::modified_percent(*mybutton, held_tokens(run) * PERCENT_PER_TOKEN, PERCENT);
  return CardText::with_level(CardText::put_signed(std::move(text), "+xxx", m, PERCENT), mybutton);
}

// ---- PELICAN -------------------------------------------------------------------------
// The birds beside it are switched off before they play, then deleted for 5 tokens each;
// an EGG deleted so pays its own reward after the 5.

void active_item_1121(CardRun& run, MySkillButton& mybutton) {
  // A PELICAN that is not live must leave its neighbours playing. The birds are only marked here;
  // their removal waits for the trigger function.
  if (is_live(mybutton)) {
    for (MySkillButton* side : {left_neighbour(mybutton), right_neighbour(mybutton)})
      if (live_bird(side)) side->deactivate = true;
  }
  standard_move(run, mybutton, 0.0, refs(1007));
}
void on_visible_trigger_1121(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // Both neighbours are looked up before the first pass of the loop. Looking up the right one
    // after deleting the left could find a different card if the queue had changed.
    for (MySkillButton* side : {left_neighbour(mybutton), right_neighbour(mybutton)}) {
      if (!live_bird(side)) continue;
      // Paid before the deletion, so an EGG with a stack of 6 brings 5 first and then its own 6.
      run.add_tokens(PELICAN_PAY);
      delete_card(run, *side);
    }
  });
}
std::string setup_desc_1121(const MySkillButton* mybutton) {
  return CardText::with_level(
      CardText::header(CardTier::uncommon) +
          eng::tr("DELETE ADJACENT BIRDS.\nGAIN +5 TOKENS FOR EACH BIRD DELETED "
                  "THIS WAY."),
      mybutton);
}

// ---- WHITE SWAN ----------------------------------------------------------------------
// Its own candle is always flat; it lowers the run's card multiplier for good.

void active_item_1154(CardRun& run, MySkillButton& mybutton) {
  dead_move(run, mybutton, refs(1005));
}
void on_visible_trigger_1154(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // A fixed step, not a factor: a multiplier of 1.00 becomes 0.96 and then 0.92. One trigger of
    // BLACK SWAN makes up for one of these.
    run.set_card_modif_mult(run.card_modif_mult() - SWAN_DEBUFF);
    run.add_tokens(SWAN_PAY);
  });
}
std::string setup_desc_1154(const MySkillButton* mybutton) {
  return CardText::with_level(
      CardText::header(CardTier::unique) +
          eng::tr("+4 TOKENS.\n\nALL CARDS' PRICE MODIFYING EFFECTS ARE PERMANENTLY "
                  "DEBUFFED BY -0.04X"),
      mybutton);
}

// ---- EGG and GOOSE -------------------------------------------------------------------

void active_item_2119(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, -0.05, refs(2001));
}
void on_visible_trigger_2119(CardRun& run, MySkillButton& mybutton) {
  // The reward is kept on this one card, so two EGGs grow apart. From 0, two triggers bring it to
  // 6.
  after_trigger(run, mybutton, [&] { mybutton.set_stack(mybutton.stack + EGG_GROWTH); });
}
// Whoever deletes it, the stored reward is paid, once per deletion.
void on_delete_2119(CardRun& run, MySkillButton& mybutton) {
  // An EGG that has not triggered still has whatever stack it started with; at 0 the deletion adds
  // nothing.
  run.add_tokens(mybutton.stack);
}
std::string setup_desc_2119(const MySkillButton* mybutton) {
  std::string text = CardText::header(CardTier::uncommon) +
                     eng::tr(
                         "-5% PRICE.\n\nGAIN +0 TOKEN(S) WHEN THIS CARD IS DELETED IN "
                         "QUEUE.\n\nREWARD INCREASES BY +3 ON TRIGGER.");
  // The stack is read from the button below, so a text without a card must stop here, with its +0
  // and -5 as written.
  if (!CardText::is_card(mybutton)) return text;
  // The reward first: a percentage of +0 must not take its place.
  text = CardText::put(std::move(text), "+0", "+" + GameNumbers::text(mybutton->stack));
  return CardText::with_level(
      CardText::put_card_percent(std::move(text), "-5", *mybutton, -5, PERCENT), mybutton);
}

void active_item_2120(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, refs(1004));
}
void on_visible_trigger_2120(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // The EGG goes to the discard pile and not into the queue, so laying one does not change the
    // neighbours of the cards being played.
    add_card_to_deck(run, EGG, 0, nlohmann::ordered_json::object(), 0, DeckPile::discard_pile);
  });
}
std::string setup_desc_2120(const MySkillButton* mybutton) {
  return CardText::with_level(CardText::header(CardTier::rare) + eng::tr("ADD AN EGG TO THE DECK."),
                              mybutton);
}

}  // namespace

// ---- OSTRICH ---------------------------------------------------------------------------
// A strong rise that costs 2 tokens (never below 0: with too few it still moves).

void active_item_1155(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.15, refs(1002));
}
void on_visible_trigger_1155(CardRun& run, MySkillButton& mybutton) {
  // The tokens held are not tested before the charge, so the 15% rise does not depend on being
  // able to pay.
  after_trigger(run, mybutton, [&] { run.add_tokens(-OSTRICH_PAY); });
}
std::string setup_desc_1155(const MySkillButton* mybutton) {
  return percent_desc(CardTier::rare, "+15% PRICE.\n-2 TOKENS.", "+15", mybutton, 15);
}

// ---- BLACK SWAN ------------------------------------------------------------------------
// WHITE SWAN's twin: a flat candle, and tokens paid for a lasting rise of the run's card
// multiplier, on every live trigger.

void active_item_2153(CardRun& run, MySkillButton& mybutton) {
  dead_move(run, mybutton, refs(1005));
}
void on_visible_trigger_2153(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // The rise is a fixed step as well, from 1.00 to 1.04, and is given without testing whether 4
    // tokens are held.
    run.set_card_modif_mult(run.card_modif_mult() + BLACK_SWAN_BUFF);
    run.add_tokens(-BLACK_SWAN_PAY);
  });
}
std::string setup_desc_2153(const MySkillButton* mybutton) {
  return CardText::with_level(
      CardText::header(CardTier::unique) +
          eng::tr("-4 TOKENS.\n\nALL CARDS' PRICE MODIFYING EFFECTS ARE PERMANENTLY "
                  "BUFFED BY +0.04X"),
      mybutton);
}

// Ties each id to its own functions. Most of them share the same signatures, so a trio put under
// the wrong id would still compile; the number in the names is what to check.
void register_bird_cards(CardEffects& effects) {
  register_card_plays(effects, 1118, active_item_1118, on_visible_trigger_1118, setup_desc_1118);
  register_card_plays(effects, 1119, active_item_1119, on_visible_trigger_1119, setup_desc_1119);
  register_card_plays(effects, 1120, active_item_1120, on_visible_trigger_1120, setup_desc_1120);
  register_card_plays(effects, 1121, active_item_1121, on_visible_trigger_1121, setup_desc_1121);
  register_card_plays(effects, 1122, active_item_1122, on_visible_trigger_1122, setup_desc_1122);
  register_card_plays(effects, 1154, active_item_1154, on_visible_trigger_1154, setup_desc_1154);
  register_card_plays(effects, 1155, active_item_1155, on_visible_trigger_1155, setup_desc_1155);
  register_card_plays(effects, 2117, active_item_2117, on_visible_trigger_2117, setup_desc_2117);
  register_card_plays(effects, 2118, active_item_2118, on_visible_trigger_2118, setup_desc_2118);
  // The EGG alone has a delete function here. The empty braces fill the argument before it, which
  // this card does not use.
  register_card_plays(effects, 2119, active_item_2119, on_visible_trigger_2119, setup_desc_2119, {},
                      on_delete_2119);
  register_card_plays(effects, 2120, active_item_2120, on_visible_trigger_2120, setup_desc_2120);
  register_card_plays(effects, 2153, active_item_2153, on_visible_trigger_2153, setup_desc_2153);
}

}  // namespace qm
