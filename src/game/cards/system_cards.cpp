/*
 * Plays, applies and describes the cards whose effect hangs on queue order, the share position or
 * tokens. For each card an active_item function settles the price move as a fraction (0.10 is 10
 * %), an on_visible_trigger function hands any further effect to after_trigger as a callback, and
 * a setup_desc function builds the text in whole percents. Positions count from 0 and are read
 * from the queue afresh on each call, so an earlier shuffle or transformation changes what a later
 * card finds. Share and token changes go through the optional callbacks in run.seams, and where
 * one is not set that effect is skipped. What a card must remember sits on its button: `stack` for
 * SCALE IN, `temp_stack` for REVALUATION.
 */
#include "game/cards/system_cards.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "engine/ui/texture_rect.h"
#include "game/cards/card_queue.h"
#include "game/cards/card_registry.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_moves.h"
#include "game/effects/card_run.h"
#include "game/effects/card_text.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

constexpr long long SYSTEM = 2;
constexpr NumberStyle PERCENT{0.1, true};         // a tenth of a percent
constexpr NumberStyle PLAIN_PERCENT{0.1, false};  // OPENING TRADE keeps the point

// These sets are shared, so a change to one reaches several cards: TRADE_REFS serves 1108, 1109,
// 1111 and 2106, HAND_REFS serves 1131, 2108 and 2109, and RED_REFS serves 2107, 2110 and 2112.
constexpr MoveRefs TRADE_REFS{1001, 1004, DeadForm::flat};
constexpr MoveRefs FREQUENCY_REFS{1007, 1006, DeadForm::flat};
constexpr MoveRefs HAND_REFS{1005, 1005, DeadForm::flat};
constexpr MoveRefs RED_REFS{2001, 2001, DeadForm::flat};
constexpr MoveRefs BUG_REFS{1009, 1006, DeadForm::flat};

constexpr int FREQUENCY_LAST_GIVER = 2;  // positions 0 to 2 give the extra trigger
constexpr int REVALUATION_FIRST = 3;     // three cards before it at least
// Must stay above any real queue index; 0 would not do, as it is the first card's position.
constexpr double NO_TARGET = 99999;      // REVALUATION's `temp_stack` with no target
constexpr double NOISE_STEP = -0.02;
constexpr const char* SCALE_IN_GREEN_PICTURE = "Graphics/UI/remakeskillicons/scale_in_pos.png";
// What BUG may become: every glitch card of the first series.
const std::vector<int> glitch_list = {1128, 1129, 1130, 2128, 2129, 2130, 1132, 2018};

// A card at either end of the queue lacks one neighbour, hence the null tests. One system card is
// enough, and two count no more than one.
bool beside_system_card(const MySkillButton& card) {
  const MySkillButton* left = left_neighbour(card);
  const MySkillButton* right = right_neighbour(card);
  return (left && left->has_type(SYSTEM)) || (right && right->has_type(SYSTEM));
}

// The size becomes an int before 1 is taken off, so an empty queue gives -1 and not a huge
// unsigned number.
int last_position(const MySkillButton& card) {
  return static_cast<int>(queue_of(card).size()) - 1;
}

// With five cards queued and this one at position 1, three follow it: -0.02 * (4 - 1) = -0.06. The
// last card gets zero.
double noise_base(const MySkillButton& card) {
  return NOISE_STEP * (last_position(card) - position_of(card));
}

// The picture path is stored on the card even when it has no thumbnail widget yet; an existing
// widget is updated at once.
void show_green(MySkillButton& card) {
  card.mycolor = "GREEN";
  card.thumbnail = SCALE_IN_GREEN_PICTURE;
  if (card.skill_thumbnail) card.skill_thumbnail->set_texture_path(SCALE_IN_GREEN_PICTURE);
}

}  // namespace

// ---- Position cards -------------------------------------------------------------------

