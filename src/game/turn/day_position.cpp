// DayPlay: the day's position (opened by TRADE or SHORT, closed by the sale), the end
// of the hand, the per-day reset and the switch between SKIP and SHORT.

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "game/core/card_sounds.h"
#include "game/core/game_numbers.h"
#include "game/effects/card_run.h"
#include "game/turn/calendar.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/market_step.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/position_fields.h"
#include "game/turn/run_signals.h"
#include "game/turn/tick_clock.h"
#include "game/tutorial/tutorial_steps.h"

namespace qm {

namespace {

std::string with_number(std::string text, std::string_view mark, const std::string& number) {
  auto at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), number);
  return text;
}

}  // namespace

// ---- Tutorial steps

bool DayPlay::tutorial_at(double step) const {
  // Steps are tenths; compared as such, never as exact reals.
  return tutorial_enabled &&
         TutorialSteps::code_of(tuto_current_step) == TutorialSteps::code_of(step);
}

void DayPlay::tutorial_step(double step) {
  tuto_current_step = step;
  if (seams.set_tuto_step) seams.set_tuto_step(step);
}

// The tutorial's purchase: one share at a time while the balance covers the price,
// slow at first and quicker each time, in real time at any game speed.
eng::Task DayPlay::tutorial_buy_one_by_one() {
  if (seams.show_tutorial_text) seams.show_tutorial_text(false);
  double pause = 1.1;
  int bought = 0;
  while (current_price() > 0 && balance() >= current_price()) {
    co_await eng::wait(this, pause, eng::Clock::REAL);
    pause = std::max(0.0, pause - 0.1);
    if (parts_.position) parts_.position->set_share_stack(parts_.position->share_stack() + 1);
    *balance_ -= current_price();
    bought += 1;
    refresh_position();
  }
  buy_price = current_price();
  bought_amount = bought * current_price();
  format_new_log(with_number(eng::tr("BOUGHT XXX SHARES!"), "XXX", GameNumbers::compact(bought)));
  if (parts_.clock) parts_.clock->reset_queued_time();
  tutorial_step(13);
  if (seams.show_tutorial_next) seams.show_tutorial_next();
}

// ---- Opening the position

eng::Task DayPlay::immediate_buy_trigger(bool temp_shorting_now) {
  read_run();
  if (tutorial_at(11)) {
    disable_cards();
    co_await eng::wait(this, 0.5);
    animation(enable_flash ? "NewPhase" : "NewPhase_noflash");
    sound("buyAudio");
    tutorial_step(12);
    co_return;
  }
  if (tutorial_at(12)) {
    co_await tutorial_buy_one_by_one();
    co_return;
  }
  const double price = current_price();
  const bool priced = price > 0 && std::isfinite(price);
  double number = priced ? std::floor((balance() + negative_buy_limit) / price) : 0;
  disable_cards();
  co_await eng::wait(this, 0.5);
  animation(enable_flash ? "NewPhase" : "NewPhase_noflash");
  sound("buyAudio");
  const double now = current_price();
  const bool priced_now = now > 0 && std::isfinite(now);
  if (std::isinf(balance()) || !priced_now)
    number = 0;
  else if (temp_shorting_now)
    number = -std::floor((balance() * short_sell_lev + negative_buy_limit) / now);
  if (!std::isfinite(number)) number = 0;
  if (parts_.position) parts_.position->set_share_stack(parts_.position->share_stack() + number);
  if (number != 0) *balance_ -= number * now;
  refresh_position();
  buy_price = now;
  bought_amount = number * now;
  format_new_log(with_number(eng::tr("BOUGHT XXX SHARES!"), "XXX", GameNumbers::compact(number)));
  if (parts_.clock) parts_.clock->reset_queued_time();
  emit(&RunSignals::immediate_buy_end);
}

// ---- The end of the hand

void DayPlay::end_of_hand() {
  read_run();
  if (tutorial_at(14)) {
    tutorial_step(15);
    if (seams.show_tutorial_next) seams.show_tutorial_next();
    return;
  }
  const bool may_short = short_sell_is_ > 0 || portrait_id == SHORT_CHARACTER_A ||
                         portrait_id == SHORT_CHARACTER_B || cus_short_sell;
  labels_.TotalValueTitle = eng::tr(may_short ? "ASSETS / SHORT POSITION" : "ASSETS");
  const double shares = parts_.position ? parts_.position->share_stack() : 0;
  const int day = parts_.calendar ? parts_.calendar->today_rework_day() : 1;
  // Any count below 1 carries the position to the week's last day: two passives that
  // each lower the count must not leave a position that is never sold.
  if (shares != 0 && sell_enabled >= 1)
    eng::start(this, after_hand_task(1.0, true));
  else if (sell_enabled <= 0 && day % 5 == 0)
    eng::start(this, after_hand_task(1.0, true));
  else
    eng::start(this, after_hand_task(0.25, false));
  changed();
}

