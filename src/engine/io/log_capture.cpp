/*
 * Swaps in a recording hook on construction and puts the earlier one back on destruction, so
 * nested captures must end in the reverse order of their start.
 */
#include "engine/io/log_capture.h"

#include <algorithm>

namespace eng {

LogCapture::LogCapture() {
  // The hook keeps `this`, so the object must outlive its installation; each line is copied
  // because the view may not outlast the call.
  previous_ = set_log_hook([this](LogLevel level, std::string_view line) {
    lines_.push_back({level, std::string(line)});
  });
}

LogCapture::~LogCapture() {
  set_log_hook(std::move(previous_));
}

bool LogCapture::contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.text.find(fragment) != std::string::npos;
  });
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.level == level && line.text.find(fragment) != std::string::npos;
  });
}

std::size_t LogCapture::count(LogLevel level) const {
  return static_cast<std::size_t>(std::count_if(
      lines_.begin(), lines_.end(), [&](const Line& line) { return line.level == level; }));
}

}  // namespace eng
