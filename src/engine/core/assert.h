// Programmer-error checks. A failed ENG_ASSERT prints what went wrong and what to do
// about it, then aborts: these guard misuse of the engine by code, never bad data
// (bad data is reported through the log and recovered from by the layer that reads it).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace eng {

[[noreturn]] inline void assert_fail(const char* condition, std::string_view message,
                                     const char* file, int line) {
  std::fprintf(stderr, "Engine assertion failed: %s\n  %.*s\n  at %s:%d\n", condition,
               static_cast<int>(message.size()), message.data(), file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace eng

// Always on: the checks are cheap and a silent misuse costs far more than the test.
#define ENG_ASSERT(condition, message)                                               \
  do {                                                                               \
    if (!(condition)) ::eng::assert_fail(#condition, (message), __FILE__, __LINE__); \
  } while (false)
