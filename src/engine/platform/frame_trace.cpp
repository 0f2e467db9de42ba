/*
 * Gathers frame times while the game runs and boils them down at the end. Opening clears the
 * counters, each frame appends a line and keeps its duration in memory, and closing works out the
 * mean, percentiles and maximum from the kept durations. With no file open, notes and frames do
 * nothing, so callers need not check first.
 */
#include "engine/platform/frame_trace.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/io/log.h"

namespace eng {
namespace {

constexpr std::size_t FILE_BUFFER = 1 << 20;

// "synthesised audio" -> "synthesised_audio", so every field is one word.
std::string field_name(const std::string& name) {
  // The equals sign goes too, because the startup line uses one to part each name from its value.
  std::string out = name;
  for (char& c : out)
    if (c == ' ' || c == '=') c = '_';
  return out;
}

// Nearest rank: the smallest value with at least `fraction` of the values at or below.
double percentile(std::vector<float> values, double fraction) {
  if (values.empty()) return 0.0;
  // Five values at 0.50 give 2.5, rounded up to rank 3, which is index 2 once counted from zero.
  auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
  rank = std::clamp<std::size_t>(rank, 1, values.size()) - 1;
  // Only this one position has to be right, so a full sort is not needed. The call reorders the
  // vector, which is why the values come in as a copy.
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank), values.end());
  return values[rank];
}

}  // namespace

FrameTrace::~FrameTrace() { close(); }

bool FrameTrace::open(const std::string& path) {
  // A trace still running gets its summary here, before its counters are cleared below.
  close();
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    log_warn("frame trace: cannot write " + path + ": " + std::strerror(errno) +
             "; the game runs without a trace");
    return false;
  }
  // The buffer has to be set before the first write to the stream.
  std::setvbuf(file_, nullptr, _IOFBF, FILE_BUFFER);
  frames_ = 0;
  frame_ms_.clear();
  // Room for 65536 frames, about 18 minutes at 60 frames a second, before the vector has to grow.
  frame_ms_.reserve(1 << 16);
  draw_calls_ = 0.0;
  std::fprintf(file_,
               "# quillmore frame trace\n"
               "# frame t_ms frame_ms input_ms advance_ms draw_ms present_ms draw_calls\n");
  log_info("frame trace: writing " + path);
  return true;
}

// Does not check the file itself; the caller must know that it is open.
void FrameTrace::write_startup(double first_present_s,
                               const std::vector<StartupPhase>& phases) {
  std::fprintf(file_, "startup first_present_ms=%.3f", first_present_s * 1000.0);
  for (const StartupPhase& p : phases)
    std::fprintf(file_, " %s_ms=%.3f", field_name(p.name).c_str(), p.seconds * 1000.0);
  std::fprintf(file_, "\n");
}

void FrameTrace::note(const std::string& text) {
  if (!file_) return;
  std::string line = text;
  std::replace(line.begin(), line.end(), '\n', ' ');  // one line, whatever it says
  std::fprintf(file_, "# %s\n", line.c_str());
}

void FrameTrace::frame(const FrameTimes& times, int draw_calls) {
  if (file_) frame_at(seconds_since_process_start(), times, draw_calls);
}

void FrameTrace::frame_at(double now, const FrameTimes& times, int draw_calls) {
  if (!file_) return;
  if (frames_ == 0) {
    end_startup_phases();
    write_startup(now, startup_phases());
    // From zero, the first frame's duration is its whole distance from the process start: a
    // present at 0.4 s gives 400 ms.
    last_present_s_ = 0.0;
  }
  const double frame_ms = (now - last_present_s_) * 1000.0;
  last_present_s_ = now;
  // Durations and draw calls leave out the same frame, so the summary can divide both by one
  // count.
  if (frames_ > 0) {
    frame_ms_.push_back(static_cast<float>(frame_ms));
    draw_calls_ += draw_calls;
  }
  ++frames_;
  std::fprintf(file_, "frame %.3f %.3f %.3f %.3f %.3f %.3f %d\n", now * 1000.0, frame_ms,
               times.input * 1000.0, times.advance * 1000.0, times.draw * 1000.0,
               times.present * 1000.0, draw_calls);
}

FrameTraceSummary FrameTrace::summary() const {
  FrameTraceSummary s;
  s.frames = frames_;
  // After no frame or just one there is nothing to average, and the zeros stand.
  if (frame_ms_.empty()) return s;
  double total = 0.0;
  for (float ms : frame_ms_) total += ms;
  const auto timed = static_cast<double>(frame_ms_.size());
  s.mean_ms = total / timed;
  s.p50_ms = percentile(frame_ms_, 0.50);
  s.p99_ms = percentile(frame_ms_, 0.99);
  s.max_ms = *std::max_element(frame_ms_.begin(), frame_ms_.end());
  s.draw_calls_per_frame = draw_calls_ / timed;
  return s;
}

std::string FrameTrace::summary_text(const FrameTraceSummary& s) {
  char line[256];
  std::snprintf(line, sizeof line,
                "summary frames=%ld mean_ms=%.3f p50_ms=%.3f p99_ms=%.3f max_ms=%.3f "
                "draw_calls=%.1f",
                s.frames, s.mean_ms, s.p50_ms, s.p99_ms, s.max_ms, s.draw_calls_per_frame);
  return line;
}

void FrameTrace::close() {
  if (!file_) return;
  const std::string line = summary_text(summary());
  std::fprintf(file_, "%s\n", line.c_str());
  // Read before fclose, after which the stream may not be touched; fclose can still fail on its
  // own while flushing.
  const bool failed = std::ferror(file_) != 0;
  if (std::fclose(file_) != 0 || failed) log_warn("frame trace: the trace file is incomplete");
  file_ = nullptr;
  log_info("frame trace: " + line);
}

}  // namespace eng
