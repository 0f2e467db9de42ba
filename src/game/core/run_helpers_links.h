// Connects the run screen's small helpers: the combo guide under the hand, the quick
// restart behind GIVE UP, the news channel, the life layer's experience track, the tips
// window and the end screens' peek at the chart.
#pragma once

namespace qm {

class MainScreen;

void link_run_helpers(MainScreen& run);

}  // namespace qm
