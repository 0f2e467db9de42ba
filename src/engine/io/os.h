// Services of the operating system: clipboard, opening links in the browser, the clock
// and the calendar, environment variables. All fail softly: without a video subsystem
// the clipboard reads empty and refuses writes; a link that is not http(s) is refused.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct DateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;   // 0..60 (leap second)
  int weekday = 4;  // 0 = Sunday .. 6 = Saturday
  bool operator==(const DateTime&) const = default;
};

// Clipboard (needs SDL video initialised)
std::string clipboard_get();
bool clipboard_set(std::string_view text);

// Links
// True for "http://..." and "https://..." links without spaces or control characters.
bool is_openable_link(std::string_view url);
// Opens an allowed link in the web browser; refuses anything else with a message.
bool open_link(std::string_view url);
// Replaces the browser (tests); an empty function restores it.
using LinkOpener = std::function<bool(const std::string& url)>;
void set_link_opener(LinkOpener opener);

// Clock and calendar
std::int64_t unix_time();
DateTime local_datetime();
DateTime local_datetime(std::int64_t unix_seconds);
// Freezes unix_time() and local_datetime() at `unix_seconds` (tests); nullopt unfreezes.
void set_time_override(std::optional<std::int64_t> unix_seconds);

// Environment
std::optional<std::string> get_env(std::string_view name);
bool set_env(std::string_view name, std::string_view value);

}  // namespace eng
