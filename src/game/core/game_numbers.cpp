#include "game/core/game_numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace qm {

namespace {

// Drops the zeros after the point, and the point when nothing follows it; gives the
// new end of the text [first, last).
char* trim_fraction(char* first, char* last) {
  if (std::find(first, last, '.') == last) return last;
  while (last != first && last[-1] == '0') --last;
  if (last != first && last[-1] == '.') --last;
  return last;
}

// A tiny negative value written with few decimals comes out as "-0".
void drop_negative_zero(std::string& s) {
  if (s == "-0") s = "0";
}

// Nearest multiple of step, an exact half going up towards plus infinity.
double round_to_step(double value, double step) {
  return std::floor(value / step + 0.5) * step;
}

constexpr int MAX_WRITTEN_DECIMALS = 340;

// 10^-decimals for every count written, worked out once by the same pow the rounding
// always used, so each step is the very same real.
const std::array<double, MAX_WRITTEN_DECIMALS + 1>& decimal_steps() {
  static const auto steps = [] {
    std::array<double, MAX_WRITTEN_DECIMALS + 1> out{};
    for (int d = 0; d <= MAX_WRITTEN_DECIMALS; ++d)
      out[static_cast<std::size_t>(d)] = std::pow(10.0, -static_cast<double>(d));
    return out;
  }();
  return steps;
}

// The powers of ten a real holds exactly, 10^0 to 10^22.
constexpr int EXACT_POWERS = 23;
constexpr std::array<double, EXACT_POWERS> exact_powers_of_ten() {
  std::array<double, EXACT_POWERS> out{};
  double p = 1.0;
  for (double& x : out) {
    x = p;
    p *= 10.0;
  }
  return out;
}
constexpr auto POWERS_OF_TEN = exact_powers_of_ten();

}  // namespace

std::string GameNumbers::write_fixed(double value, int decimals) {
  decimals = std::clamp(decimals, 0, MAX_WRITTEN_DECIMALS);
  // Up to 309 digits before the point, a sign, the point and the decimals. Written on
  // the stack: the text made from it is short enough to stay in the string itself.
  char buf[320 + MAX_WRITTEN_DECIMALS];
  char* const end = buf + sizeof buf;
  // A whole real is its integer digits at any count of decimals.
  if (value == std::trunc(value) && std::fabs(value) < 0x1p62) {
    if (value == 0.0) return std::signbit(value) ? "-0" : "0";
    const auto whole = std::to_chars(buf, end, static_cast<std::int64_t>(value));
    return std::string(buf, whole.ptr);
  }
  // Most figures are already rounded: their shortest exact spelling has no more decimals
  // than asked for, and while the real's spacing is finer than the last decimal that
  // spelling is what rounding the real itself to those decimals writes, less the zeros
  // trimmed anyway. It is far quicker to make; any other figure is written out in full.
  if (std::fabs(value) < 0x1p51 * decimal_steps()[static_cast<std::size_t>(decimals)]) {
    // The usual figure is a whole count of its last decimal: n / 10^decimals giving the
    // real back means the decimal text of n with its point is a spelling of the real, and
    // with the spacing that fine, the one rounding writes.
    if (decimals < EXACT_POWERS) {
      const double power = POWERS_OF_TEN[static_cast<std::size_t>(decimals)];
      const double n = std::nearbyint(value * power);
      if (n / power == value) {
        char digits[24];
        const auto written =
            std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(std::fabs(n)));
        const int count = static_cast<int>(written.ptr - digits);
        const int whole = std::max(count - decimals, 0);
        char* out = buf;
        if (value < 0) *out++ = '-';
        if (whole == 0)
          *out++ = '0';
        else
          out = std::copy(digits, digits + whole, out);
        // The decimals, led by the zeros the count does not write; trailing zeros dropped.
        char* fraction = out + 1;
        char* f = std::fill_n(fraction, decimals - (count - whole), '0');
        f = std::copy(digits + whole, written.ptr, f);
        while (f != fraction && f[-1] == '0') --f;
        if (f != fraction) {
          *out = '.';
          out = f;
        }
        return std::string(buf, out);
      }
    }
    const auto shortest = std::to_chars(buf, end, value, std::chars_format::fixed);
    if (shortest.ec == std::errc{}) {
      const char* point = std::find(buf, shortest.ptr, '.');
      if (point == shortest.ptr || shortest.ptr - point - 1 <= decimals)
        return std::string(buf, shortest.ptr);
    }
  }
  auto res = std::to_chars(buf, end, value, std::chars_format::fixed, decimals);
  return std::string(buf, trim_fraction(buf, res.ptr));
}

