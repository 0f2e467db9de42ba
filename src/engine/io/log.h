// Console logging: one plain line per message, info to stdout, warnings and errors to
// stderr. Tests (and tools) install a hook to capture the lines instead of printing them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warn, Error };

// Receives every line while installed; the console then stays quiet.
using LogHook = std::function<void(LogLevel level, std::string_view line)>;

// Writing lines
void log_info(std::string_view line);
void log_warn(std::string_view line);
void log_error(std::string_view line);
void log_line(LogLevel level, std::string_view line);

// Capturing: installs `hook` (an empty hook restores the console) and gives back the
// one it replaced, so captures can nest.
LogHook set_log_hook(LogHook hook);

// "INFO", "WARN" or "ERROR".
const char* log_level_name(LogLevel level);

}  // namespace eng
