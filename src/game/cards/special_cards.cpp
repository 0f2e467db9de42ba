#include "game/cards/special_cards.h"

#include "engine/io/translation.h"
#include "game/cards/card_queue.h"
#include "game/cards/card_registry.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_numbers.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_moves.h"
#include "game/effects/card_run.h"
#include "game/effects/card_text.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/run_signals.h"

namespace qm {
namespace {

constexpr int REPEATER = 121;
constexpr int ADAPTIVE = 122;
constexpr int NULL_REF = 1002;
constexpr double ADAPTIVE_MOVE = -0.2;
constexpr float MAX_GROWN_SCALE = 3.0f;
constexpr float GROWTH = 1.1f;

}  // namespace

// ---- REPEATER -------------------------------------------------------------------

void active_item_121(CardRun& run, MySkillButton& mybutton) {
  write_candle(run, mybutton, 0.0, REPEATER, REPEATER);
  if (mybutton.skill_triggered) return;
  // The step after this candle takes the first card as the card just played: its
  // after-effect runs once more, then play goes on from the second card, and the
  // steps left pay for every card up to this one again.
  const std::vector<MySkillButton*> queue = queue_of(mybutton);
  int ticks = 0;
  for (MySkillButton* card : queue) {
    ticks += card->catalogue().item(card->myindex).cost;
    card->has_repeated = false;
  }
  if (run.seams.set_current_queue_skill) run.seams.set_current_queue_skill(*queue.front());
  if (run.seams.set_queued_tick) run.seams.set_queued_tick(ticks);
  mybutton.skill_triggered = true;
}

// Growth and bounce only: REPEATER sends no position signal and counts no trigger.
void on_visible_trigger_121(CardRun& run, MySkillButton& mybutton) {
  const eng::Vec2 scale = mybutton.get_scale();
  if (scale.x < MAX_GROWN_SCALE) mybutton.set_scale(scale * GROWTH);
  play_bounce(run, mybutton);
}

std::string setup_desc_121(const MySkillButton*) {
  return "REPEATS ALL PREVIOUS CARDS";
}

// ---- ADAPTIVE ---------------------------------------------------------------------

// The move reads no modifier and no mark: it is the same cut whatever befell the card.
void active_item_122(CardRun& run, MySkillButton& mybutton) {
  write_candle(run, mybutton, ADAPTIVE_MOVE, ADAPTIVE, ADAPTIVE);
}

// The cut is made on every trigger, buying or selling, so the text names only the cut.
std::string setup_desc_122(const MySkillButton*) {
  return "-20% PRICE.";
}

// ---- The character card slot's card --------------------------------------------------

constexpr int CHARACTER_SLOT_CARD = 11;

std::string setup_desc_11(const MySkillButton*) {
  return eng::tr("INCREASE SHARE BY 1");
}

// ---- LOCKED ------------------------------------------------------------------------

std::string setup_desc_999(const MySkillButton*) {
  return eng::tr("CARD NOT FOUND YET.");
}

// ---- NULL ----------------------------------------------------------------------------

void active_item_1000(CardRun& run, MySkillButton& mybutton) {
  write_candle(run, mybutton, 0.0, NULL_REF, NULL_REF);
}

// A played filler leaves the deck whether it was live or not.
void on_visible_trigger_1000(CardRun& run, MySkillButton& mybutton) {
  after_trigger(
      run, mybutton, [&run, &mybutton] { delete_card(run, mybutton); }, true);
}

std::string setup_desc_1000(const MySkillButton* mybutton) {
  std::string text = eng::tr("DOES NOTHING.\nTHIS CARD WILL BE DELETED UPON TRIGGERING.");
  // This line is not translated, unlike the other cards' trigger counts.
  if (CardText::is_card(mybutton) && mybutton->level > 0)
    text += "\n\n(TRIGGER COUNT +" + GameNumbers::text(static_cast<std::int64_t>(mybutton->level)) +
            ")";
  return text;
}

void register_special_cards(CardEffects& effects) {
  register_card_plays(effects, REPEATER, active_item_121, on_visible_trigger_121, setup_desc_121);
  register_card_plays(effects, ADAPTIVE, active_item_122, {}, setup_desc_122);
  register_card_plays(effects, CHARACTER_SLOT_CARD, {}, {}, setup_desc_11);
  register_card_plays(effects, 999, {}, {}, setup_desc_999);
  register_card_plays(effects, 1000, active_item_1000, on_visible_trigger_1000, setup_desc_1000);
}

}  // namespace qm