eng::Task DayPlay::after_hand_task(double delay, bool sell) {
  co_await eng::wait(this, delay);
  if (sell)
    co_await sell_trigger();
  else
    co_await end_skill_play();
}

// ---- The sale

void DayPlay::sale_flourish(double gain) {
  if (gain >= 0) {
    animation(enable_flash ? "ScreenShake_Green" : "ScreenShake_Green_lessflash");
    sound("sellPositiveAudio");
  } else {
    animation(enable_flash ? "ScreenShake" : "ScreenShake_lessflash");
    sound("sellNegativeAudio");
  }
}

// ---- Trades of the cards while the hand plays

void DayPlay::add_to_position(double shares) {
  if (!parts_.position || shares == 0 || !std::isfinite(shares)) return;
  parts_.position->set_share_stack(parts_.position->share_stack() + shares);
  *balance_ -= shares * current_price();
  refresh_position();
}

void DayPlay::exit_position() {
  if (!parts_.position || parts_.position->share_stack() == 0) return;
  read_run();
  parts_.position->set_total_assets();
  // The play log says so: the purchase's line would go on naming a position now gone.
  format_new_log(sale_line(parts_.position->gain_percent()));
  sale_flourish(parts_.position->gain_percent());
  // The whole value is paid, the extra worth passives gave the position included: the
  // day's closing sale will find nothing left to sell, and that worth would be lost.
  const double value = parts_.position->total_assets();
  if (std::isnan(value))
    eng::log_warn("The position's value is not a number; the balance stays as it was");
  else
    *balance_ += value;
  parts_.position->asset_modifier = 0;
  parts_.position->set_share_stack(0);
  refresh_position();
}

std::string DayPlay::sale_line(double gain) const {
  const bool trading = short_sell_is_ > 0;
  std::string line;
  if (gain > 0)
    line = eng::tr(trading ? "TRADED FOR +XXX%!!!" : "SOLD FOR +XXX% !!!");
  else
    line = eng::tr(trading ? "TRADED FOR XXX%!!!" : "SOLD FOR XXX% !!!");
  return with_number(line, "XXX", GameNumbers::text(gain));
}

eng::Task DayPlay::sell_trigger() {
  read_run();
  disable_cards();
  emit(&RunSignals::skill_play_finished_pre_sell);
  co_await eng::wait(this, 0.5);
  // The value at the price now, whatever refreshed it last.
  if (parts_.position) parts_.position->set_total_assets();
  const double gain = parts_.position ? parts_.position->gain_percent() : 0;
  format_new_log(sale_line(gain));
  sale_flourish(gain);
  if (parts_.position) {
    parts_.position->set_total_assets();
    const double after_sale = *balance_ + parts_.position->total_assets();
    // Infinite prices against a short (or nothing held at an infinite price) give no
    // number: the sale then leaves the balance as it was rather than losing it.
    if (std::isnan(after_sale))
      eng::log_warn("The sale's value is not a number; the balance stays as it was");
    else
      *balance_ = after_sale;
    parts_.position->day_start_grand_total = balance();
  }
  const double d = std::round((balance() - day_start_cash) * 100) / 100;
  labels_.CashTitle = d > 0 ? "+$" + GameNumbers::compact(d) : "-$" + GameNumbers::compact(-d);
  if (parts_.position) {
    parts_.position->asset_modifier = 0;
    parts_.position->set_share_stack(0);
    parts_.position->set_gain_percent(0);
  }
  buy_price = 100;
  bought_amount = 0;
  card_sounds().stop_ambience();
  refresh_position();
  emit(&RunSignals::sell_complete);
  phase_is_buy = true;
  if (parts_.clock) parts_.clock->reset_queued_time();
  changed();
  if (tutorial_at(15)) {
    co_await eng::wait(this, 1.5);
    if (seams.show_tutorial_text) seams.show_tutorial_text(true);
    tutorial_step(16);
    co_return;
  }
  eng::start(this, end_skill_play());
  card_sounds().gain_effects_off();
}

