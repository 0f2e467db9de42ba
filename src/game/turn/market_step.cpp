/*
 * Steps the market by one candle and tells the rest of the run about it. A step reveals bars
 * through the seams, measures the selected stock from its own candles, emits the price-move
 * signals, then refreshes the readouts and emits `bar_genned` last, so its listeners find
 * `changeamount` and the readouts already updated. The other entry points set the clock's pending
 * bars or clear them at the end of a day.
 */
#include "game/turn/market_step.h"

#include <cmath>

#include "engine/io/log.h"
#include "game/market/stock.h"
#include "game/turn/calendar.h"
#include "game/turn/run_signals.h"
#include "game/turn/tick_clock.h"

namespace qm {

namespace {

// Calling an empty std::function throws, so an unfilled seam is skipped here.
void call(const std::function<void()>& fn) {
  if (fn) fn();
}

}  // namespace

MarketStep::MarketStep(TickClock& clock, Calendar& calendar, RunSignals& signals)
    : clock_(clock), calendar_(calendar), signals_(signals) {}

double MarketStep::percent_move(double before, double after) {
  // Written as a negation so that NaN is turned away too.
  if (!(before > 0) || !std::isfinite(before) || !std::isfinite(after)) return 0;
  double move = (after - before) / before * 100;
  // Halves go up, not away from zero: 32 to 33 is 3.125 and gives 3.13, 32 to 31 gives -3.12.
  double rounded = std::floor(move * 100 + 0.5) / 100;
  return std::isfinite(rounded) ? rounded : 0;
}

void MarketStep::new_day(bool play_sound) {
  std::vector<stock*> stocks = seams.all_stocks ? seams.all_stocks() : std::vector<stock*>{};
  for (stock* s : stocks) {
    if (!s) continue;
    // A time skip moves only what is already written well ahead.
    if (!play_sound && !s->my_data.contains(s->day + TIME_SKIP_LOOKAHEAD)) continue;
    if (seams.add_bar) seams.add_bar(*s, 1);
  }

  stock* selected = seams.selected_stock ? seams.selected_stock() : nullptr;
  if (play_sound && selected) {
    // Must follow the reveal loop, which moves `day` on to the new candle. A time skip leaves
    // `changeamount` as it was.
    measure_move(*selected);
    emit_move_signals();
  }

  bool over = seams.game_over_triggered && seams.game_over_triggered();
  bool busy = seams.animation_playing && seams.animation_playing();
  if (!over && !busy && screenshake && seams.play_newday_animation)
    seams.play_newday_animation(flash ? "NewBar" : "NewBar_noflash");

  clock_.count_speed_step();

  call(seams.update_wishlist);
  // Must match the condition that guards `update_ui` below, or `update_total_value` could leave
  // work to a refresh that never comes.
  ui_refresh_follows_ = selected != nullptr;
  call(seams.update_total_value);
  ui_refresh_follows_ = false;
  call(seams.update_wishlist_tooltip);
  call(seams.extra_new_day_checker);
  if (selected) {
    call(seams.update_ui);
    call(seams.update_wishlist);
  }
  signals_.bar_genned.emit();
}

// The newest revealed day is the selected day right after a reveal.
void MarketStep::measure_move(const stock& selected) {
  auto now = selected.my_data.find(selected.day);
  auto before = selected.my_data.find(selected.day - 1);
  if (now == selected.my_data.end() || before == selected.my_data.end()) {
    eng::log_warn("market step: no candle for day " + std::to_string(selected.day) +
                  " or the day before; the move counts as 0");
    // Clears the previous step's move, so no price signal repeats.
    changeamount = 0;
    return;
  }
  changeamount = percent_move(before->second.close, now->second.close);
}

void MarketStep::emit_move_signals() {
  double c = changeamount;
  int slots = seams.queue_slot_count ? seams.queue_slot_count() : 0;
  // The bounds are inclusive and test the rounded move, so 9.996 counts as 10. A rise of 25 emits
  // the 20, 5 and 10 percent signals in that order.
  if ((c >= 20 || c <= -20) && slots >= 1) signals_.change_over_20p.emit();
  if (c <= -10) {
    signals_.drop_over_10p.emit();
    signals_.change_over_10p.emit();
  }
  if (c >= 5) signals_.rise_over_5p.emit();
  if (c >= 10) {
    signals_.rise_over_10p.emit();
    signals_.change_over_10p.emit();
  }
}

void MarketStep::new_day_for(int for_how_long) {
  clock_.queued_tick = for_how_long;
  clock_.arm();
}

void MarketStep::end_day() {
  call(seams.release_pills);
  clock_.queued_tick = 0;
  calendar_.set_remaining_tick(0);
  clock_.is_play_queued = false;
  clock_.set_unplayable(true);
  call(seams.show_end_day_button);
  call(seams.hide_play_stop);
  clock_.set_play_pressed(false);
  call(seams.disable_all_skill);
}

}  // namespace qm
