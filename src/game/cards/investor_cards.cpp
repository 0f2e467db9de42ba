/*
 * Turns an investor card's trigger into two steps: the active function moves the price, and the
 * visible function then settles what depends on the price after the candle. That second half goes
 * to after_trigger as a callback, so colour changes, deletions and token pay sit there rather than
 * in the move. The card's stack carries lasting strength between triggers, as a percentage, a
 * number of investors or triggers left, and the description functions read the same stack, so text
 * and move agree. Moves take fractions (0.05) while texts take percent (5). The registration
 * function at the end ties these functions to their card numbers.
 */
#include "game/cards/investor_cards.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/io/translation.h"
#include "engine/ui/texture_rect.h"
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

// The type number passed to has_type when THE WHALE and THE POLICE look for victims.
constexpr long long INVESTOR = 4;
constexpr NumberStyle PERCENT{0.1, true};  // a tenth of a percent
// Ten times finer than PERCENT; THE REBEL's text is the one that asks for it.
constexpr NumberStyle FINE_PERCENT{0.01, true};

// The dead moves are flat candles through these records.
constexpr MoveRefs GREEDY_REFS{1001, 1004, DeadForm::flat};
constexpr MoveRefs DOOMSAYER_REFS{1004, 1004, DeadForm::flat};
constexpr MoveRefs WHALE_REFS{1006, 1006, DeadForm::flat};
constexpr MoveRefs POLICE_REFS{1007, 1006, DeadForm::flat};
// The exception in this list: THE REBEL's dead form is own_modifier, not flat.
constexpr MoveRefs REBEL_REFS{100, 100, DeadForm::own_modifier};
constexpr MoveRefs DOLLAR_REFS{1001, 1001, DeadForm::flat};
constexpr MoveRefs BANKER_REFS{1002, 1002, DeadForm::flat};
constexpr MoveRefs REAPER_REFS{2001, 2001, DeadForm::flat};

constexpr double DOLLAR_STEP = 10;
constexpr double OUTSIDER_FLOOR = 1;
constexpr double CONTROLLER_STEP = 2;
constexpr double CONTROLLER_FLOOR = 5;
constexpr double OPPORTUNIST_LIMIT = 100;
constexpr double DRIFT_PRICE = 100;  // SURFER and BOTTOM FISHER
constexpr double DRIFT_STEP = 2;
// In percent, like the stack it limits.
constexpr double SURFER_LOWEST = -30;
// Compared with temp_stack, which counts the live triggers that looked at the price, whether or
// not they earned a retrigger.
constexpr int REBEL_MAX_RETRIGGERS = 5;
constexpr double REBEL_PRICE = 100;
// This is 1 - 0.05, the card's own unmodified move. It has to change together with the -0.05 in
// active_item_2105.
constexpr double REBEL_FACTOR = 0.95;
constexpr double REAPER_PRICE = 10;
// Prices are doubles, so the check for "at $10" allows a small gap instead of asking for equality.
constexpr double REAPER_TOLERANCE = 0.001;
constexpr double BANKER_LIMITS[] = {100, 10, 1, 0.1};

constexpr const char* SURFER_PICTURE = "Graphics/UI/remakeskillicons/surfer.png";
constexpr const char* SURFER_NEGA_PICTURE = "Graphics/UI/remakeskillicons/surfer_nega.png";
constexpr const char* FISHER_PICTURE = "Graphics/UI/remakeskillicons/bottom_fisher.png";
constexpr const char* FISHER_GREEN_PICTURE = "Graphics/UI/remakeskillicons/bottom_fisher_green.png";

// Accepts null, so a missing neighbour can be passed straight in. A card already marked for
// removal does not count, which keeps it from being deleted twice or helping THE WHALE reach its
// number.
bool live_investor(const MySkillButton* card) {
  return card && card->has_type(INVESTOR) && !card->remove_queued;
}