std::string GameNumbers::text(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  if (value == 0.0) return "0";
  double m = std::fabs(value);
  int decimals = 14;
  if (m > 10.0) decimals = 14 - static_cast<int>(std::floor(std::log10(m)));
  if (decimals < 0) decimals = 6;
  std::string s = write_fixed(value, decimals);
  drop_negative_zero(s);
  return s;
}

std::string GameNumbers::text(std::int64_t value) {
  return std::to_string(value);
}

std::string GameNumbers::plain(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // A count below zero has no meaning here, and rounding to a step above 1 could
  // push a huge value over the largest real.
  decimals = std::clamp(decimals, 0, MAX_WRITTEN_DECIMALS);
  const double step = decimal_steps()[static_cast<std::size_t>(decimals)];
  // Guards value / step against overflow; such values have no fraction to round.
  if (std::fabs(value) < 1e308 * step) value = round_to_step(value, step);
  std::string s = write_fixed(value, decimals);
  drop_negative_zero(s);
  return s;
}

std::string GameNumbers::group_digits(std::string digits) {
  const std::size_t sign = !digits.empty() && digits.front() == '-' ? 1 : 0;
  const std::size_t n = digits.size() - sign;
  if (n <= 3) return digits;
  std::string out;
  out.reserve(digits.size() + (n - 1) / 3);
  out.append(digits, 0, sign);
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[sign + i];
  }
  return out;
}

std::string GameNumbers::grouped(std::int64_t value) {
  return group_digits(std::to_string(value));
}

std::string GameNumbers::grouped(double value) {
  if (!std::isfinite(value)) return plain(value, 0);
  return group_digits(plain(value, 0));
}

std::string GameNumbers::compact(double value, bool use_k) {
  if (!std::isfinite(value)) return plain(value);
  double m = std::fabs(value);
  if (m >= 1e15) {
    // Natural logarithms, as the game always has: at exact powers of ten the
    // exponent may come out one low, and the carry below mends it.
    int e = static_cast<int>(std::floor(std::log(m) / std::log(10.0)));
    double mantissa = round_to_step(value / std::pow(10.0, e), 0.01);
    if (std::fabs(mantissa) >= 10.0) {
      mantissa /= 10.0;
      e += 1;
    }
    return plain(mantissa) + "E" + std::to_string(e);
  }
  if (m >= 1e12) return plain(value / 1e12) + "T";
  if (m >= 1e9) return plain(value / 1e9) + "B";
  if (m >= 1e6) return plain(value / 1e6) + "M";
  if (use_k && m >= 1000.0) return plain(value / 1000.0) + "K";
  return grouped(value);
}

std::string_view GameNumbers::language_of(std::string_view locale) {
  return locale.substr(0, locale.find('_'));
}

std::string GameNumbers::localize(std::string_view text, std::string_view locale) {
  std::string out(text);
  std::string_view lang = language_of(locale);
  if (lang == "pl" || lang == "fr" || lang == "de" || lang == "ru") {
    for (char& c : out) {
      if (c == ',')
        c = ' ';
      else if (c == '.')
        c = ',';
    }
  } else if (locale == "pt_BR" || lang == "it") {
    for (char& c : out) {
      if (c == ',')
        c = '.';
      else if (c == '.')
        c = ',';
    }
  }
  return out;
}

double GameNumbers::percentage(double part, double total) {
  if (total == 0.0) return 0.0;
  return part / total * 100.0;
}

std::string GameNumbers::loc_currency(std::string_view text, std::string_view locale) {
  std::string out;
  if (locale == "pl" || locale == "fr" || locale == "de" || locale == "it" || locale == "ru") {
    for (char c : text)
      if (c != '$') out += c;
    out += " $";
  } else if (locale == "pt_BR") {
    for (char c : text) {
      out += c;
      if (c == '$') out += ' ';
    }
  } else {
    out = text;
  }
  return out;
}

}  // namespace qm
