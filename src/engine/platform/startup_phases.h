// Where the start-up time goes, from the process start to the first frame on screen.
// Start-up code names the phase it enters (`begin_startup_phase("fonts")`): the time up
// to the next call, or to `end_startup_phases`, is that phase's; a name entered again
// adds to its own total. The first call also records "loading": the time from the
// process start to that call (exec, the libraries, static initialisers). The frame trace writes them next to the time to the first
// present. Main thread only; nothing else reads them, so recording costs nearly nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct StartupPhase {
  std::string name;
  double seconds = 0.0;
};

// Seconds since the process started, as the system counts it (so a wrapper that execs
// the game counts from the exec). The system's start mark has a resolution of one
// clock tick (10 ms on most systems); where it cannot be read, this counts from the
// moment the engine was loaded instead.
double seconds_since_process_start();

// Recording
void begin_startup_phase(std::string_view name);
void end_startup_phases();
// The phases in the order first entered, the running one up to now.
std::vector<StartupPhase> startup_phases();
void reset_startup_phases();  // tests

}  // namespace eng
