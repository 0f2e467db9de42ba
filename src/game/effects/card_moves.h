#pragma once
// How a card plays, in the pieces every card's functions are written from.
//
// Pressing a card (its `active_item_<id>`) prepares exactly one candle of the traded
// stock: the card sets `base_volatility`, records itself in `last_used_skill` and asks
// the stock for the candle with the tick count and price mode of a reference card K
// (`cost` and `cost_dir` of K's record, never the playing card's own). The next tick
// shows the candle; then the card's `on_visible_trigger_<id>` runs its after-effect
// inside the after-trigger frame: the position signals, the effect (only while the card
// is live unless the card says otherwise), and the tail that always runs: the card grows
// by 1.1 while narrower than 3, bounces (announcing `price_dropped` or `price_raised`)
// and counts the trigger.
//
// A card that is not live (deleted, or switched off by a card or a weekly event) still
// takes its tick and writes its candle: the dead move.

#include <functional>

#include "game/catalogue/card_effects.h"

namespace qm {

class CardRun;
class MySkillButton;
struct RunSignals;

// The two forms of the dead move.
enum class DeadForm {
  flat,          // base_volatility 0: the candle closes where the last one did
  own_modifier,  // (0 + price_modifier_add / 100) x price_modifier_mult
};

// Which references a card's move takes.
struct MoveRefs {
  static constexpr int RELATIVE_REF = 100;  // cost 1, mode 9 (as are 121, 1001 ... 2001)
  static constexpr int ABSOLUTE_COST_REF = 2001;
  static constexpr int ABSOLUTE_MODE_REF = 2129;  // mode 10

  int live = RELATIVE_REF;
  int dead = RELATIVE_REF;
  DeadForm dead_form = DeadForm::flat;
};

// A card is live unless deleted, switched off by a card or switched off by an event.
bool is_live(const MySkillButton& card);

// The modified move of a live card with base b (a signed fraction, 0.03 = +3 %):
// (b + price_modifier_add / 100) x price_modifier_mult x press_mult.
double modified_move(const MySkillButton& card, double b);

// The candle itself: base_volatility = `volatility`, `last_used_skill` = the card, then
// one request to the stock with the cost of `cost_ref` and the mode of `mode_ref`.
// Without a traded stock only `last_used_skill` is written (and the console says so).
void write_candle(CardRun& run, MySkillButton& card, double volatility, int cost_ref, int mode_ref);

// The standard move: a live card moves by modified_move(b) through `refs.live`; a dead
// one plays the dead move. `with_modifiers` false (cards that apply none) moves by b.
void standard_move(CardRun& run, MySkillButton& card, double b, const MoveRefs& refs = {},
                   bool with_modifiers = true);
// The absolute move: a live card's candle closes at exactly `price` (cost of 2001, mode
// of 2129); modifiers are the card's own business. A dead card plays the dead move.
void absolute_move(CardRun& run, MySkillButton& card, double price, const MoveRefs& refs = {});
// The dead move on its own, through `refs.dead` in the form `refs.dead_form`.
void dead_move(CardRun& run, MySkillButton& card, const MoveRefs& refs = {});

// Pressing a card, in the play step's order: the upgrade-tag effects that act on play
// (`on_press_tags`, card_tags.h), the card's `active_item_<id>`, then
// its id onto `prev_played_cards`. A slot without a card is not pressed; a card without
// a price move is named on the console and writes the flat dead candle instead.
void press_card(CardRun& run, MySkillButton& card,
                const std::function<void(MySkillButton&)>& on_press_tags = {});

// The frame of `on_visible_trigger_<id>`: `check_signal`, `effect` (when the card is live,
// or always with `effect_when_dead`), then after_trigger_tail().
void after_trigger(CardRun& run, MySkillButton& card, const std::function<void()>& effect = {},
                   bool effect_when_dead = false);
// The card's bounce (`play_bounce`): its animation and sound, then `price_dropped` for a
// falling candle, else `price_raised`. The run screen's own bounce replaces it when set.
void play_bounce(CardRun& run, MySkillButton& card);
// The trigger counter: the card takes `value`, then every 3rd and every 5th trigger is
// announced (`retriggered_3_times`, then `retriggered_5_times`); 0 announces nothing.
void set_has_triggered_for(RunSignals* signals, MySkillButton& card, int value);
// The steps that close every trigger, live or dead: grow while narrower than 3, bounce,
// count the trigger (the day's counter when the run screen gives one, else the above).
void after_trigger_tail(CardRun& run, MySkillButton& card);

// Card functions are written against the run and the card; these wrap them into the
// catalogue's form. A call without a run screen or without a card does nothing (the
// catalogue's callers pass both for every family but the text).
using CardPlay = std::function<void(CardRun& run, MySkillButton& card)>;
CardFunctions::Action card_action(CardPlay play);

}  // namespace qm