// ---- End of the hand's play

eng::Task DayPlay::end_skill_play() {
  read_run();
  boost_display_setup();
  card_sfx_level = 1;
  card_sounds().end_skill_play();
  if (TickClock* clock = parts_.clock) {
    clock->combo_sfx_lvl = 1;
    clock->reset_play_speed();
  }
  is_ending_skills = true;
  emit(&RunSignals::skill_play_finished);
  is_ending_skills = false;
  desk.hand_frame_alpha = 1.0;
  changed();
  co_await eng::wait(this, 1.0);
  co_await eng::wait(this, 0.5);
  end_full_turn();
}

// ---- End of the turn

void DayPlay::end_full_turn() {
  read_run();
  const int day = parts_.calendar ? parts_.calendar->today_rework_day() : 1;
  if (day % 5 != 0) {
    desk.discard.enabled = false;
    desk.sell.enabled = false;
    grey(desk.skip, false);
    grey(desk.trade, false);
    grey(desk.short_button, false);
  }
  reset_all_flags();
  if (parts_.market) parts_.market->end_day();
  changed();
  day_finished.emit();
  if (tutorial_at(18)) {
    if (seams.show_tutorial_text) seams.show_tutorial_text(true);
    tutorial_step(19);
  }
  if (seams.reroll_hand) seams.reroll_hand();
}

// ---- The per-day reset

void DayPlay::reset_all_flags() {
  if (parts_.clock) parts_.clock->reset_play_speed();
  set_max_card_count(base_max_card_count);
  if (parts_.market) parts_.market->changeamount = 0;
  set_card_modif_mult(card_modif_mult() - card_modif_temp);
  card_modif_temp = 0;
  marked_slot_2058 = NO_MARKED_SLOT;
  marked_slot_served_.clear();
  desk.pile_buttons_enabled = true;
  if (seams.reset_hand_modes) seams.reset_hand_modes();
  hide_combos_visualy();
  for (MySkillButton* card : queue()) {
    if (card->is_locked && card->remove_queued) continue;
    card->conditional_arrow->hide();
    card->combo_effect->hide();
    card->big_bounce_effect->hide();
    card->already_drawn = false;
    card->reset_upgrade_marks();
    card->remaining_repeat_count = 0;
    card->has_repeated = false;
    card->skill_triggered = false;
  }
  if (seams.reset_passive_buttons) seams.reset_passive_buttons();
  enable_cards();
  changed();
}

// ---- Short selling on the desk

void DayPlay::set_short_sell_is(int value) {
  const bool was = short_sell_is_ > 0;
  short_sell_is_ = value;
  if (was == (value > 0)) return;
  if (shop_loaded())
    short_transition_queued = true;
  else
    play_short_transition();
}

void DayPlay::play_short_transition() {
  animation("trade_short_anim");
  short_sell_transition();  // what the animation switches the desk to
}

void DayPlay::short_sell_transition() {
  if (short_sell_is_ > 0) {
    labels_.TotalValueTitle = eng::tr("ASSETS / SHORT POSITION");
    labels_.shorts_tooltip_visible = true;
    desk.short_button.visible = true;
    desk.skip.visible = false;
  } else {
    labels_.DealButtonText = "[center]" + eng::tr("TRADE");
    labels_.TotalValueTitle = eng::tr("ASSETS");
    labels_.shorts_tooltip_visible = false;
    desk.short_button.visible = false;
    desk.skip.visible = true;
  }
  changed();
}

void DayPlay::_on_shorts_tooltip_mouse_entered() {
  shorts_tooltip_text = eng::tr(
      "[b]HOW SHORT SELLING WORKS:[/b]\n\nSHORT SELLING FLIPS AROUND TRADING ORDER.\n\nYOU SELL "
      "THE SHARES FIRST, AND "
      "BUY THEM BACK AFTER THE CARDS TRIGGER.\nIF THE PRICE FALLS IN BETWEEN, THAT BECOMES YOUR "
      "PROFIT.");
  changed();
}

void DayPlay::is_playing_thehand() {
  read_run();  // the desk has SHORT in place of SKIP by now
  labels_.TotalValueTitle = eng::tr("ASSETS / SHORT POSITION");
  labels_.shorts_tooltip_visible = true;
  changed();
}

}  // namespace qm
