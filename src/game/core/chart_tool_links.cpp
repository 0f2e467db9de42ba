#include "game/core/chart_tool_links.h"

#include "game/core/main_screen.h"
#include "game/market/draw_line.h"

namespace qm {

namespace {

// Under the chart panel's left end, level with the play buttons at its right end.
constexpr eng::Vec2 PANEL_AT{40.0f, 738.0f};

}  // namespace

void link_chart_tools(MainScreen& run) {
  DrawLine* panel = run.add_child_new<DrawLine>();
  panel->set_position(PANEL_AT);
  // Hidden until the settings offer it.
  panel->hide();
  run.draw_line = panel;

  DrawLine::Seams& s = panel->seams;
  s.selected_chart = [&run]() -> StockChart* {
    return run.ensure_selected_stock() ? run.chart_of(run.selected_stock()) : nullptr;
  };
  s.mouse_in_chart = [&run](eng::Vec2 at) { return run.over_chart(at); };
  s.zoomout_limit = [&run] { return run.zoomout_limit; };
  s.update_ui = [&run] {
    if (run.market_step && run.market_step->seams.update_ui) run.market_step->seams.update_ui();
  };
  s.separators_toggled = [&run](bool shown) { run.run_stocks->set_separators_shown(shown); };
}

}  // namespace qm
