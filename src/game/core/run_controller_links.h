// Fills the run screen's controller seams with its controls.
#pragma once

namespace qm {

class MainScreen;

void link_run_controller(MainScreen& run);

}  // namespace qm
