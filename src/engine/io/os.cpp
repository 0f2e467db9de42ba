/*
 * Wraps the clipboard, link opening, the clock and environment variables. Links and variable names
 * are checked before SDL or the C library sees them. Two static slots, a link opener and a frozen
 * time, stand in for the real services while set; they take no lock, so set them while no other
 * thread uses them.
 */
#include "engine/io/os.h"

#include <SDL.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/io/log.h"

namespace eng {
namespace {

LinkOpener& opener_slot() {
  static LinkOpener opener;
  return opener;
}

std::optional<std::int64_t>& time_slot() {
  static std::optional<std::int64_t> frozen;
  return frozen;
}

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// A zero byte would cut the name short at c_str(), and '=' separates name from value in the
// environment.
bool valid_env_name(std::string_view name) {
  return !name.empty() && name.find('=') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace

std::string clipboard_get() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return {};
  // SDL allocated the text, so it is copied before SDL_free releases it.
  std::string result(text);
  SDL_free(text);
  return result;
}

bool clipboard_set(std::string_view text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    log_warn("clipboard unavailable: no video subsystem");
    return false;
  }
  const std::string copy(text);
  if (SDL_SetClipboardText(copy.c_str()) != 0) {
    log_warn(std::string("cannot set the clipboard: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool is_openable_link(std::string_view url) {
  std::string_view rest;
  if (starts_with_nocase(url, "https://")) {
    rest = url.substr(8);
  } else if (starts_with_nocase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/') return false;
  for (char c : url) {
    unsigned char u = static_cast<unsigned char>(c);
    // Spaces, control characters and DEL are refused. Bytes from 0x80 up pass, which needs the
    // unsigned cast where char is signed.
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool open_link(std::string_view url) {
  if (!is_openable_link(url)) {
    log_warn("refused to open '" + std::string(url) + "': only http and https links open");
    return false;
  }
  const std::string link(url);
  // An installed opener replaces SDL, but still gets only links that passed the check.
  if (opener_slot()) return opener_slot()(link);
  if (SDL_OpenURL(link.c_str()) != 0) {
    log_warn("cannot open " + link + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void set_link_opener(LinkOpener opener) {
  opener_slot() = std::move(opener);
}

std::int64_t unix_time() {
  if (time_slot()) return *time_slot();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

DateTime local_datetime() {
  return local_datetime(unix_time());
}

DateTime local_datetime(std::int64_t unix_seconds) {
  const std::time_t t = static_cast<std::time_t>(unix_seconds);
  std::tm fields{};
  if (::localtime_r(&t, &fields) == nullptr) return DateTime{};
  // The C fields count years from 1900 and months from 0, so 124 and 0 become 2024 and 1; the
  // weekday is passed on unchanged, with 0 for Sunday.
  return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
          fields.tm_min,         fields.tm_sec,     fields.tm_wday};
}

void set_time_override(std::optional<std::int64_t> unix_seconds) {
  time_slot() = unix_seconds;
}

std::optional<std::string> get_env(std::string_view name) {
  if (!valid_env_name(name)) return std::nullopt;
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool set_env(std::string_view name, std::string_view value) {
  if (!valid_env_name(name) || value.find('\0') != std::string_view::npos) {
    log_warn("refused to set the environment variable '" + std::string(name) + "'");
    return false;
  }
  // The final 1 makes setenv replace a value that is already there.
  return ::setenv(std::string(name).c_str(), std::string(value).c_str(), 1) == 0;
}

}  // namespace eng
