/*
 * Holds GameNumbers to exact output strings, since these texts are what the player reads. The
 * first tests run hand-written tables through text, plain, grouped, compact and the locale
 * functions, and most of them stream the input so a failing row can be told from the rest. The
 * last test takes no strings by hand: it runs a long list of figures through both GameNumbers and
 * the slower functions in the reference namespace and asks for equal texts. A deliberate change of
 * format therefore has to be made in the tables and in reference together. The interface locale is
 * the one piece of shared state touched, and the test that sets it also puts it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/core/game_numbers.h"

using qm::GameNumbers;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
// Only const, because std::nan is an ordinary library call, while the infinity above is a
// compile-time constant.
const double NAN_VALUE = std::nan("");

struct RealCase {
  double in;
  std::string out;
};

}  // namespace

// The sum 0.1 + 0.2 is stored as 0.30000000000000004. Its error sits in the seventeenth decimal,
// so writing fourteen and trimming the zeros leaves 0.3.
TEST(GameNumbersText, RealsDropNoiseAndTrailingZeros) {
  const std::vector<RealCase> cases = {
      {2.5, "2.5"},
      {3.0, "3"},
      {0.1 + 0.2, "0.3"},
      {-0.0, "0"},
      {0.0, "0"},
      {1.0 / 3.0, "0.33333333333333"},
      {-1.0 / 3.0, "-0.33333333333333"},
      {10.0 / 3.0, "3.33333333333333"},        // |v| <= 10: fourteen decimals
      {100.0 / 3.0, "33.3333333333333"},       // between 10 and 100: thirteen
      {1e14 / 3.0, "33333333333333.3"},        // one decimal left
      {123456789012345.6, "123456789012346"},  // from 10^14 on: none
      {1e15, "1000000000000000"},              // count turns negative: six decimals, trimmed
      {1e20 + 0.5, "100000000000000000000"},
      {1e-20, "0"},   // below the fourteenth decimal
      {-1e-20, "0"},  // never "-0"
  };
  for (const auto& c : cases) EXPECT_EQ(GameNumbers::text(c.in), c.out) << c.in;
}

// Integers must not pass through double on the way to text. The largest uint64 ends in 615, but
// its nearest double is 18446744073709551616, so a detour would change the last digit.
TEST(GameNumbersText, OtherValuesInTheirOrdinaryForm) {
  EXPECT_EQ(GameNumbers::text(7), "7");
  EXPECT_EQ(GameNumbers::text(-42), "-42");
  EXPECT_EQ(GameNumbers::text(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(GameNumbers::text(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(GameNumbers::text("ABC"), "ABC");  // not taken for a bool
  EXPECT_EQ(GameNumbers::text(std::string("1,234.5")), "1,234.5");
  EXPECT_EQ(GameNumbers::text(true), "true");
  EXPECT_EQ(GameNumbers::text(2.5f), "2.5");
  EXPECT_EQ(GameNumbers::text(INF), "inf");
  EXPECT_EQ(GameNumbers::text(-INF), "-inf");
  // Lower case here, whereas plain, grouped and compact write NaN. The sign of a NaN must not show
  // either.
  EXPECT_EQ(GameNumbers::text(NAN_VALUE), "nan");
  EXPECT_EQ(GameNumbers::text(-NAN_VALUE), "nan");
}

// Rounding is floor(value / step + 0.5) * step, so a half moves towards plus infinity on both
// sides of zero. At no decimals 2.5 becomes floor(3.0) = 3 and -2.5 becomes floor(-2.0) = -2,
// where std::round would give -3.
TEST(GameNumbersPlain, RoundsHalvesUpAndTrims) {
  struct Case {
    double in;
    int decimals;
    std::string out;
  };
  const std::vector<Case> cases = {
      {1234.5678, 2, "1234.57"},
      {3.10, 2, "3.1"},
      {5.0, 2, "5"},
      {99.999, 2, "100"},  // carry through every digit
      {-0.004, 2, "0"},    // rounds to zero, never "-0"
      {-0.006, 2, "-0.01"},
      {0.125, 2, "0.13"},    // half goes up...
      {-0.125, 2, "-0.12"},  // ...towards plus infinity
      {2.5, 0, "3"},
      {-2.5, 0, "-2"},
      {-3.5, 0, "-3"},
      {0.5, 0, "1"},
      {-0.5, 0, "0"},
      {1.23456, 4, "1.2346"},
      {1234.56, -2, "1235"},  // a count below zero counts as none
      {0.0, 2, "0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GameNumbers::plain(c.in, c.decimals), c.out) << c.in << " @" << c.decimals;
}

TEST(GameNumbersPlain, HugeValuesKeepEveryDigitBeforeThePoint) {
  // Beyond 10^306 at two decimals the value is written unrounded, in full.
  const double max = std::numeric_limits<double>::max();
  // Dividing the largest real by a step of 0.01 would overflow to infinity, so the rounding has to
  // be skipped for the digits to survive.
  const std::string written = GameNumbers::plain(max);
  EXPECT_EQ(written.size(), 309u);
  EXPECT_EQ(written.substr(0, 17), "17976931348623157");
  EXPECT_EQ(GameNumbers::plain(-max, 0), "-" + written);
  EXPECT_EQ(GameNumbers::text(max), written);
  // 309 digits take (309 - 1) / 3 = 102 commas, the whole-number quotient.
  EXPECT_EQ(GameNumbers::grouped(max).size(), 309u + 102u);
}

// The count of decimals has no bearing on these texts, as the call with 0 shows.
TEST(GameNumbersPlain, NonFiniteValuesHaveTheirOwnTexts) {
  EXPECT_EQ(GameNumbers::plain(NAN_VALUE), "NaN");
  EXPECT_EQ(GameNumbers::plain(INF), "inf");
  EXPECT_EQ(GameNumbers::plain(-INF, 0), "-inf");
}

TEST(GameNumbersGrouped, CommasEveryThreeDigits) {
  EXPECT_EQ(GameNumbers::grouped(1234567), "1,234,567");
  EXPECT_EQ(GameNumbers::grouped(999), "999");
  EXPECT_EQ(GameNumbers::grouped(1000), "1,000");
  EXPECT_EQ(GameNumbers::grouped(0), "0");
  EXPECT_EQ(GameNumbers::grouped(-100), "-100");  // no comma after the sign
  EXPECT_EQ(GameNumbers::grouped(-100000), "-100,000");
  // The magnitude of this value does not fit in int64, so flipping the sign before grouping would
  // overflow.
  EXPECT_EQ(GameNumbers::grouped(std::numeric_limits<std::int64_t>::min()),
            "-9,223,372,036,854,775,808");
  EXPECT_EQ(GameNumbers::grouped(std::numeric_limits<std::uint64_t>::max()),
            "18,446,744,073,709,551,615");

  // Reals are rounded to a whole number before the commas go in. -1234.5 is a half and moves up to
  // -1234, and -0.4 becomes 0 without a sign.
  const std::vector<RealCase> reals = {
      {1000.4, "1,000"},  {-1234.5, "-1,234"},
      {999.5, "1,000"},  // the rounding carries into a new group
      {-0.4, "0"},        {1e20, "100,000,000,000,000,000,000"},
      {INF, "inf"},       {-INF, "-inf"},
      {NAN_VALUE, "NaN"},
  };
  for (const auto& c : reals) EXPECT_EQ(GameNumbers::grouped(c.in), c.out) << c.in;
}

// The size of the unrounded value picks the suffix, then the quotient is rounded to two decimals.
// 999999999 is below 1e9, so it is divided by 1e6 and 999.999999 rounds to 1000M, not 1B. The
// quotient is written by plain, hence no comma in it.
TEST(GameNumbersCompact, SuffixesAndExponent) {
  struct Case {
    double in;
    bool use_k;
    std::string out;
  };
  const std::vector<Case> cases = {
      {999, false, "999"},
      {1234.5, false, "1,235"},
      {999999.6, false, "1,000,000"},  // no K asked: grouped even though it rounds to a million
      {1234.5, true, "1.23K"},
      {999.6, true, "1,000"},   // below the K threshold before rounding
      {999999, true, "1000K"},  // thresholds test the unrounded value
      {-1500, true, "-1.5K"},
      {1.5e6, false, "1.5M"},
      {2345678901, false, "2.35B"},
      {7.1e12, false, "7.1T"},
      {999999999, false, "1000M"},
      {999999999999999, false, "1000T"},
      {1e15, false, "1E15"},
      {1.234e15, false, "1.23E15"},
      {9.999e17, false, "1E18"},  // the rounded mantissa carries into the exponent
      {9.994e17, false, "9.99E17"},
      {-2.5e6, false, "-2.5M"},
      {-1e20, false, "-1E20"},
      {-9.999e17, false, "-1E18"},
      {1e100, false, "1E100"},
      {std::numeric_limits<double>::max(), false, "1.8E308"},
      {0, false, "0"},
      {-0.4, false, "0"},
      {INF, false, "inf"},
      {-INF, true, "-inf"},
      {NAN_VALUE, false, "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameNumbers::compact(c.in, c.use_k), c.out) << c.in;
}

// For it and pt_BR the comma and the point trade places, so the two replacements must not feed on
// each other. Turning commas into points first would give 1.234.56, and the old point could no
// longer be found.
TEST(GameNumbersLocalize, MarksByLanguage) {
  struct Case {
    std::string text;
    std::string locale;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"1,234.56", "de", "1 234,56"},
      {"1,234.56", "fr", "1 234,56"},
      {"1,234.56", "pl", "1 234,56"},
      {"1,234.56", "ru", "1 234,56"},
      {"1,234.56", "de_AT", "1 234,56"},  // by language part
      {"1,234.56", "it", "1.234,56"},
      {"1,234.56", "it_CH", "1.234,56"},
      {"1,234.56", "pt_BR", "1.234,56"},
      {"1,234.56", "pt", "1,234.56"},  // only Brazilian Portuguese swaps
      {"1,234.56", "en", "1,234.56"},
      {"1,234.56", "es_419", "1,234.56"},
      {"1,234.56", "ja", "1,234.56"},
      {"1,234.56", "ko", "1,234.56"},
      {"1,234.56", "zh_CN", "1,234.56"},
      {"1,234.56", "", "1,234.56"},
      {"2.35B", "de", "2,35B"},
      {"1.23E15", "ru", "1,23E15"},
      {"-1,000,000", "it", "-1.000.000"},
  };
  // localize and loc_numbers must agree on each row, so one expected text serves both.
  for (const auto& c : cases) {
    EXPECT_EQ(GameNumbers::localize(c.text, c.locale), c.out) << c.locale;
    EXPECT_EQ(GameNumbers::loc_numbers(c.text, c.locale), c.out) << c.locale;
  }
}

// The cut is at the first underscore, and a code without one is its own language.
TEST(GameNumbersLocalize, LanguagePartOfALocale) {
  EXPECT_EQ(GameNumbers::language_of("pt_BR"), "pt");
  EXPECT_EQ(GameNumbers::language_of("es_419"), "es");
  EXPECT_EQ(GameNumbers::language_of("de"), "de");
  EXPECT_EQ(GameNumbers::language_of("a_b_c"), "a");
}

// The dollar sign need not come first in the text: in -$5 the minus stays in front and only the
// dollar sign moves behind the figure. Text without a dollar sign gains none.
TEST(GameNumbersCurrency, SignMovesByExactLocale) {
  EXPECT_EQ(GameNumbers::loc_currency("$1 235", "de"), "1 235 $");
  EXPECT_EQ(GameNumbers::loc_currency("-$5", "fr"), "-5 $");
  EXPECT_EQ(GameNumbers::loc_currency("$1.235", "pt_BR"), "$ 1.235");
  EXPECT_EQ(GameNumbers::loc_currency("$1,235", "en"), "$1,235");
  EXPECT_EQ(GameNumbers::loc_currency("$1,235", "de_AT"), "$1,235");  // exact codes only
  EXPECT_EQ(GameNumbers::loc_currency("1,235", "es_419"), "1,235");
}

TEST(GameNumbersCurrency, MoneyLabelInEveryMarkStyle) {
  // A balance of 1234.5 shown as a big number without K, then as money.
  auto money = [](double balance, const std::string& locale) {
    std::string amount = GameNumbers::loc_numbers(GameNumbers::compact(balance), locale);
    return GameNumbers::loc_currency("$" + amount, locale);
  };
  EXPECT_EQ(money(1234.5, "de"), "1 235 $");
  EXPECT_EQ(money(1234.5, "it"), "1.235 $");
  EXPECT_EQ(money(1234.5, "pt_BR"), "$ 1.235");
  EXPECT_EQ(money(1234.5, "en"), "$1,235");
  EXPECT_EQ(money(INF, "de"), "inf $");
}

TEST(GameNumbersLocalize, DefaultsToTheInterfaceLocale) {
  // The locale outlives the test, so a destructor restores it even if an exception ends the body
  // early. Otherwise later tests that rely on the default would see pt_BR or de.
  struct ResetLocale {
    ~ResetLocale() { eng::reset_translation(); }
  } reset_at_exit;
  eng::set_locale("de");
  EXPECT_EQ(GameNumbers::localize("1,234.5"), "1 234,5");
  EXPECT_EQ(GameNumbers::loc_currency("$5"), "5 $");
  eng::set_locale("pt_BR");
  EXPECT_EQ(GameNumbers::loc_numbers("1,234.5"), "1.234,5");
  EXPECT_EQ(GameNumbers::loc_currency("$5"), "$ 5");
  eng::reset_translation();
  EXPECT_EQ(GameNumbers::localize("1,234.5"), "1,234.5");
  EXPECT_EQ(GameNumbers::loc_currency("$5"), "$5");
}

// A total of zero, of either sign, gives 0 instead of an infinity. The share is not limited to the
// range 0 to 100: 5 of 2 is 250, and a negative part stays negative.
TEST(GameNumbersPercentage, ShareOfTotal) {
  EXPECT_DOUBLE_EQ(GameNumbers::percentage(3, 0), 0.0);
  EXPECT_DOUBLE_EQ(GameNumbers::percentage(1, 4), 25.0);
  EXPECT_DOUBLE_EQ(GameNumbers::percentage(-1, 4), -25.0);
  EXPECT_DOUBLE_EQ(GameNumbers::percentage(3, -0.0), 0.0);
  EXPECT_DOUBLE_EQ(GameNumbers::percentage(5, 2), 250.0);
}

// The thresholds include their own value, so 1e6 is already 1M, while 1e3 stays grouped unless K
// is asked for.
TEST(GameNumbersCompact, ExactPowersOfTen) {
  // Each threshold is reached exactly at its power, by either sign.
  const std::vector<std::pair<double, std::string>> thresholds = {
      {1e6, "1M"}, {1e9, "1B"}, {1e12, "1T"}, {1e3, "1,000"}, {1e14, "100T"},
  };
  for (const auto& [value, out] : thresholds) {
    EXPECT_EQ(GameNumbers::compact(value), out) << value;
    EXPECT_EQ(GameNumbers::compact(-value), "-" + out) << -value;
  }
  EXPECT_EQ(GameNumbers::compact(1e3, true), "1K");
  EXPECT_EQ(GameNumbers::compact(-1e3, true), "-1K");

  // The natural-logarithm exponent comes out one low at some powers; the written
  // exponent never does.
  for (int e = 15; e <= 308; ++e) {
    // Parsed from text because pow or repeated multiplication may miss the power by a last bit,
    // which would make this a test of some neighbouring value.
    const double value = std::stod("1e" + std::to_string(e));
    const std::string out = "1E" + std::to_string(e);
    EXPECT_EQ(GameNumbers::compact(value), out);
    EXPECT_EQ(GameNumbers::compact(-value), "-" + out);
    // 2.5e308 is beyond the largest double, about 1.8e308, and would turn into infinity.
    if (e < 308) {
      EXPECT_EQ(GameNumbers::compact(value * 2.5), "2.5E" + std::to_string(e)) << e;
    }
  }
}

// 1e22 is the last power of ten that a double holds exactly. From 1e23 on, the full expansion
// shows other digits than a one and zeros, so the loop stops here.
TEST(GameNumbersText, ExactPowersOfTenHaveNoFraction) {
  std::string digits = "1";
  for (int e = 0; e <= 22; ++e, digits += "0") {
    const double value = std::stod("1e" + std::to_string(e));
    EXPECT_EQ(GameNumbers::text(value), digits) << e;
    EXPECT_EQ(GameNumbers::text(-value), "-" + digits) << e;
    EXPECT_EQ(GameNumbers::plain(value, 2), digits) << e;
  }
  // 1e-14 lands on the fourteenth decimal, the last one text writes, and must still show.
  EXPECT_EQ(GameNumbers::text(1e-3), "0.001");
  EXPECT_EQ(GameNumbers::text(-1e-14), "-0.00000000000001");
}

namespace {

// The number texts as they were first written (a fresh string for every figure, pow
// for every rounding), kept to hold the quicker forms to the very same texts.
namespace reference {

void trim_fraction(std::string& s) {
  // Without a point the zeros belong to the number: 100 would be cut down to 1.
  if (s.find('.') == std::string::npos) return;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
}

// Compares the whole string, so it must run after trim_fraction. -1e-20 is written as
// -0.00000000000000, trimmed to -0, and only then recognised.
void drop_negative_zero(std::string& s) {
  if (s == "-0") s = "0";
}

// The product can carry binary noise, as 123457 * 0.01 may. Callers write the result with a fixed
// count of decimals, which hides it.
double round_to_step(double value, double step) {
  return std::floor(value / step + 0.5) * step;
}

std::string write_fixed(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 340);
  // The longest finite double needs 309 digits, a sign and a point, 311 characters before the
  // decimals. 320 leaves room to spare, so to_chars cannot run out of buffer.
  std::string buf(static_cast<std::size_t>(320 + decimals), '\0');
  auto res =
      std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
  buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
  trim_fraction(buf);
  return buf;
}

std::string text(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  if (value == 0.0) return "0";
  double m = std::fabs(value);
  int decimals = 14;
  // Keeps about fifteen significant digits: 33.33 has a log10 of 1.52, floored to 1, which leaves
  // 13 decimals. The count falls to 0 at 1e14 and below zero at 1e15, where the next line takes
  // over.
  if (m > 10.0) decimals = 14 - static_cast<int>(std::floor(std::log10(m)));
  if (decimals < 0) decimals = 6;
  std::string s = write_fixed(value, decimals);
  drop_negative_zero(s);
  return s;
}

std::string plain(double value, int decimals = 2) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  decimals = std::clamp(decimals, 0, 340);
  double step = std::pow(10.0, -static_cast<double>(decimals));
  // The limit keeps value / step from overflowing; at two decimals it is 1e306. At 340 decimals
  // the step underflows to 0, which makes the limit 0 as well, so no value is ever divided by that
  // zero.
  if (std::fabs(value) < 1e308 * step) value = round_to_step(value, step);
  std::string s = write_fixed(value, decimals);
  drop_negative_zero(s);
  return s;
}

// Expects whole digits with an optional minus and no fraction. The sign is taken off first so that
// n counts digits alone; otherwise -100 would count as four and become -,100.
std::string group_digits(std::string digits) {
  std::string sign;
  if (!digits.empty() && digits.front() == '-') {
    sign = "-";
    digits.erase(0, 1);
  }
  std::string out = sign;
  std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A comma goes in where the digits still to come are a multiple of three. In 1234567 that is
    // at i = 1 with six left and at i = 4 with three left. The test on i keeps 100000 from
    // starting with a comma.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string grouped(double value) {
  if (!std::isfinite(value)) return plain(value, 0);
  return group_digits(plain(value, 0));
}

std::string compact(double value, bool use_k) {
  if (!std::isfinite(value)) return plain(value);
  double m = std::fabs(value);
  if (m >= 1e15) {
    // The quotient of logarithms can fall just under a whole number. If 1e15 gives 14, the
    // mantissa is 10, and the carry below turns it into 1 and 15.
    int e = static_cast<int>(std::floor(std::log(m) / std::log(10.0)));
    // Rounding comes before the carry test because rounding can cause the carry: 9.999 becomes 10,
    // then 1 with the exponent one higher. The magnitude is tested, so -9.999 carries too.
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

}  // namespace reference

// Figures the game meets and the edges of each form: signs and zeros, halves at every
// rounding, the ends of each suffix's range, the largest and smallest reals, and a
// spread of ordinary prices and balances.
std::vector<double> figures_to_compare() {
  std::vector<double> v = {0.0,
                           -0.0,
                           0.005,
                           -0.005,
                           0.015,
                           1.005,
                           2.675,
                           1.115,
                           -1.115,
                           0.125,
                           0.5,
                           -0.5,
                           1.5,
                           2.5,
                           -2.5,
                           99.995,
                           99.985,
                           999.995,
                           999999.995,
                           1e-9,
                           -1e-9,
                           4.9e-324,
                           -4.9e-324,
                           2.2250738585072014e-308,
                           1e-300,
                           999.999,
                           1000.0,
                           999999.0,
                           1e6,
                           -1e6,
                           999999999.0,
                           1e9,
                           1e12,
                           999999999999999.0,
                           1e15,
                           1e16,
                           -1e15,
                           9.995e15,
                           1e21,
                           1e100,
                           1e300,
                           1.7976931348623157e308,
                           -1.7976931348623157e308,
                           0.1 + 0.2,
                           1.0 / 3.0,
                           -2.0 / 3.0,
                           123456789.125,
                           -123456.5,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::nan("")};
  // A spread over every magnitude, both signs, with and without fractions.
  double x = 1.2345678901234567e-12;
  for (int i = 0; i < 340; ++i) {
    v.push_back(x);
    v.push_back(-x * 0.7);
    // A whole number plus a half is a tie at zero decimals, as long as x is small enough for a
    // double to hold the half.
    v.push_back(std::floor(x) + 0.5);
    // Close to the square root of ten, so two steps move the figure by one decimal place.
    x *= 3.1622776601683795;
    if (!std::isfinite(x)) break;
  }
  // Prices and balances at cent steps, where the halves of the readouts sit.
  for (int c = -2000; c <= 2000; c += 7) v.push_back(c / 100.0 + 0.005);
  // Figures already rounded to a few decimals, and a price compounding by odd moves,
  // whose expansions run long.
  for (int k = -3000; k <= 3000; k += 13) {
    v.push_back(k / 100.0);
    v.push_back(k / 10000.0);
    v.push_back(k * 1234.567);
  }
  double price = 100.0;
  // One fall and two rises multiply the price by about 1.057, so it climbs while its digits grow
  // ever less regular.
  for (int i = 0; i < 400; ++i) v.push_back(price *= (i % 3 == 0 ? 0.9713 : 1.0431));
  // Where the spacing of reals nears a written decimal: about 2^51 times its step.
  for (double step : {1.0, 0.1, 0.01, 1e-4, 1e-9, 1e-14})
    for (double r : {0.24, 0.25, 0.49, 0.5, 0.51, 0.99, 1.0, 1.01, 2.0, 4.0})
      for (double tail : {0.0, 0.5, 0.25, 0.005, 0.125}) {
        // 0x1p51 is exactly 2^51. With step and r both 1, neighbouring reals at the base lie 0.5
        // apart, so a tail of 0.5 is kept and one of 0.125 is lost.
        const double base = std::floor(r * 0x1p51 * step);
        v.push_back(base + tail);
        v.push_back(-(base + tail));
        v.push_back(std::nextafter(base, 0.0));
      }
  return v;
}

}  // namespace

TEST(GameNumbersSameTexts, EveryFormMatchesTheFirstWrittenOne) {
  for (const double value : figures_to_compare()) {
    // Hexadecimal shows the exact bits. Some figures differ from a neighbour only in the last one,
    // which the default decimal output would print alike.
    SCOPED_TRACE(testing::Message() << std::hexfloat << value);
    EXPECT_EQ(GameNumbers::text(value), reference::text(value));
    EXPECT_EQ(GameNumbers::grouped(value), reference::grouped(value));
    EXPECT_EQ(GameNumbers::compact(value), reference::compact(value, false));
    EXPECT_EQ(GameNumbers::compact(value, true), reference::compact(value, true));
    // -3 and 400 lie outside the accepted range and must give the same texts as 0 and 340.
    for (int decimals : {-3, 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 14, 15, 17, 20, 40, 340, 400})
      EXPECT_EQ(GameNumbers::plain(value, decimals), reference::plain(value, decimals))
          << decimals << " decimals";
  }
}
