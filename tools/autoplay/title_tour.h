// The autoplay's visit to the title screen once a run is over, over the run's own data
// folder: the finished slot deleted (which archives it), the history window with each
// row hovered until its preview shows and then focused, the language menu with the
// candle colours reset, the credits, the update notice, the store link (its browser
// fallback caught, nothing opens), unlock-all with every notice confirmed, the empty
// slot's deck preview and custom deck editor with its gallery, and the collection's
// pages with unlock-all collections. A panel
// that does not open or close as it should is the tour's fault.
#pragma once

#include <string>

namespace autoplay {

class Table;

struct TitleCounts {
  int rows = 0;      // history rows listed
  int previews = 0;  // previews shown, by the pointer's rest or the focus
  int panels = 0;    // panels opened and closed again
  int unlocks = 0;   // unlock notices confirmed

  TitleCounts& operator+=(const TitleCounts& o);
};

// The run screen on the table is left for the title; answers what was reached, and a
// fault ("" when none) in `fault`.
TitleCounts tour_title(Table& table, double step_s, std::string& fault);

}  // namespace autoplay