// Away from the first slot its candle is flat whatever its modifiers.
void active_item_1108(CardRun& run, MySkillButton& mybutton) {
  // Returning here keeps a live card out of standard_move, where its modifiers would act on the
  // move. A card that is not live goes on to standard_move from any slot and gets the dead form
  // there.
  if (is_live(mybutton) && position_of(mybutton) != 0) {
    write_candle(run, mybutton, 0.0, TRADE_REFS.live, TRADE_REFS.live);
    return;
  }
  standard_move(run, mybutton, 0.10, TRADE_REFS);
}
void on_visible_trigger_1108(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
std::string setup_desc_1108(const MySkillButton* mybutton) {
  // The figure starts from +10 wherever the card stands; the slot condition is told by the words
  // alone.
  return CardText::percent_body("IF QUEUED IN FIRST SLOT, PRICE +10%.\n\nOTHERWISE, DOES NOTHING.",
                                "+10", mybutton, 10, PLAIN_PERCENT) +
         CardText::trigger_count_line(mybutton);
}

void active_item_2107(CardRun& run, MySkillButton& mybutton) {
  const bool last = position_of(mybutton) == last_position(mybutton);
  // Unlike 1108, the card sends its zero through standard_move as well when it is out of place.
  // Alone in the queue it is both first and last, so it makes the full cut.
  standard_move(run, mybutton, last ? -0.10 : 0.0, RED_REFS);
}
void on_visible_trigger_2107(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
std::string setup_desc_2107(const MySkillButton* mybutton) {
  return CardText::with_level(
      CardText::percent_body("IF QUEUED IN THE LAST SLOT, PRICE -10%.\n\nDOES NOTHING OTHERWISE.",
                             "-10", mybutton, -10, PERCENT),
      mybutton);
}

// -2 % for every card after it, deleted ones included.
void active_item_2108(CardRun& run, MySkillButton& mybutton) {
  // The base is worked out when the card plays, so cards moved to its other side by an earlier
  // shuffle no longer count.
  standard_move(run, mybutton, noise_base(mybutton), HAND_REFS);
}
void on_visible_trigger_2108(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
std::string setup_desc_2108(const MySkillButton* mybutton) {
  std::string text = eng::tr(
      "-xxx% PRICE.\n\nFOR EACH QUEUED CARD TO THE RIGHT OF THIS CARD, EFFECT MODIFIED BY -2%.");
  // Without a card there is no queue to count, so the number alone is replaced and the text reads
  // -0%.
  if (!CardText::is_card(mybutton)) return CardText::put(std::move(text), "xxx", "0");
  // The base is a fraction and the text wants percents: -0.06 becomes -6 before the modifiers. The
  // minus sign is replaced along with the xxx below, since the modified figure may turn out
  // positive.
  const double m = CardText::modified_percent(*mybutton, noise_base(*mybutton) * 100, PERCENT);
  return CardText::with_level(CardText::put_signed(std::move(text), "-xxx", m, PERCENT), mybutton);
}

// ---- HIGH FREQUENCY ---------------------------------------------------------------------

void active_item_1110(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.01, FREQUENCY_REFS);
}
// The card after it plays once more when its turn comes, deleted or not.
void on_visible_trigger_1110(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // At position 2 the card still gives its trigger to position 3; at position 3 it gives
    // nothing.
    if (position_of(mybutton) > FREQUENCY_LAST_GIVER) return;
    // In a short queue the card can be the last one even within the first three slots, and then
    // nobody receives the trigger.
    if (MySkillButton* next = right_neighbour(mybutton)) add_retriggers(*next, 1);
  });
}
std::string setup_desc_1110(const MySkillButton* mybutton) {
  std::string text =
      CardText::header(CardTier::uncommon) +
      eng::tr(
          "PRICE +xxx%\n\nIF QUEUED IN ONE OF FIRST THREE SLOTS, GIVE +1 TRIGGER COUNT TO "
          "THE CARD ON THE RIGHT.");
  // As in 2108, only the digits are filled in without a card, while a real card's figure brings
  // its own sign.
  if (!CardText::is_card(mybutton)) return CardText::put(std::move(text), "xxx", "1");
  const double m = CardText::modified_percent(*mybutton, 1, PERCENT);
  return CardText::with_level(CardText::put_signed(std::move(text), "+xxx", m, PERCENT), mybutton);
}

// ---- Trading cards ----------------------------------------------------------------------

// A tenth of the position more, halves rounded away from zero; the cash may go below 0.
void active_item_1109(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, TRADE_REFS);
}
void on_visible_trigger_1109(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // 25 shares give 2.5, rounded to 3 more; a short of -25 gives -3 and so grows too. With 4
    // shares 0.4 rounds to 0 and no trade is made.
    const double amount = std::round(run.share_stack() / 10);
    if (amount != 0 && run.seams.add_to_position) run.seams.add_to_position(amount);
  });
}
std::string setup_desc_1109(const MySkillButton* mybutton) {
  return eng::tr(
             "BUY EXTRA SHARES EQUAL TO 10% OF SHARE AMOUNT HELD.\n\nSHARES WILL BE BOUGHT "
             "EVEN IF BALANCE IS INSUFFICIENT.") +
         CardText::trigger_count_line(mybutton);
}

