// DayPlay: the start-day press and the day-opening routine.

#include <algorithm>
#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/io/translation.h"
#include "game/effects/card_run.h"
#include "game/turn/calendar.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/position_fields.h"
#include "game/turn/run_signals.h"
#include "game/turn/tick_clock.h"

namespace qm {

void DayPlay::_on_start_day_button_pressed() {
  read_run();
  if (seams.ensure_selected_stock && !seams.ensure_selected_stock()) return;
  if (!desk.start_day.enabled) return;
  eng::start(this, start_day_task());
}

eng::Task DayPlay::start_day_task() {
  desk.home.enabled = false;
  if (seams.hand_mode_norm) seams.hand_mode_norm();
  desk.mode_buttons_enabled = true;
  if (seams.set_music_db) seams.set_music_db(0);
  const int day = parts_.calendar ? parts_.calendar->today_rework_day() : 1;

  if (day == 1 && !tutorial_enabled && start_pool) {
    // The opening shop of a run: the player picks the first card pools; no day starts.
    start_pool = false;
    desk.start_day.enabled = false;
    alt_start_current_step += 1;
    *shop_loaded_ = true;
    if (seams.load_day_end_shop) {
      seams.load_day_end_shop();
    } else {
      // Until the shop exists, its stand-in is done at once and lets the day start.
      desk.start_day.enabled = true;
    }
    // Added after the shop drew its offers, so this first shop does not offer it.
    if (type_pool) type_pool->push_back("7");
  } else {
    desk.start_day_container_visible = false;
    if (shop_loaded() || game_just_started) {
      const bool first_start = game_just_started;
      // A fresh run that a start perk moved past day 1 (SPEEDRUNNER in a custom run)
      // never sees the opening shop, the one place that switches its saving on:
      // leaving it would otherwise empty its slot.
      if (first_start && !tutorial_enabled && day != 1 && seams.allow_saving) seams.allow_saving();
      set_opening_price(day == 1 ? 100 : current_price());
      if ((day - 1) % 5 == 0) week_start_price = current_price();
      game_just_started = false;
      reset_all_flags();
      if (RunSignals* s = parts_.signals) {
        s->new_day_signal.emit();
        s->weekday_signal(day).emit();
      }
      for (MySkillButton* card : queue()) card->set_is_locked(false);
      if (parts_.hand) {
        parts_.hand->trim_surplus();
        parts_.hand->starting_hand();
      }
      // The new hand's cards have entered the queue: SELL and TRADE are ready.
      _on_queued_skills_child_entered_tree();
      // Except on the run's first start: its history candles are still to be revealed,
      // and a hand started now would play on them. The desk stays shut from the deal on,
      // through the wait below, until the reveal's end opens it.
      if (first_start) close_desk();
      if (parts_.cards) parts_.cards->start_day_last_used_skill();
      next_perk_cd -= 1;
      if (sell_enabled >= 1 && parts_.position) {
        parts_.position->set_lev_stack(parts_.position->base_lev_stack);
        parts_.position->set_share_stack(parts_.position->base_share_stack);
        parts_.position->asset_modifier = 0;
      }
      if (parts_.calendar) parts_.calendar->set_remaining_tick(parts_.calendar->start_tick);
      // The tutorial moves on with the day it asked for.
      if (tutorial_at(6) || tutorial_at(23)) {
        if (seams.clear_tutorial_highlights) seams.clear_tutorial_highlights();
        tutorial_step(tuto_current_step + 1);
      } else if (tutorial_at(32.1)) {
        if (seams.show_tutorial_text) seams.show_tutorial_text(true);
        if (seams.clear_tutorial_highlights) seams.clear_tutorial_highlights();
        tutorial_step(33);
      }
      changed();
      co_await eng::wait(this, 0.2);
      if (short_transition_queued) {
        short_transition_queued = false;
        play_short_transition();
      }
      if (first_start) {
        grey(desk.trade, false);
        grey(desk.short_button, false);
        grey(desk.skip, false);
        desk.discard.enabled = false;
        if (seams.reveal_start_history) {
          // The reveal enables the cards and the buttons again when it has finished.
          seams.reveal_start_history();
        } else {
          grey(desk.trade, true);
          grey(desk.short_button, true);
          grey(desk.skip, true);
          desk.discard.enabled = true;
        }
        disable_cards();
      } else {
        grey(desk.trade, true);
        grey(desk.short_button, true);
        grey(desk.skip, true);
        desk.discard.enabled = true;
        desk.mode_buttons_enabled = true;
        if (seams.new_day_line) seams.new_day_line();
      }
    }
    const int ticks = parts_.calendar ? static_cast<int>(parts_.calendar->remaining_tick()) : 0;
    labels_.TickText = "[right]" + std::to_string(ticks) + eng::tr(" TICKS⧖  LEFT");
    if (parts_.clock) parts_.clock->set_play_pressed(true);
    if (!seams.ensure_selected_stock || seams.ensure_selected_stock()) {
      enable_cards();
      event_pickers_setup();
      on_day_start();
      if (seams.save) seams.save();
      desk.button_controls_visible = true;
      format_new_log(eng::tr("MARKET OPEN. AWAITING ACTION."));
    }
  }
  if (parts_.position && parts_.position->share_stack() == 0)
    parts_.position->day_start_grand_total = balance();
  desk.home.enabled = true;
  changed();
}

void DayPlay::on_day_start() {
  // Today's change counts from the total value: the cash and a position carried over.
  phase_start_value = balance() + (parts_.position ? parts_.position->total_assets() : 0.0);
  remaining_sells = base_remaining_sells;
  remaining_discards = base_remaining_discards;
  labels_.CashTitle = eng::tr("AVAILABLE");
  if (seams.free_shop) seams.free_shop();
  animation(enable_flash ? "shop_trigger_off" : "shop_trigger_off_noflash");
  if (TickClock* clock = parts_.clock) {
    // The music opens up again over 0.6 s.
    if (get_tree()) {
      const std::weak_ptr<const void> clock_life = clock->life_token();
      create_tween()->tween_method<double>(
          this,
          [clock, clock_life](double hz) {
            if (!clock_life.expired()) clock->lowpass_bgm(hz);
          },
          LOWPASS_CLOSED_HZ, LOWPASS_OPEN_HZ, 0.6);
    } else {
      clock->lowpass_bgm(LOWPASS_OPEN_HZ);
    }
    clock->set_stop_pressed(true);
    clock->set_unplayable(false);
  }
  if (shop_loaded()) {
    *shop_loaded_ = false;
    emit(&RunSignals::new_day_started_complete);
  }
  const int day = parts_.calendar ? parts_.calendar->today_rework_day() : 1;
  if (day == 1 && seams.save) seams.save();
  changed();
}

}  // namespace qm
