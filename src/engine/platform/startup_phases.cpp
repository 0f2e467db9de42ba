#include "engine/platform/startup_phases.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>

namespace eng {
namespace {

// CLOCK_BOOTTIME: the clock the kernel stamps a process's start with.
double boot_clock() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Field 22 of /proc/self/stat, in clock ticks since boot. The command name (field 2)
// may hold spaces and parentheses, so the count starts after its last ')'.
std::optional<double> process_start_on_boot_clock() {
  std::ifstream in("/proc/self/stat");
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22; ++i)
    if (!(fields >> field)) return std::nullopt;
  const long ticks_per_second = sysconf(_SC_CLK_TCK);
  if (ticks_per_second <= 0) return std::nullopt;
  try {
    return static_cast<double>(std::stoull(field)) / static_cast<double>(ticks_per_second);
  } catch (...) {
    return std::nullopt;
  }
}

double process_start() {
  static const double start = [] {
    const double now = boot_clock();
    std::optional<double> from_system = process_start_on_boot_clock();
    // A start in the future or days ago means the kernel counts on another clock.
    if (from_system && *from_system <= now && now - *from_system < 3600.0) return *from_system;
    return now;
  }();
  return start;
}

// Read once at load, so the fallback counts from as early as the engine can see.
const double LOADED_AT = process_start();

struct Recorder {
  std::vector<StartupPhase> phases;
  int running = -1;  // index into phases
  double since = 0.0;
};

Recorder& recorder() {
  static Recorder r;
  return r;
}

void close_running(Recorder& r, double now) {
  if (r.running >= 0) r.phases[static_cast<std::size_t>(r.running)].seconds += now - r.since;
  r.running = -1;
}

}  // namespace

double seconds_since_process_start() {
  (void)LOADED_AT;
  return boot_clock() - process_start();
}

void begin_startup_phase(std::string_view name) {
  Recorder& r = recorder();
  const double now = boot_clock();
  // Before the first phase: exec, loading the libraries and static initialisers.
  if (r.phases.empty()) r.phases.push_back({"loading", now - process_start()});
  close_running(r, now);
  std::size_t i = 0;
  while (i < r.phases.size() && r.phases[i].name != name) ++i;
  if (i == r.phases.size()) r.phases.push_back({std::string(name), 0.0});
  r.running = static_cast<int>(i);
  r.since = now;
}

void end_startup_phases() { close_running(recorder(), boot_clock()); }

std::vector<StartupPhase> startup_phases() {
  const Recorder& r = recorder();
  std::vector<StartupPhase> out = r.phases;
  if (r.running >= 0) out[static_cast<std::size_t>(r.running)].seconds += boot_clock() - r.since;
  return out;
}

void reset_startup_phases() { recorder() = Recorder{}; }

}  // namespace eng