// Keeps the colour and picture on the card itself and also updates the picture widget when there
// is one. A card without the widget still remembers its thumbnail.
void show_colour(MySkillButton& card, const char* colour, const char* picture) {
  card.mycolor = colour;
  card.thumbnail = picture;
  if (card.skill_thumbnail) card.skill_thumbnail->set_texture_path(picture);
}

// The price a dollar card closes at: `step` away from the current price, never below
// `floor`, and never raised by a card that lowers it.
double lowered_price(double current, double step, double floor) {
  // Without this early return the max below would lift a price that is already under the floor:
  // $0.50 with a floor of 1 would become $1. With it, $0.50 stays $0.50.
  if (current < floor) return current;
  // With a step of 10 and a floor of 1, $25 goes to $15, while $6 would reach -4 and is held at
  // $1.
  return std::max(current - step, floor);
}

// Returns a fraction, not a percentage: stack 4 gives 0.04 * 8 = 0.32. The max keeps the exponent
// from going negative, as stack 0 would otherwise halve the move to 2 %.
double whale_base(const MySkillButton& card) {
  return 0.04 * std::pow(2.0, std::max(0.0, card.stack - 1));
}

// Shared by the cards whose text holds one percentage. The token is the figure as it is written in
// the key, so the two must match. base_percent is the unmodified move in percent and is written
// separately from the fraction given to standard_move, so a change to one needs the same change to
// the other.
std::string percent_desc(CardTier tier, std::string_view key, std::string_view token,
                         const MySkillButton* mybutton, double base_percent,
                         const NumberStyle& style = PERCENT) {
  return CardText::with_level(
      CardText::header(tier) + CardText::percent_body(key, token, mybutton, base_percent, style),
      mybutton);
}

}  // namespace

// ---- THE VANTREL, THE OUTSIDER, THE CONTROLLER ------------------------------------
// Their moves are the flat dollar amounts, whatever the multipliers, and so are their
// texts: a text that scaled the figure would promise a move that never comes.

void active_item_1101(CardRun& run, MySkillButton& mybutton) {
  // absolute_move is given the price to end at, not the difference: from $37 the target is $47.
  absolute_move(run, mybutton, run.current_price() + DOLLAR_STEP, DOLLAR_REFS);
}
void on_visible_trigger_1101(CardRun& run, MySkillButton& mybutton) {
  // count_down is handed over as a callback, not called next to after_trigger, so after_trigger
  // decides whether this trigger uses up one of the three.
  after_trigger(run, mybutton, [&] { count_down(run, mybutton); });
}
std::string setup_desc_1101(const MySkillButton* mybutton) {
  // The tier header appears only when there is no actual card to describe; a real card shows the
  // rule text and its level.
  const std::string header = CardText::is_card(mybutton) ? "" : CardText::header(CardTier::unique);
  return CardText::with_level(
      header + eng::tr("MODIFY PRICE BY +$10.\n\nTHIS CARD IS DELETED AFTER 3 TRIGGER(S)."),
      mybutton);
}

void active_item_2101(CardRun& run, MySkillButton& mybutton) {
  // From $8 this lands on $1, a drop of 7 and not 10; from $0.40 the price stays where it is.
  absolute_move(run, mybutton, lowered_price(run.current_price(), DOLLAR_STEP, OUTSIDER_FLOOR),
                DOLLAR_REFS);
}
void on_visible_trigger_2101(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] { count_down(run, mybutton); });
}
std::string setup_desc_2101(const MySkillButton* mybutton) {
  const std::string header = CardText::is_card(mybutton) ? "" : CardText::header(CardTier::unique);
  return CardText::with_level(
      header + eng::tr("MODIFY PRICE BY -$10.\nTHIS CARD CANNOT SET PRICE TO BELOW $1.\n\n"
                       "THIS CARD IS DELETED AFTER 3 TRIGGER(S)."),
      mybutton);
}

