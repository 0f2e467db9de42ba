// A trace of the window's frames for measuring speed from inside the process. The file
// starts with the time from the process start to the first present and the start-up
// phases, then holds one line per presented frame, then a summary:
//   startup first_present_ms=412.3 services_ms=... fonts_ms=... first_scene_ms=...
//   frame <t_ms> <frame_ms> <input_ms> <advance_ms> <draw_ms> <present_ms> <draw_calls>
//   summary frames=600 mean_ms=8.34 p50_ms=8.33 p99_ms=9.10 max_ms=12.0 draw_calls=1234.5
// `t_ms` is the moment of the present in milliseconds since the process start; `frame_ms`
// is the time since the previous present (for the first frame: since the process start,
// which is why the summary's times leave the first frame out; `frames` counts it).
// Lines starting with '#' are comments. Lines are buffered and the file flushed when the
// trace closes, so tracing does not put disk writes into frames.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/startup_phases.h"

namespace eng {

// Where one frame's time went, in seconds.
struct FrameTimes {
  double input = 0.0;    // events polled and delivered
  double advance = 0.0;  // audio clock and scene tree
  double draw = 0.0;     // cursor, clear and the tree drawn
  double present = 0.0;  // handing the picture over (waits for vsync when it is on)
};

struct FrameTraceSummary {
  long frames = 0;
  double mean_ms = 0.0;
  double p50_ms = 0.0;
  double p99_ms = 0.0;
  double max_ms = 0.0;
  double draw_calls_per_frame = 0.0;
};

class FrameTrace {
 public:
  FrameTrace() = default;
  ~FrameTrace();
  FrameTrace(const FrameTrace&) = delete;
  FrameTrace& operator=(const FrameTrace&) = delete;

  // Opens (truncates) `path`; false with a console message when it cannot, and the
  // trace then records nothing.
  bool open(const std::string& path);
  bool is_open() const { return file_ != nullptr; }

  // A comment line ("# text") where the trace stands, such as the size the window opened
  // at; readers of the trace skip it.
  void note(const std::string& text);

  // A presented frame, now. The first one also writes the start-up line.
  void frame(const FrameTimes& times, int draw_calls);
  // The same at `present_s` seconds since the process start.
  void frame_at(double present_s, const FrameTimes& times, int draw_calls);

  FrameTraceSummary summary() const;
  // Writes the summary to the file and the console and closes the file; once only.
  void close();

  static std::string summary_text(const FrameTraceSummary& s);

 private:
  void write_startup(double first_present_s, const std::vector<StartupPhase>& phases);

  std::FILE* file_ = nullptr;
  long frames_ = 0;
  std::vector<float> frame_ms_;  // after the first
  double draw_calls_ = 0.0;
  double last_present_s_ = 0.0;
};

}  // namespace eng
