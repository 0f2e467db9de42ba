/*
 * Fills three callbacks of the run's trait_run with lambdas that forward to the run's signals,
 * calendar and price change. Each lambda holds the run by reference, so none may be called once
 * the run is gone.
 */
#include "game/core/stock_trait_links.h"

#include "engine/io/log.h"
#include "game/core/main_screen.h"
#include "game/market/stock.h"
#include "game/market/stock_chart.h"
#include "game/market/stock_traits.h"

namespace qm {

void link_stock_traits(MainScreen& run) {
  TraitRun& t = run.trait_run;
  t.connect_new_day = [&run](const stock& s, std::function<void()> effect) {
    // The chart owns the stock: the connection ends with it.
    StockChart* chart = run.chart_of(&s);
    // Without a chart there is no owner to end the connection, so the effect is not connected.
    if (!chart) {
      eng::log_warn("Stock traits: " + s.full_name + " is not on the run screen; its trait waits.");
      return;
    }
    run.signals.connect_named("new_day_signal", chart, "mytrait_func", std::move(effect));
  };
  t.add_trait_hours = [&run](int hours) { run.calendar.add_trait_hours(hours); };
  t.modify_stock_price = [&run](stock& s, double multiplier, int length) {
    return run.modify_stock_price(s, multiplier, length);
  };
}

}  // namespace qm
