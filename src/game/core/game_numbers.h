#pragma once
// GameNumbers turns every number the game shows into display text: the general
// text form of a value, rounding to a number of decimals, thousands grouping, the
// short K/M/B/T and exponent forms, and the decimal and grouping marks of the
// interface language. It holds no state; every operation is a static function.
// The text operations build the English form; `localize` rewrites its marks for a
// locale code such as "de" or "pt_BR", the current interface locale by default.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/translation.h"

namespace qm {

class GameNumbers {
 public:
  GameNumbers() = delete;

  // General text form: a finite real keeps up to 14 decimals (fewer above 10)
  // with trailing zeros dropped, so real-arithmetic noise vanishes; whole numbers
  // print their digits, texts pass through unchanged.
  static std::string text(double value);
  static std::string text(std::int64_t value);
  static std::string text(std::string_view value) { return std::string(value); }
  static std::string text(const char* value) { return value ? std::string(value) : std::string(); }
  static std::string text(bool value) { return value ? "true" : "false"; }
  template <std::integral T>
  requires(!std::same_as<T, bool>) static std::string text(T value) {
    return std::to_string(value);
  }
  template <std::floating_point T>
  static std::string text(T value) {
    return text(static_cast<double>(value));
  }

  // Rounded to a step of 10^-decimals (halves up), written without trailing zeros.
  static std::string plain(double value, int decimals = 2);

  // Thousands separated by commas; a real is first rounded to a whole number.
  static std::string grouped(std::int64_t value);
  static std::string grouped(double value);
  template <std::integral T>
  requires(!std::same_as<T, bool>) static std::string grouped(T value) {
    return group_digits(std::to_string(value));
  }
  template <std::floating_point T>
  static std::string grouped(T value) {
    return grouped(static_cast<double>(value));
  }

  // Short form: exponent from 10^15, then T, B, M, K (only with use_k), else grouped.
  static std::string compact(double value, bool use_k = false);

  // Decimal and grouping marks of the locale's language; applies to every point
  // and comma of the text, so give it number texts, not sentences.
  static std::string localize(std::string_view text, std::string_view locale = eng::locale());

  // Share of part in total, in per cent; 0 when total is exactly 0.
  static double percentage(double part, double total);

  // The run screen's spellings: loc_numbers is localize; loc_currency moves the
  // dollar sign after the amount for some languages.
  static std::string loc_numbers(std::string_view text, std::string_view locale = eng::locale()) {
    return localize(text, locale);
  }
  static std::string loc_currency(std::string_view text, std::string_view locale = eng::locale());

  // Language part of a locale code: the text before the first "_".
  static std::string_view language_of(std::string_view locale);

 private:
  static std::string write_fixed(double value, int decimals);
  // Commas into a decimal digit text that may start with a minus sign.
  static std::string group_digits(std::string digits);
};

}  // namespace qm