void active_item_2131(CardRun& run, MySkillButton& mybutton) {
  // From $6 the target is $5, and from $3 it remains $3, because lowered_price does not raise a
  // price to its floor.
  absolute_move(run, mybutton,
                lowered_price(run.current_price(), CONTROLLER_STEP, CONTROLLER_FLOOR), DOLLAR_REFS);
}
void on_visible_trigger_2131(CardRun& run, MySkillButton& mybutton) {
  // No callback and so no count_down: unlike the two cards above, this one does not wear out
  // through its own triggers.
  after_trigger(run, mybutton);
}
std::string setup_desc_2131(const MySkillButton* mybutton) {
  return CardText::with_level(eng::tr("MODIFY PRICE BY -$2.\nTHIS CARD CANNOT SET PRICE UNDER $5."),
                              mybutton);
}

// ---- Plain percentages -----------------------------------------------------------

void active_item_1102(CardRun& run, MySkillButton& mybutton) {
  // A fraction of the price: 0.05 is the "+5%" of the text below.
  standard_move(run, mybutton, 0.05, GREEDY_REFS);
}
void on_visible_trigger_1102(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
std::string setup_desc_1102(const MySkillButton* mybutton) {
  return percent_desc(CardTier::common, "+5% PRICE.", "+5", mybutton, 5);
}

void active_item_2102(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, -0.05, GREEDY_REFS);
}
void on_visible_trigger_2102(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
std::string setup_desc_2102(const MySkillButton* mybutton) {
  return percent_desc(CardTier::common, "-5% PRICE.", "-5", mybutton, -5);
}

void active_item_1106(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, -0.15, DOOMSAYER_REFS);
}
void on_visible_trigger_1106(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
std::string setup_desc_1106(const MySkillButton* mybutton) {
  return percent_desc(CardTier::rare, "-15% PRICE.", "-15", mybutton, -15);
}

// The price before the candle decides; above $100 the card's modifiers act on a base of 0.
void active_item_1103(CardRun& run, MySkillButton& mybutton) {
  // The limit is inclusive: at exactly $100 the base is still 0.10, and at $100.01 it is 0.
  standard_move(run, mybutton, run.current_price() <= OPPORTUNIST_LIMIT ? 0.10 : 0.0, GREEDY_REFS);
}
void on_visible_trigger_1103(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
std::string setup_desc_1103(const MySkillButton* mybutton) {
  std::string text = eng::tr("IF PRICE IS UNDER $100, +10% PRICE.\n\nOTHERWISE, DOES NOTHING.");
  // Without a card there are no modifiers to apply and no level to add, so the translated text
  // goes out as it is.
  if (!CardText::is_card(mybutton)) return text;
  // Always shown with a plus sign: the text speaks of a rise.
  const double m = CardText::modified_percent(*mybutton, 10, PERCENT);
  // The sign is written by hand, so abs has to drop the figure's own: a modified value of -12
  // reads "+12" and not "+-12".
  text = CardText::put(std::move(text), "+10",
                       "+" + GameNumbers::localize(GameNumbers::plain(std::abs(m))));
  return CardText::with_level(std::move(text), mybutton);
}

// ---- SURFER and BOTTOM FISHER ------------------------------------------------------

void active_item_1104(CardRun& run, MySkillButton& mybutton) {
  // The stack is the move in percent and may be negative: 10 gives 0.10, -30 gives -0.30.
  standard_move(run, mybutton, mybutton.stack / 100.0, GREEDY_REFS);
}
void on_visible_trigger_1104(CardRun& run, MySkillButton& mybutton) {
  // The price read here already includes this trigger's candle, so the drift affects the next
  // trigger and not the one just played. At $130 a stack of 10 becomes 8; a stack of -29 becomes
  // -30, since the max stops it short of -31.
  after_trigger(run, mybutton, [&] {
    // Never past -30, the limit its text promises, whatever stack it came with.
    if (run.current_price() >= DRIFT_PRICE && mybutton.stack > SURFER_LOWEST)
      mybutton.set_stack(std::max(mybutton.stack - DRIFT_STEP, SURFER_LOWEST));
    // Runs after the drift so that the colour shows the new sign, and runs even when the stack did
    // not move. Zero counts as GREEN here.
    if (mybutton.stack < 0) {
      show_colour(mybutton, "RED", SURFER_NEGA_PICTURE);
    } else {
      show_colour(mybutton, "GREEN", SURFER_PICTURE);
    }
  });
}
void setup_on_draw_1104(CardRun&, MySkillButton& mybutton) {
  // A card that is drawn with a negative stack must look RED before its first trigger; otherwise
  // it keeps the look it came with.
  if (mybutton.stack < 0) show_colour(mybutton, "RED", SURFER_NEGA_PICTURE);
}
std::string setup_desc_1104(const MySkillButton* mybutton) {
  // On a real card the base is its current stack, so the "+10" in the text follows the drift;
  // without one it is the starting 10.
  return percent_desc(
      CardTier::uncommon,
      "+10% PRICE.\n\nIF PRICE IS OVER $100 AFTER TRIGGERING, PERMANENTLY MODIFY THIS "
      "CARD'S EFFECT BY -2%.\n(MAX: -30%)",
      "+10", mybutton, CardText::is_card(mybutton) ? mybutton->stack : 10);
}

void active_item_2103(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, mybutton.stack / 100.0, GREEDY_REFS);
}
void on_visible_trigger_2103(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // There is no upper limit here, unlike SURFER's lower one. From -6 the stack passes -4, -2 and
    // 0 and turns positive on the fourth step.
    if (run.current_price() <= DRIFT_PRICE) mybutton.set_stack(mybutton.stack + DRIFT_STEP);
    // Zero counts as RED here, the reverse of SURFER, so the picture turns GREEN only at +2 when
    // the stack climbs in steps from -6.
    if (mybutton.stack > 0) {
      show_colour(mybutton, "GREEN", FISHER_GREEN_PICTURE);
    } else {
      show_colour(mybutton, "RED", FISHER_PICTURE);
    }
  });
}
void setup_on_draw_2103(CardRun&, MySkillButton& mybutton) {
  if (mybutton.stack > 0) show_colour(mybutton, "GREEN", FISHER_GREEN_PICTURE);
}
std::string setup_desc_2103(const MySkillButton* mybutton) {
  return percent_desc(
      CardTier::uncommon,
      "-6% PRICE.\n\nIF PRICE IS UNDER $100 AFTER TRIGGERING, PERMANENTLY MODIFY THIS "
      "CARD'S EFFECT BY +2%.",
      "-6", mybutton, CardText::is_card(mybutton) ? mybutton->stack : -6);
}