// The position doubles (long or short), then the rest of the queue is shuffled around it.
void active_item_1111(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, TRADE_REFS);
}
void on_visible_trigger_1111(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    const double amount = run.share_stack();
    // Adding the signed holding to itself doubles it either way: 40 becomes 80 and -40 becomes
    // -80. With no shares only the trade is skipped; the shuffle below still takes place.
    if (amount != 0 && run.seams.add_to_position) run.seams.add_to_position(amount);
    shuffle_others(run, mybutton);
  });
}
std::string setup_desc_1111(const MySkillButton* mybutton) {
  return CardText::header(CardTier::rare) +
         eng::tr(
             "BUY EXTRA SHARES EQUAL TO THE SHARE AMOUNT HELD, EVEN IF BALANCE IS "
             "INSUFFICIENT.\n\nTHEN, SHUFFLE ALL OTHER CARD'S POSITIONS.") +
         CardText::trigger_count_line(mybutton);
}

void active_item_2106(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, TRADE_REFS);
}
void on_visible_trigger_2106(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // The test is for any holding, long or short, and the one call closes both. With no shares
    // there is nothing to close.
    if (run.share_stack() != 0 && run.seams.exit_position) run.seams.exit_position();
  });
}
std::string setup_desc_2106(const MySkillButton* mybutton) {
  return CardText::header(CardTier::unique) +
         eng::tr(
             "IMMEDIATELY EXIT POSITION.\n\nSELL ALL SHARES IF HOLDING ANY, OR BUY BACK ALL "
             "SHARES IF SHORTING.") +
         CardText::trigger_count_line(mybutton);
}

// ---- INVISIBLE HAND ---------------------------------------------------------------------

void active_item_1131(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, HAND_REFS);
}
void on_visible_trigger_1131(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // The callback takes the new total, not the difference, so the present count is read first.
    if (run.seams.set_tokens) run.seams.set_tokens(run.tokens() + 1);
  });
}
std::string setup_desc_1131(const MySkillButton* mybutton) {
  return CardText::with_level(CardText::header(CardTier::unique) + eng::tr("+1 TOKEN."), mybutton);
}

// ---- REVALUATION ------------------------------------------------------------------------

void active_item_2109(CardRun& run, MySkillButton& mybutton) {
  // The card never moves the price itself, so it asks for the dead form, a flat candle, without
  // testing whether it is live.
  dead_move(run, mybutton, HAND_REFS);
}
void on_visible_trigger_2109(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // Cleared before the early return, so that a target picked on an earlier trigger does not
    // linger when this one finds none.
    mybutton.temp_stack = NO_TARGET;
    const int at = position_of(mybutton);
    // The test goes by position alone, so cards already marked for removal still count towards the
    // three. At position 3 with cards 0 and 1 marked, the card acts, and 2 is the sole candidate.
    if (at < REVALUATION_FIRST) return;
    const std::vector<MySkillButton*> queue = queue_of(mybutton);
    std::vector<int> candidates;
    for (int i = 0; i < at; ++i)
      if (!queue[static_cast<std::size_t>(i)]->remove_queued) candidates.push_back(i);
    // If every card to the left is already marked, there is nothing to pick from and `temp_stack`
    // keeps NO_TARGET.
    if (std::optional<int> pick = run.random().choice(candidates)) mybutton.temp_stack = *pick;
    if (mybutton.temp_stack == NO_TARGET) return;
    // The NO_TARGET test above must come first, since that value used as an index would run far
    // past the end of the queue.
    MySkillButton& target = *queue[static_cast<std::size_t>(mybutton.temp_stack)];
    if (!target.remove_queued) delete_card(run, target, true);
  });
}
std::string setup_desc_2109(const MySkillButton* mybutton) {
  return CardText::with_level(
      CardText::header(CardTier::uncommon) +
          eng::tr("IF THERE ARE THREE OR MORE CARDS QUEUED TO THE LEFT OF THIS "
                  "CARD, DELETE A RANDOM CARD TO THE LEFT."),
      mybutton);
}

// ---- SCALE IN ---------------------------------------------------------------------------

