// The game's console while a benchmark runs, errors only: the run's own lines would bury
// the figures. Puts the previous log hook back when it ends.
#pragma once

#include <cstdio>
#include <string_view>

#include "engine/io/log.h"

namespace bench {

struct QuietConsole {
  QuietConsole()
      : previous(eng::set_log_hook([](eng::LogLevel level, std::string_view line) {
          if (level == eng::LogLevel::Error)
            std::fprintf(stderr, "ERROR %.*s\n", static_cast<int>(line.size()), line.data());
        })) {}
  ~QuietConsole() { eng::set_log_hook(previous); }
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;
  eng::LogHook previous;
};

}  // namespace bench
