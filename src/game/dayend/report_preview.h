#pragma once
// The daily report and the end screens for development pictures: a new run whose day
// has just ended, registered for the screenshot tool as "report" (an ordinary day),
// "report-friday" (a passed week), "gameover" (a missed target) and "victory" (the
// victory day met).

#include "engine/platform/screen_registry.h"

namespace qm {

void register_report_preview(eng::ScreenRegistry& registry);

}  // namespace qm
