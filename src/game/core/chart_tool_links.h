// The chart's tool panel (`draw_line`) made under the chart and wired to the run screen:
// the selected stock's chart, the chart box the pointer draws in, the zoom-out limit,
// the readouts after a zoom, and the separator toggle that every chart's new
// separators follow.
#pragma once

namespace qm {

class MainScreen;

void link_chart_tools(MainScreen& run);

}  // namespace qm
