/*
 * Sends each log line either to the installed hook or to the console, not both. One mutex guards
 * the hook slot and the printing, so lines from several threads do not mix and a hook is not
 * swapped out while it runs.
 */
#include "engine/io/log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {

std::mutex& log_mutex() {
  static std::mutex mutex;
  return mutex;
}

LogHook& hook_slot() {
  static LogHook hook;
  return hook;
}

}  // namespace

const char* log_level_name(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "INFO";
    case LogLevel::Warn:
      return "WARN";
    case LogLevel::Error:
      return "ERROR";
  }
  return "INFO";
}

void log_line(LogLevel level, std::string_view line) {
  std::lock_guard lock(log_mutex());
  // Called with the mutex held, and that mutex is not recursive: a hook must not log or call
  // set_log_hook itself.
  if (hook_slot()) {
    hook_slot()(level, line);
    return;
  }
  std::FILE* out = level == LogLevel::Info ? stdout : stderr;
  if (level == LogLevel::Info) {
    // A string_view need not end in a zero byte, so its length is passed along.
    std::fprintf(out, "%.*s\n", static_cast<int>(line.size()), line.data());
  } else {
    std::fprintf(out, "%s: %.*s\n", log_level_name(level), static_cast<int>(line.size()),
                 line.data());
  }
  std::fflush(out);
}

void log_info(std::string_view line) {
  log_line(LogLevel::Info, line);
}
void log_warn(std::string_view line) {
  log_line(LogLevel::Warn, line);
}
void log_error(std::string_view line) {
  log_line(LogLevel::Error, line);
}

LogHook set_log_hook(LogHook hook) {
  std::lock_guard lock(log_mutex());
  LogHook previous = std::move(hook_slot());
  hook_slot() = std::move(hook);
  return previous;
}

}  // namespace eng
