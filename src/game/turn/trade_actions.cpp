// DayPlay: the action buttons of the desk: TRADE, SHORT, SKIP, DISCARD and SELL, their
// confirmations, and the share preview on TRADE.

#include <cmath>

#include "engine/core/input_event.h"
#include "engine/io/translation.h"
#include "game/core/game_numbers.h"
#include "game/turn/calendar.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/position_fields.h"
#include "game/turn/run_signals.h"
#include "game/turn/tick_clock.h"
#include "game/tutorial/tutorial_steps.h"

namespace qm {

namespace {

// The heads close the colour tag but leave the center tag open, so the reason appended behind them
// is centred as well.
constexpr const char* TRADE_HEAD =
    "[center][color=firebrick]DO YOU REALLY WISH TO TRADE TODAY?[/color]\n\n";
constexpr const char* SHORT_HEAD =
    "[center][color=firebrick]DO YOU REALLY WISH TO SHORT TODAY?[/color]\n\n";
constexpr const char* SKIP_HEAD =
    "[center][color=firebrick]DO YOU REALLY WISH TO SKIP TODAY?[/color]\n\n";
// The platform's mouse buttons: left 1, middle 2, right 3.
constexpr int LEFT_MOUSE_BUTTON = 1;
constexpr int RIGHT_MOUSE_BUTTON = 3;

}  // namespace

void DayPlay::grey(ButtonState& b, bool enabled) {
  // Both flags move together here, and usable() asks for both. DISCARD and SELL are switched
  // through `enabled` alone, and their handlers test just that.
  b.enabled = enabled;
  b.greyed = !enabled;
}

// Shows the button's confirmation and reports true when one is due; the second press
// while the highlight shows goes through.
bool DayPlay::confirm(ButtonState& button, const std::string& text) {
  // An empty text means that no warning applies, so the caller carries on with the action at the
  // first press.
  if (text.empty()) return false;
  desk.confirmation = eng::tr(text);
  button.highlighted = true;
  sound("clickAudio");
  changed();
  return true;
}

void DayPlay::cancel_confirmation() {
  desk.confirmation.clear();
  // All three highlights drop together, so no button keeps a half-given consent. The press
  // handlers also come through here once they go ahead, which makes the next press ask again.
  desk.trade.highlighted = desk.short_button.highlighted = desk.skip.highlighted = false;
  changed();
}

void DayPlay::click_anywhere() {
  const bool pending =
      desk.trade.highlighted || desk.short_button.highlighted || desk.skip.highlighted;
  // A click on the button that is asking must leave its highlight on: the press handler reads the
  // highlight to tell the second press from the first. The mouse_in flags, not the click position,
  // decide whose button it is.
  const bool on_own_button = (desk.trade.highlighted && mouse_in_buy_button) ||
                             (desk.short_button.highlighted && mouse_in_short_button) ||
                             (desk.skip.highlighted && mouse_in_skip_button);
  if (pending && !on_own_button) cancel_confirmation();
}

void DayPlay::_input(eng::InputEvent& event) {
  // Releases are dropped, so one click is judged once, when the button goes down.
  if (event.kind != eng::InputEvent::Kind::MouseButton || !event.pressed) return;
  if (event.button_index == LEFT_MOUSE_BUTTON || event.button_index == RIGHT_MOUSE_BUTTON)
    click_anywhere();
}

void DayPlay::_on_buy_queued_button_focus_exited() {
  // The guard keeps a button that loses focus from wiping a question that belongs to another one.
  if (desk.trade.highlighted) cancel_confirmation();
  _on_buy_queued_button_mouse_exited();
}

void DayPlay::_on_short_queued_button_focus_exited() {
  if (desk.short_button.highlighted) cancel_confirmation();
  _on_short_queued_button_mouse_exited();
}

void DayPlay::_on_skip_round_button_focus_exited() {
  if (desk.skip.highlighted) cancel_confirmation();
  _on_skip_round_button_mouse_exited();
}

// Locks the desk for the hand that TRADE or SHORT is about to play. Unlike close_desk(), it also
// dims the hand frame, turns off the pile and mode buttons and puts the hand back through
// `hand_mode_norm`.
void DayPlay::lock_desk() {
  desk.hand_frame_alpha = 0.2;
  desk.discard.enabled = false;
  desk.sell.enabled = false;
  grey(desk.skip, false);
  grey(desk.trade, false);
  grey(desk.short_button, false);
  desk.pile_buttons_enabled = false;
  desk.mode_buttons_enabled = false;
  if (seams.hand_mode_norm) seams.hand_mode_norm();
  changed();
}

void DayPlay::close_desk() {
  grey(desk.trade, false);
  grey(desk.short_button, false);
  grey(desk.skip, false);
  desk.discard.enabled = false;
  desk.sell.enabled = false;
  changed();
}

// Gives the day's actions back. SELL, the pile buttons and the frame's alpha are left as they
// stand, so whoever needs them changed has to do it separately.
void DayPlay::reopen_desk() {
  desk.start_day_container_visible = false;
  desk.button_controls_visible = true;
  grey(desk.trade, true);
  grey(desk.short_button, true);
  grey(desk.skip, true);
  desk.discard.enabled = true;
  desk.mode_buttons_enabled = true;
  if (seams.hand_mode_norm) seams.hand_mode_norm();
  changed();
}

void DayPlay::lock_hand_modes() {
  desk.mode_buttons_enabled = false;
  if (seams.hand_mode_norm) seams.hand_mode_norm();
  changed();
}

// Must run before the position is opened, since it measures cash and shares as they are at the
// call. With 10 shares at 5 and a balance of 100 the grand total starts at 150. With sell_enabled
// at 0 and a gain of exactly 0, it starts at the balance, 100.
void DayPlay::take_baseline() {
  day_start_cash = balance();
  if (!parts_.position) return;
  const double gain = parts_.position->gain_percent();
  // Positions carried over the week keep measuring from the start of the week; an
  // unmeasurable gain starts over.
  if (sell_enabled <= 0 && (gain < -99999999 || gain > 99999999 || gain == 0))
    parts_.position->day_start_grand_total = balance();
  else
    parts_.position->day_start_grand_total =
        parts_.position->share_stack() * current_price() + balance();
}

// Opens the position first if asked, then waits one beat and plays the queue. `desk_shorting_` is
// read when the task runs, so callers that pass true set it beforehand; SKIP passes false and
// opens nothing.
eng::Task DayPlay::start_hand_after(bool open_position) {
  if (open_position) co_await immediate_buy_trigger(desk_shorting_);
  co_await eng::wait(this, BEAT_S);
  play_queued_cards();
}

// ---- TRADE

// A press while its button is off is no press: code that emits `pressed` (the previews,
// the players) must meet the same lock as the mouse, or a second action starts a second
// hand before the first has begun ticking.
bool DayPlay::usable(const ButtonState& b) {
  return b.enabled && !b.greyed;
}

void DayPlay::_on_buy_queued_button_pressed() {
  if (!usable(desk.trade)) return;
  read_run();
  const double tokens = parts_.position ? parts_.position->tokens() : 0;
  const int ticking = parts_.clock ? parts_.clock->queued_tick : 0;
  // The reward may be negative and then acts as a price: 1 token with a reward of -2 gives -1 and
  // the press is refused. A hand that is still ticking is refused the same way.
  if (tokens + trade_reward_ < 0 || ticking != 0) {
    sound("errorAudio");
    return;
  }
  const int n = queue_count();
  // These refusals are silent: shop loaded, empty queue, or more cards queued than allowed.
  if (shop_loaded() || n == 0 || n > max_card_count_) return;
  if (seams.deck_viewer_open && seams.deck_viewer_open() && seams.close_deck_viewer)
    seams.close_deck_viewer();

  // The first reason that fits is the one shown, so being unable to buy outranks the passed
  // target, and that outranks a bearish queue. At a price of 120, a balance of 100 and a limit of
  // 10, 120 > 110 brings up the first text. It is a warning, not a bar: the second press finds the
  // highlight and skips this block.
  if (confirm_action && !desk.trade.highlighted) {
    std::string why;
    if (current_price() > balance() + negative_buy_limit)
      why = std::string(TRADE_HEAD) + "(YOU CAN'T AFFORD TO BUY ANY SHARES!)";
    else if (balance() >= week_due_debt && !desk.short_button.visible &&
             portrait_id != NO_TARGET_WARNING_CHARACTER)
      why = std::string(TRADE_HEAD) + "(YOU'VE ALREADY PASSED THE TARGET.)";
    else if (red_count() >= skill_slot() * BEARISH_RATIO)
      why = std::string(TRADE_HEAD) + "(QUEUE SEEMS BEARISH.)";
    if (confirm(desk.trade, why)) return;
  }

  cancel_confirmation();
  if (TickClock* clock = parts_.clock) {
    // queued_tick is already 0 at this point, as the test above turned back any other value. The
    // passive and combo counters were not tested, so this is where leftovers are dropped.
    clock->queued_tick = 0;
    clock->queued_passive_tick = 0;
    clock->combo_tick = 0;
  }
  if (seams.clear_passive_queue) seams.clear_passive_queue();
  lock_desk();
  take_baseline();
  if (parts_.position) parts_.position->set_tokens(tokens + trade_reward_);
  disable_cards();
  desk_shorting_ = false;
  // Step codes are tenths, so 130 is step 13. Up to that step the position is opened without the
  // beat's wait and without play_queued_cards().
  if (tutorial_enabled && TutorialSteps::code_of(tuto_current_step) <= 130) {
    eng::start(this, immediate_buy_trigger(false));
    return;
  }
  eng::start(this, start_hand_after(true));
}

// ---- SHORT

void DayPlay::_on_short_queued_button_pressed() {
  if (!usable(desk.short_button)) return;
  read_run();
  const double tokens = parts_.position ? parts_.position->tokens() : 0;
  const int ticking = parts_.clock ? parts_.clock->queued_tick : 0;
  if (tokens + short_reward_ < 0 || ticking != 0) {
    sound("errorAudio");
    animation("token_shake");
    return;
  }
  const int n = queue_count();
  if (shop_loaded() || n == 0 || n > max_card_count_) return;
  if (seams.deck_viewer_open && seams.deck_viewer_open() && seams.close_deck_viewer)
    seams.close_deck_viewer();
  if (tutorial_at(15) && seams.release_tutorial) seams.release_tutorial();

  if (confirm_action && !desk.short_button.highlighted) {
    // The bullish test stands before confirm(), because confirm() has side effects: it sets the
    // text, highlights the button and plays the click.
    if (red_count() <= skill_slot() * BULLISH_RATIO &&
        confirm(desk.short_button, std::string(SHORT_HEAD) + "(QUEUE SEEMS BULLISH.)"))
      return;
  }

  cancel_confirmation();
  lock_desk();
  take_baseline();
  if (parts_.position) parts_.position->set_tokens(tokens + short_reward_);
  disable_cards();
  desk_shorting_ = true;
  if (tutorial_enabled && (TutorialSteps::code_of(tuto_current_step) == 110 ||
                           TutorialSteps::code_of(tuto_current_step) == 120)) {
    eng::start(this, immediate_buy_trigger(true));
    return;
  }
  eng::start(this, start_hand_after(true));
}

// ---- SKIP

void DayPlay::_on_skip_round_button_pressed() {
  if (!usable(desk.skip)) return;
  read_run();
  const int ticking = parts_.clock ? parts_.clock->queued_tick : 0;
  // Unlike TRADE and SHORT, a refused SKIP makes no sound.
  if (ticking != 0 || shop_loaded() || queue_count() == 0) return;
  if (seams.deck_viewer_open && seams.deck_viewer_open() && seams.close_deck_viewer)
    seams.close_deck_viewer();
  if (tutorial_at(29) && seams.release_tutorial) seams.release_tutorial();

  // The question comes up just while the balance is short of the week's debt. Days 5, 10 and 15
  // count as the last of a week; without a calendar the day is taken as 1, so that text cannot
  // appear.
  if (confirm_action && !desk.skip.highlighted && balance() < week_due_debt) {
    const int day = parts_.calendar ? parts_.calendar->today_rework_day() : 1;
    std::string why;
    if (day % 5 == 0)
      why = std::string(SKIP_HEAD) + "(THIS IS THE LAST DAY OF THE WEEK!)";
    else if (red_count() <= skill_slot() * BULLISH_RATIO)
      why = std::string(SKIP_HEAD) + "(QUEUE SEEMS BULLISH.)";
    if (confirm(desk.skip, why)) return;
  }

  cancel_confirmation();
  if (TickClock* clock = parts_.clock) {
    clock->queued_tick = 0;
    clock->queued_passive_tick = 0;
    clock->combo_tick = 0;
    clock->combo_cards.clear();
  }
  // DayPlay keeps a combo list of its own beside the clock's, and both have to be emptied before
  // the skipped hand plays.
  combo_cards.clear();
  if (seams.clear_passive_queue) seams.clear_passive_queue();
  desk.hand_frame_alpha = 0.2;
  format_new_log(eng::tr("SKIPPING DAY..."));
  // The skipped hand is the day's action as a trade is: a DISCARD or SELL while it plays
  // would deal or play a second hand, and DISCARD's end would open TRADE again.
  desk.discard.enabled = false;
  desk.sell.enabled = false;
  grey(desk.skip, false);
  grey(desk.short_button, false);
  grey(desk.trade, false);
  desk.pile_buttons_enabled = false;
  desk.mode_buttons_enabled = false;
  if (seams.hand_mode_norm) seams.hand_mode_norm();
  changed();
  const double tokens = parts_.position ? parts_.position->tokens() : 0;
  if (parts_.position) parts_.position->set_tokens(tokens + skip_reward_);
  eng::start(this, start_hand_after(false));
}

// ---- DISCARD

void DayPlay::_on_discard_queued_button_pressed() {
  if (!desk.discard.enabled) return;
  read_run();
  const int n = queue_count();
  if (n == 0 || n > max_card_count_ || remaining_discards <= 0) return;
  // An open deck viewer makes the press void here, whereas the three actions above close it and go
  // on.
  if (seams.deck_viewer_open && seams.deck_viewer_open()) return;
  eng::start(this, discard_hand());
}

// Replaces the queued cards one by one, with the cards and the desk's action buttons off
// meanwhile. The discard is paid before the first wait, so the count is already right while the
// draws are running.
eng::Task DayPlay::discard_hand() {
  disable_cards();
  remaining_discards -= 1;
  desk.discard.enabled = false;
  desk.sell.enabled = false;
  grey(desk.skip, false);
  grey(desk.short_button, false);
  grey(desk.trade, false);
  changed();
  const int n = queue_count();
  CardHand* hand = parts_.hand;
  RunSignals* s = parts_.signals;
  for (int k = 0; k < n && hand; ++k) {
    // The queue is read afresh in each round, because the front card of the last round has left
    // it. The bound `n` was fixed before the loop, so later changes to the queue cannot add
    // rounds.
    std::vector<MySkillButton*> q = queue();
    if (q.empty()) break;
    MySkillButton& first = *q.front();
    hand->remove_queued_skill(first);
    hand->remove_skill(first, true);
    // The replacement is drawn once the slot has left (0.2 s in a tree).
    if (s) co_await eng::next(s->drawn_command, this);
  }
  if (remaining_discards > 0) {
    desk.discard.enabled = true;
    grey(desk.skip, true);
    grey(desk.short_button, true);
  }
  grey(desk.trade, true);
  desk.sell.enabled = true;
  changed();
  // The desk buttons are already back on during this half second; the cards follow after it.
  co_await eng::wait(this, 0.5);
  enable_cards();
}

// ---- SELL

void DayPlay::_on_sell_queued_button_pressed() {
  if (!desk.sell.enabled) return;
  read_run();
  const int n = queue_count();
  // The day's sells are counted down and must last: without this test the counter
  // went below 0 and SELL never ran out.
  if (shop_loaded() || n < 1 || n > max_card_count_ || remaining_sells <= 0) return;
  desk.discard.enabled = false;
  grey(desk.skip, false);
  grey(desk.short_button, false);
  grey(desk.trade, false);
  desk.sell.enabled = false;
  changed();
  remaining_sells -= 1;
  disable_cards();
  // SELL plays the queue directly: no position is opened, no baseline is taken and no beat is
  // waited for.
  play_queued_cards();
}

// ---- Share preview

void DayPlay::_on_buy_queued_button_mouse_entered() {
  // Set before any early return, since click_anywhere() relies on it even when no preview can be
  // shown.
  mouse_in_buy_button = true;
  const int n = queue_count();
  if (shop_loaded() || n == 0 || n > max_card_count_ || !desk.trade.enabled || !parts_.position)
    return;
  const double price = current_price();
  // The quotient is rounded to the nearest whole number: with a balance of 100, a limit of 10 and
  // a price of 40, 2.75 is shown as 3. A price of 0 or less shows 0 instead of dividing.
  const double shares = price > 0 ? std::round((balance() + negative_buy_limit) / price) : 0;
  share_preview = PositionFields::share_readout(parts_.position->share_stack()) + "(" +
                  "[color=green]+" + GameNumbers::compact(shares) + ")";
  changed();
}

// Also called when TRADE loses focus, so a hold ends and the preview goes back to the plain share
// count in that case too.
void DayPlay::_on_buy_queued_button_mouse_exited() {
  mouse_in_buy_button = false;
  // A hold begun over TRADE does not carry on once the pointer has left it.
  if (desk.trade_hold_progress != 0) {
    desk.trade_hold_progress = 0;
    changed();
  }
  const int n = queue_count();
  if (shop_loaded() || n == 0 || n > max_card_count_ || !desk.trade.enabled || !parts_.position)
    return;
  share_preview = PositionFields::share_readout(parts_.position->share_stack());
  changed();
}

}  // namespace qm