// ---- THE WHALE -------------------------------------------------------------------------

// 4 % doubled once per upgrade past the first: 4 % at stack 0 and 1, 8 % at 2, 16 % at 3.
void active_item_1105(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, whale_base(mybutton), WHALE_REFS);
}
void on_visible_trigger_1105(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // The victims are collected before anything is deleted, because their number decides whether
    // the upgrade happens at all.
    std::vector<MySkillButton*> others;
    for (MySkillButton* card : queue_of(mybutton)) {
      // The card skips itself by address, so it neither counts towards its own upgrade nor falls
      // to it.
      if (card != &mybutton && live_investor(card)) others.push_back(card);
    }
    // The stack is both the strength and the number of victims needed. At stack 2, two other
    // investors are enough: both go, the stack becomes 3, the next move is 16 % and the next
    // upgrade needs three. With one, nothing changes and nobody is deleted.
    if (static_cast<double>(others.size()) < mybutton.stack) return;
    mybutton.set_stack(mybutton.stack + 1);
    for (MySkillButton* card : others) delete_card(run, *card, true);
  });
}
std::string setup_desc_1105(const MySkillButton* mybutton) {
  constexpr const char* KEY =
      "+4% PRICE.\n\nIF THERE IS AT LEAST xxx OTHER INVESTOR IN QUEUE, DELETE ALL INVESTORS AND "
      "PERMANENTLY DOUBLE THIS CARD'S EFFECT.\nTHEN, INCREASE THE AMOUNT OF INVESTOR CARDS NEEDED "
      "TO UPGRADE THIS CARD BY +1.";
  const bool card = CardText::is_card(mybutton);
  // whale_base gives a fraction, hence the * 100 before it is used as the percentage of the text.
  std::string text =
      CardText::header(CardTier::rare) +
      CardText::percent_body(KEY, "+4", mybutton, card ? whale_base(*mybutton) * 100 : 4);
  const std::string needed = card ? GameNumbers::localize(GameNumbers::text(mybutton->stack)) : "1";
  return CardText::with_level(CardText::put(std::move(text), "xxx", needed), mybutton);
}

