/*
 * Creates a chart that fills the holder, then a timer on the same holder that steps it one bar at
 * a time. The random source must be set before the chart enters the screen, because its stock
 * makes its days on entering. The first bars are added before the growth time and the zoom are
 * set.
 */
#include "game/title/title_chart.h"

#include <memory>

#include "engine/core/timer.h"
#include "engine/io/random.h"
#include "engine/ui/control.h"
#include "game/core/game_window.h"
#include "game/market/stock_chart.h"

namespace qm {

void TitleChart::build(eng::Control& holder, eng::Rng& rng) {
  auto chart = std::make_unique<StockChart>(std::make_unique<stock>(), "bgstock");
  chart->get_stock().rng = &rng;
  const eng::Vec2 size = holder.get_size();
  chart->set_chart_screen({0.0, static_cast<double>(size.x), 0.0, static_cast<double>(size.y)});
  bgstock = static_cast<StockChart*>(holder.add_child(std::move(chart)));
  // Inside a tree the chart has entered by now; outside one it enters here.
  bgstock->enter_screen();
  bgstock->add_bar(static_cast<int>(rng.randi_range(FIRST_DAYS_MIN, FIRST_DAYS_MAX)));
  bgstock->tween_time = GROW_TIME_S;
  bgstock->change_bar_zoom(ZOOM);

  auto ticks = std::make_unique<eng::Timer>("ChartTimer");
  // Real time: one day per tick at every game speed.
  ticks->set_clock(eng::Clock::REAL);
  ticks->set_wait_time(TICK_S);
  ticks->set_autostart(true);
  ticks->timeout.connect(&holder, [this] { _on_timer_timeout(); });
  timer = static_cast<eng::Timer*>(holder.add_child(std::move(ticks)));
}

void TitleChart::_on_timer_timeout() {
  if (!bgstock) return;
  const bool minimized = seams.is_minimized ? seams.is_minimized() : game_window().is_minimized();
  if (minimized) return;
  bgstock->add_bar_keeping(MAX_CANDLES);
  stock& s = bgstock->get_stock();
  // Checked after the bar is added, so the next tick finds a day to draw: with data ending at day
  // 400, reaching 400 steps back to 300.
  if (!s.my_data.contains(s.day + 1)) s.day -= REPLAY_DAYS;
}

}  // namespace qm