void active_item_2110(CardRun& run, MySkillButton& mybutton) {
  // `stack` holds whole percents: -10 gives a move of -0.10, and 3 gives 0.03.
  standard_move(run, mybutton, mybutton.stack / 100.0, RED_REFS);
}
// Beside a system card it gains 1 % for good, once even between two; above 0 it is green
// for the rest of its life.
void on_visible_trigger_2110(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // The gain comes before the colour test, so the trigger that lifts the card from 0 to 1 also
    // turns it green. From -10 that takes eleven gains; at exactly 0 it is not green yet.
    if (beside_system_card(mybutton)) mybutton.set_stack(mybutton.stack + 1);
    if (mybutton.stack > 0) show_green(mybutton);
  });
}
void setup_on_draw_2110(CardRun&, MySkillButton& mybutton) {
  // A card that grew above 0 earlier needs its green look again when drawn, without waiting for
  // its next trigger.
  if (mybutton.stack > 0) show_green(mybutton);
}
std::string setup_desc_2110(const MySkillButton* mybutton) {
  // The stack may be read only from a real card; without one the text falls back to -10. With one,
  // the figure follows the growth so far.
  const bool card = CardText::is_card(mybutton);
  return CardText::with_level(
      CardText::header(CardTier::uncommon) +
          CardText::percent_body("-10% PRICE.\n\nIF ADJACENT TO A SYSTEM CARD, PERMANENTLY MODIFY "
                                 "THIS CARD'S EFFECT BY +1% AFTER TRIGGERING.",
                                 "-10", mybutton, card ? mybutton->stack : -10, PERCENT),
      mybutton);
}

// ---- BUG --------------------------------------------------------------------------------

void active_item_2111(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, BUG_REFS);
}
// The new card's types count already for the combo check and type signals of this step.
void on_visible_trigger_2111(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    // The neighbours are checked before the roll, so a card with no system card beside it draws no
    // random number and stays as it is.
    if (!beside_system_card(mybutton)) return;
    if (std::optional<int> id = run.random().choice(glitch_list))
      transform_card(run, mybutton, *id);
  });
}
std::string setup_desc_2111(const MySkillButton* mybutton) {
  return CardText::with_level(
      CardText::header(CardTier::uncommon) +
          eng::tr("IF ADJACENT TO A SYSTEM CARD, TRANSFORM THIS CARD INTO A RANDOM GLITCH CARD."),
      mybutton);
}

// ---- FLATTENING -------------------------------------------------------------------------

// Back to the day's opening price whatever its modifiers; with no price to measure from,
// a flat candle.
void active_item_2112(CardRun& run, MySkillButton& mybutton) {
  const double now = run.current_price();
  const double open = run.opening_price();
  // A price of zero would break the division, and NaN fails the comparison with 0. Infinity passes
  // that comparison, which is why isfinite is asked too.
  const bool measurable = now > 0 && std::isfinite(now) && open > 0 && std::isfinite(open);
  // At 120 now and 100 at the open the move is 100 / 120 - 1, about -0.167, which lands on 100
  // again; at 80 it is +0.25. Any modifier on top would miss the opening price.
  standard_move(run, mybutton, measurable ? open / now - 1 : 0.0, RED_REFS, false);
}
void on_visible_trigger_2112(CardRun& run, MySkillButton& mybutton) {
  // Deletion waits for the trigger step, apart from the price move made in active_item_2112.
  after_trigger(run, mybutton, [&] { delete_card(run, mybutton); });
}
std::string setup_desc_2112(const MySkillButton* mybutton) {
  return CardText::with_level(
      CardText::header(CardTier::rare) +
          eng::tr("RESET THE PRICE BACK TO TODAY'S OPENING PRICE.\n\nTHIS CARD IS "
                  "DELETED AFTER TRIGGERING."),
      mybutton);
}

// Ties each id to its functions, so a new card in this family needs its own line here. SCALE IN
// alone passes a draw hook as well, because its look depends on what it has gained before.
void register_system_cards(CardEffects& effects) {
  register_card_plays(effects, 1108, active_item_1108, on_visible_trigger_1108, setup_desc_1108);
  register_card_plays(effects, 1109, active_item_1109, on_visible_trigger_1109, setup_desc_1109);
  register_card_plays(effects, 1110, active_item_1110, on_visible_trigger_1110, setup_desc_1110);
  register_card_plays(effects, 1111, active_item_1111, on_visible_trigger_1111, setup_desc_1111);
  register_card_plays(effects, 1131, active_item_1131, on_visible_trigger_1131, setup_desc_1131);
  register_card_plays(effects, 2106, active_item_2106, on_visible_trigger_2106, setup_desc_2106);
  register_card_plays(effects, 2107, active_item_2107, on_visible_trigger_2107, setup_desc_2107);
  register_card_plays(effects, 2108, active_item_2108, on_visible_trigger_2108, setup_desc_2108);
  register_card_plays(effects, 2109, active_item_2109, on_visible_trigger_2109, setup_desc_2109);
  register_card_plays(effects, 2110, active_item_2110, on_visible_trigger_2110, setup_desc_2110,
                      setup_on_draw_2110);
  register_card_plays(effects, 2111, active_item_2111, on_visible_trigger_2111, setup_desc_2111);
  register_card_plays(effects, 2112, active_item_2112, on_visible_trigger_2112, setup_desc_2112);
}

}  // namespace qm