// ---- THE POLICE ---------------------------------------------------------------------

void active_item_2104(CardRun& run, MySkillButton& mybutton) {
  // A dead POLICE leaves its neighbours active. The flags are set in the active step because the
  // right neighbour has yet to play; in the visible step they would come too late for its move.
  if (is_live(mybutton)) {
    // The left one has played already; the right one will play dead.
    if (MySkillButton* left = left_neighbour(mybutton); live_investor(left))
      left->deactivate = true;
    if (MySkillButton* right = right_neighbour(mybutton); live_investor(right))
      right->deactivate = true;
  }
  standard_move(run, mybutton, 0.0, POLICE_REFS);
}
void on_visible_trigger_2104(CardRun& run, MySkillButton& mybutton) {
  // The neighbours are looked up again rather than remembered from the active step, so the
  // decision rests on the queue as it is now.
  after_trigger(run, mybutton, [&] {
    bool caught = false;
    if (MySkillButton* left = left_neighbour(mybutton); live_investor(left)) {
      delete_card(run, *left);
      caught = true;
    }
    if (MySkillButton* right = right_neighbour(mybutton); live_investor(right)) {
      delete_card(run, *right);
      caught = true;
    }
    // Reached when neither side held a live investor. Neighbours already marked for removal do not
    // count as caught, so a POLICE between two such cards deletes itself.
    if (!caught) delete_card(run, mybutton);
  });
}
std::string setup_desc_2104(const MySkillButton* mybutton) {
  return CardText::with_level(
      CardText::header(CardTier::uncommon) +
          eng::tr("DELETE ADJACENT INVESTORS. IF THERE ARE NO ADJACENT INVESTORS, THIS "
                  "CARD IS DELETED INSTEAD."),
      mybutton);
}

// ---- THE REBEL ----------------------------------------------------------------------

// The price before its own candle decides, at the fixed factor of its -5 %, whatever its
// modifiers make of the move.
void active_item_2105(CardRun& run, MySkillButton& mybutton) {
  // Must come before standard_move: afterwards the price would already hold this trigger's drop,
  // and the factor would take it off a second time. At $110 the check sees 104.5 and adds a
  // retrigger; at $105 it sees 99.75 and adds none. Once temp_stack reaches 5 no more are added.
  if (is_live(mybutton) && mybutton.temp_stack != REBEL_MAX_RETRIGGERS) {
    mybutton.temp_stack += 1;
    if (run.current_price() * REBEL_FACTOR > REBEL_PRICE) add_retriggers(mybutton, 1);
  }
  standard_move(run, mybutton, -0.05, REBEL_REFS);
}
void on_visible_trigger_2105(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
std::string setup_desc_2105(const MySkillButton* mybutton) {
  return percent_desc(
      CardTier::uncommon,
      "-5% PRICE.\n\nIF PRICE IS OVER $100 AFTER TRIGGERING, RETRIGGER UP TO FIVE TIMES "
      "PER DAY.",
      "-5", mybutton, -5, FINE_PERCENT);
}

// ---- BANKER ---------------------------------------------------------------------------

void active_item_1158(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, BANKER_REFS);
}
// One token, and one more for each price limit the price is under after the candle.
void on_visible_trigger_1158(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    const double price = run.current_price();
    double gain = 1;
    // The comparisons are strict and add up: $100 pays 1 token, $5 is under 100 and 10 and pays 3,
    // and $0.05 is under all four limits and pays 5.
    for (double limit : BANKER_LIMITS) gain += price < limit ? 1 : 0;
    run.add_tokens(gain);
  });
}
std::string setup_desc_1158(const MySkillButton* mybutton) {
  return CardText::with_level(
      CardText::header(CardTier::rare) +
          eng::tr("GAIN +1 TOKEN.\n\nIF PRICE IS UNDER $100, GAIN AN EXTRA +1 TOKEN.\n"
                  "IF PRICE IS UNDER $10, GAIN AN EXTRA +1 TOKEN.\nIF PRICE IS UNDER $1, "
                  "GAIN AN EXTRA +1 TOKEN.\nIF PRICE IS UNDER $0.1, GAIN AN EXTRA +1 TOKEN."),
      mybutton);
}

