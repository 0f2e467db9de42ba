// The summary of a batch of runs: outcomes by the report's verdict names, weeks won,
// days reached (min, median, max), victories, endless days and the CPU time per run
// and per day (wall time misleads on a loaded machine). Runs played in other processes
// travel as one line of JSON each and are summed here the same way.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "autoplay_run.h"

namespace autoplay {

// One run as a batch reports it.
struct RunRecord {
  std::uint64_t seed = 0;
  RunResult result;
};

std::string to_line(const RunRecord& record);
// False for a line that is not a record.
bool from_line(const std::string& line, RunRecord& record);

class BatchSummary {
 public:
  void add(const RunResult& r);
  // The batch failed: a broken invariant, a dead end or a stall.
  bool failed() const { return failed_ > 0; }
  void print(std::FILE* out, const std::string& title) const;

 private:
  std::map<std::string, int> outcomes_;
  std::map<int, int> weeks_won_;  // weeks won -> runs
  std::vector<int> days_;
  int victories_ = 0;
  long endless_days_ = 0;
  double cpu_s_ = 0;
  double tour_cpu_s_ = 0;  // of cpu_s_, the title tours'
  int failed_ = 0;
};

}  // namespace autoplay
