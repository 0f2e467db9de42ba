/*
 * Turns a pressed card into a candle request and frames the after-effect that follows. press_card
 * calls the card's own function, whose moves go through standard_move or absolute_move to
 * write_candle; a card that is not live is diverted to dead_move. after_trigger sends the position
 * signals before the effect and does the growth, bounce and trigger count after it. Where the
 * run's seams are set, they replace the bounce and the counting done here.
 */
#include "game/effects/card_moves.h"

#include <string>
#include <utility>

#include "engine/io/log.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/effects/card_run.h"
#include "game/market/stock.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/run_signals.h"

namespace qm {
namespace {

constexpr float MAX_GROWN_SCALE = 3.0f;
// The limit is tested before growing, so a card can end above it: 2.9 grows once more to 3.19 and
// then stays.
constexpr float GROWTH = 1.1f;

}  // namespace

bool is_live(const MySkillButton& card) {
  return card.catalogue().is_mybutton_active(card);
}

double modified_move(const MySkillButton& card, double b) {
  // The add is in percentage points and joins the base before the multipliers: b 0.03 with add 2
  // and mult 1.5 gives 0.05 x 1.5 = 0.075 at press_mult 1.
  return (b + card.price_modifier_add / 100.0) * card.price_modifier_mult * card.press_mult;
}

void write_candle(CardRun& run, MySkillButton& card, double volatility, int cost_ref,
                  int mode_ref) {
  const ItemDic& dic = card.catalogue();
  stock* traded = run.new_stock();
  if (traded) traded->base_volatility = volatility;
  run.set_last_used_skill(card.myindex);
  if (!traded) {
    eng::log_warn("card " + std::to_string(card.myindex) +
                  " played with no traded stock; no candle is written");
    return;
  }
  traded->check_data(dic.item(cost_ref).cost, dic.item(mode_ref).cost_dir);
}

void dead_move(CardRun& run, MySkillButton& card, const MoveRefs& refs) {
  const double volatility = refs.dead_form == DeadForm::flat ? 0.0 : modified_move(card, 0.0);
  write_candle(run, card, volatility, refs.dead, refs.dead);
}

void standard_move(CardRun& run, MySkillButton& card, double b, const MoveRefs& refs,
                   bool with_modifiers) {
  if (!is_live(card)) {
    dead_move(run, card, refs);
    return;
  }
  write_candle(run, card, with_modifiers ? modified_move(card, b) : b, refs.live, refs.live);
}

void absolute_move(CardRun& run, MySkillButton& card, double price, const MoveRefs& refs) {
  if (!is_live(card)) {
    dead_move(run, card, refs);
    return;
  }
  // The price travels in the field that otherwise holds a volatility; the reference mode tells the
  // stock which of the two it is.
  write_candle(run, card, price, MoveRefs::ABSOLUTE_COST_REF, MoveRefs::ABSOLUTE_MODE_REF);
}

void press_card(CardRun& run, MySkillButton& card,
                const std::function<void(MySkillButton&)>& on_press_tags) {
  if (!card.has_card()) return;
  if (on_press_tags) on_press_tags(card);
  // The tag effects may not take the card away, but guard the id all the same.
  const int pressed = card.myindex;
  const CardEffects& effects = card.catalogue().effects();
  // Looked up under the id held before the card's function runs. That function may turn the card
  // into another, and the history below still records the one that was pressed.
  const bool known = effects.has_function(pressed, CardHook::active_item);
  effects.active_item(pressed, card.mainscreen(), &card);  // names a missing function once
  // A card without a price move (an id from an edited save) still fills its tick, with
  // a flat candle, so the day's play goes on.
  if (!known) dead_move(run, card);
  run.prev_played_cards.push_back(pressed);
}

void play_bounce(CardRun& run, MySkillButton& card) {
  if (run.seams.play_bounce) {
    run.seams.play_bounce(card);
    return;
  }
  if (run.signals) {
    (run.changeamount() < 0 ? run.signals->price_dropped : run.signals->price_raised).emit();
  }
}

void set_has_triggered_for(RunSignals* signals, MySkillButton& card, int value) {
  card.set_has_triggered_for(value);
  if (!signals) return;
  // Both can fire for one value: 15 announces the 3s and then the 5s, while 1 announces nothing.
  if (value >= 3 && value % 3 == 0) signals->retriggered_3_times.emit();
  if (value >= 5 && value % 5 == 0) signals->retriggered_5_times.emit();
}

void after_trigger_tail(CardRun& run, MySkillButton& card) {
  const eng::Vec2 scale = card.get_scale();
  if (scale.x < MAX_GROWN_SCALE) card.set_scale(scale * GROWTH);
  play_bounce(run, card);
  const int triggers = card.has_triggered_for + 1;
  if (run.seams.set_has_triggered_for) {
    run.seams.set_has_triggered_for(card, triggers);
    return;
  }
  set_has_triggered_for(run.signals, card, triggers);
}

void after_trigger(CardRun& run, MySkillButton& card, const std::function<void()>& effect,
                   bool effect_when_dead) {
  const ItemDic& dic = card.catalogue();
  dic.check_signal(run.rules_view(), card);
  // Liveness is read after the signals, so a listener that switches the card off also stops its
  // effect.
  if (effect && (effect_when_dead || is_live(card))) effect();
  after_trigger_tail(run, card);
}

CardFunctions::Action card_action(CardPlay play) {
  return [play = std::move(play)](MainScreen* mainscreen, MySkillButton* mybutton) {
    CardRun* run = card_run_of(mainscreen);
    if (!run || !mybutton || !mybutton->has_card()) return;
    play(*run, *mybutton);
  };
}

}  // namespace qm