// ---- REAPER ----------------------------------------------------------------------------

// A live REAPER above $10 cuts the price to exactly $10, whatever its multipliers.
void active_item_2156(CardRun& run, MySkillButton& mybutton) {
  // The price must be strictly above $10; at or below it even a live REAPER falls through to the
  // dead move.
  if (is_live(mybutton) && run.current_price() > REAPER_PRICE) {
    write_candle(run, mybutton, REAPER_PRICE, MoveRefs::ABSOLUTE_COST_REF,
                 MoveRefs::ABSOLUTE_MODE_REF);
    // The candle has been written; going on to dead_move would write a second one for the same
    // trigger.
    return;
  }
  dead_move(run, mybutton, REAPER_REFS);
}
void on_visible_trigger_2156(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // Looks at where the price stands now, not at whether this card cut it. At $7 the tokens stay.
    if (std::abs(run.current_price() - REAPER_PRICE) <= REAPER_TOLERANCE) run.set_tokens(0);
  });
}
std::string setup_desc_2156(const MySkillButton* mybutton) {
  return CardText::with_level(
      CardText::header(CardTier::rare) +
          eng::tr("IF THE PRICE IS OVER $10, SET THE PRICE TO $10.\n\nTHEN, LOSE ALL TOKENS."),
      mybutton);
}

// The functions of one kind share a signature, so the compiler will not notice a number paired
// with another card's function; check each number against the suffixes when adding a line.
void register_investor_cards(CardEffects& effects) {
  register_card_plays(effects, 1101, active_item_1101, on_visible_trigger_1101, setup_desc_1101);
  register_card_plays(effects, 1102, active_item_1102, on_visible_trigger_1102, setup_desc_1102);
  register_card_plays(effects, 1103, active_item_1103, on_visible_trigger_1103, setup_desc_1103);
  // SURFER and BOTTOM FISHER pass a draw hook as well, because their colour depends on the stack
  // they are drawn with.
  register_card_plays(effects, 1104, active_item_1104, on_visible_trigger_1104, setup_desc_1104,
                      setup_on_draw_1104);
  register_card_plays(effects, 1105, active_item_1105, on_visible_trigger_1105, setup_desc_1105);
  register_card_plays(effects, 1106, active_item_1106, on_visible_trigger_1106, setup_desc_1106);
  register_card_plays(effects, 1158, active_item_1158, on_visible_trigger_1158, setup_desc_1158);
  register_card_plays(effects, 2101, active_item_2101, on_visible_trigger_2101, setup_desc_2101);
  register_card_plays(effects, 2102, active_item_2102, on_visible_trigger_2102, setup_desc_2102);
  register_card_plays(effects, 2103, active_item_2103, on_visible_trigger_2103, setup_desc_2103,
                      setup_on_draw_2103);
  register_card_plays(effects, 2104, active_item_2104, on_visible_trigger_2104, setup_desc_2104);
  register_card_plays(effects, 2105, active_item_2105, on_visible_trigger_2105, setup_desc_2105);
  register_card_plays(effects, 2131, active_item_2131, on_visible_trigger_2131, setup_desc_2131);
  register_card_plays(effects, 2156, active_item_2156, on_visible_trigger_2156, setup_desc_2156);
}

}  // namespace qm
