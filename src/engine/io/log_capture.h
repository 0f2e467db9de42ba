// Collects log lines for the lifetime of the object, for tests that assert on what was
// reported ("the damaged file was named in a warning"). Restores the previous hook when
// it goes away.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/log.h"

namespace eng {

class LogCapture {
 public:
  struct Line {
    LogLevel level = LogLevel::Info;
    std::string text;
  };

  // Capturing
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Reading what was captured
  const std::vector<Line>& lines() const { return lines_; }
  // True when a line of `level` (any level when omitted) contains `fragment`.
  bool contains(std::string_view fragment) const;
  bool contains(LogLevel level, std::string_view fragment) const;
  std::size_t count(LogLevel level) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  LogHook previous_;
};

}  // namespace eng
