/*
 * Plays a run without a player: _enter_tree prepares a fixed setup and opens the run screen, and
 * _process then looks at the screen at intervals and takes one step that fits what is on show. A
 * day-end report goes before a shop, a shop before a dealt hand, and a hand before the START DAY
 * button. The progress flags live in this node and not in the run screen, so they outlast the
 * reload that the second registered variant makes.
 */
#include "game/core/queue_preview.h"

#include <memory>
#include <string>

#include "engine/io/random.h"
#include "engine/ui/button.h"
#include "game/core/game_start.h"
#include "game/core/main_screen.h"
#include "game/core/scene_library.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_report.h"
#include "game/dayend/dayend_shop.h"
#include "game/market/stock.h"
#include "game/market/stock_chart.h"
#include "game/title/save_num.h"
#include "game/turn/day_play.h"
#include "game/turn/tick_clock.h"

namespace qm {
namespace {

bool usable(const eng::Button* b) { return b && b->is_visible() && !b->is_disabled(); }

// Between two actions, as a player reacts: a button pressed again before the screen has
// answered the first press would count twice.
constexpr double LOOK_SECONDS = 0.25;

}  // namespace

QueuePlayPreview::QueuePlayPreview(eng::UiTheme theme, int chart_candles, bool reload_at_hand)
    : the_top(std::move(theme)), chart_candles_(chart_candles), reload_at_hand_(reload_at_hand) {
  set_name("QueuePlayPreview");
}

// Null while the screen on show is not a run screen, so callers test it before use.
MainScreen* QueuePlayPreview::run() const { return dynamic_cast<MainScreen*>(get_screen()); }

bool QueuePlayPreview::queue_playing() const {
  const MainScreen* r = run();
  return r && r->has_booted() && r->tick_clock && r->tick_clock->queued_tick > 0;
}

bool QueuePlayPreview::reloaded_at_hand() const {
  const MainScreen* r = run();
  return reloaded_ && r && r->has_booted() && r->day_play && r->day_play->queue_count() > 0;
}

void QueuePlayPreview::_enter_tree() {
  // The fixed seed and setup values must be in place before the run screen is created below, so
  // that runs start alike.
  eng::rng().seed(20261231);
  SaveNum& setup = SaveNum::instance();
  setup.tutorial_enabled = false;
  setup.current_char = 1;
  setup.difficulty = 0;
  the_top::_enter_tree();
  _change_scene(std::string(scenes::MAIN));
}

void QueuePlayPreview::fill_chart(MainScreen& r) {
  // Set before the checks, so the filling is tried once even when there is no chart.
  chart_filled_ = true;
  stock* s = r.selected_stock();
  StockChart* chart = s ? r.chart_of(s) : nullptr;
  if (!chart) return;
  // With 300 candles wanted and 40 bars present, 260 are added to both the stock and its chart; a
  // chart already long enough is left alone.
  const int missing = chart_candles_ - static_cast<int>(chart->all_bars.size());
  if (missing <= 0) return;
  s->add_stock_data(missing);
  chart->add_bar(missing);
}

// A look at the screen every LOOK_SECONDS, taking the first choice on offer.
void QueuePlayPreview::_process(double dt) {
  the_top::_process(dt);
  MainScreen* r = run();
  if (!r || !r->has_booted() || r->game_over_triggered()) return;
  // Checked every frame, ahead of the wait below, so a short queue is not missed between looks.
  // Remembering the day counts it once, however many frames its queue plays.
  if (queue_playing() && r->calendar.today_rework_day() != traded_day_) {
    traded_day_ = r->calendar.today_rework_day();
    ++days_traded_;
  }
  since_look_ += dt;
  if (since_look_ < LOOK_SECONDS) return;
  // Time past the limit is dropped: at 0.1 s a frame, the looks come every third frame, 0.3 s
  // apart.
  since_look_ = 0.0;
  DayCycle& cycle = *r->day_cycle;
  if (dayend_report* report = cycle.daily_report()) {
    if (report->settled && cycle.next_button_control->is_visible() && usable(cycle.next_button))
      cycle.next_button->pressed.emit();
    // Leaves even when the button was not ready, so nothing behind an open report is pressed.
    return;
  }
  if (auto* shop = dynamic_cast<dayend_shop*>(cycle.end_day_shop())) {
    using Phase = dayend_shop::Phase;
    if (shop->phase() == Phase::AddType) {
      // The first type, its gift skipped (in the glitch variant the first pill).
      if (!shop->gift_step_open()) shop->toggle_pool_choice(1, true);
      // Asked again because the choice above may have changed the step. A normal shop confirms its
      // type here, and a gift step that is open at a later look is then discarded.
      if (!shop->gift_step_open() && !shop->is_glitch_variant()) {
        shop->_on_confirm_pool_button_pressed();
      } else {
        shop->_on_discard_gift_pool_button_pressed();
      }
    } else if (shop->phase() == Phase::RemoveType) {
      shop->toggle_delete_place(1, true);
      shop->_on_delete_confirm_pool_button_pressed();
    } else if (shop->phase() == Phase::WeeklyEvent) {
      shop->_on_confirm_event_button_pressed();
    } else if (shop->phase() == Phase::CardChoice) {
      // A side that already has its card is skipped, since another toggle at a later look could
      // undo the choice.
      if (shop->nega_add_target().empty()) shop->toggle_slot(1);
      if (shop->posi_add_target().empty()) shop->toggle_slot(4);
      if (shop->confirm_enabled()) shop->_on_confirm_button_pressed();
    } else if (usable(r->view.start_day_button)) {
      r->view.start_day_button->pressed.emit();
    }
    return;
  }
  DayPlay& day = *r->day_play;
  // A queue still playing has `queued_tick` above 0, which keeps TRADE from being pressed again in
  // the middle of a hand.
  const bool hand_on_desk = day.desk.button_controls_visible && usable(r->view.deal_button) &&
                            !day.desk.trade.greyed && !r->shop_loaded &&
                            r->tick_clock->queued_tick == 0 && day.queue_count() > 0;
  if (hand_on_desk && reload_at_hand_) {
    // The day's start saved the run: the new run screen loads it.
    if (!reloaded_) {
      // Set before the change, so later looks stop at the return below and the reloaded hand stays
      // unplayed.
      reloaded_ = true;
      _change_scene(std::string(scenes::MAIN));
    }
    return;
  }
  if (hand_on_desk) {
    if (!chart_filled_) fill_chart(*r);
    // The first press may only ask for a confirmation; the next one goes through.
    r->view.deal_button->pressed.emit();
    return;
  }
  // The first START DAY opens the opening shop; the next one, once that shop has
  // closed, opens day 1.
  if (usable(r->view.start_day_button) && (!started_ || !r->shop_loaded)) {
    // Lets the first press through whatever `shop_loaded` says; from then on a loaded shop holds
    // the button back.
    started_ = true;
    r->view.start_day_button->pressed.emit();
  }
}

void register_queue_preview(eng::ScreenRegistry& registry) {
  registry.add("queue", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    start_game_services(context);
    auto top = std::make_unique<QueuePlayPreview>(game_theme(context));
    // The node keeps its address when the unique_ptr is handed over, so the ready check may hold
    // this plain pointer for as long as the node lives.
    const QueuePlayPreview* shown = top.get();
    context.ready = [shown] { return shown->queue_playing(); };
    return top;
  });
  registry.add("hand-reloaded", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    start_game_services(context);
    auto top = std::make_unique<QueuePlayPreview>(game_theme(context), 0, true);
    const QueuePlayPreview* shown = top.get();
    context.ready = [shown] { return shown->reloaded_at_hand(); };
    return top;
  });
}

}  // namespace qm
