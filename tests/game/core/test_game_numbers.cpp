#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/core/game_numbers.h"

using qm::GameNumbers;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
const double NAN_VALUE = std::nan("");

struct RealCase {
  double in;
  std::string out;
};

}  // namespace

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
  EXPECT_EQ(GameNumbers::text(NAN_VALUE), "nan");
  EXPECT_EQ(GameNumbers::text(-NAN_VALUE), "nan");
}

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
  const std::string written = GameNumbers::plain(max);
  EXPECT_EQ(written.size(), 309u);
  EXPECT_EQ(written.substr(0, 17), "17976931348623157");
  EXPECT_EQ(GameNumbers::plain(-max, 0), "-" + written);
  EXPECT_EQ(GameNumbers::text(max), written);
  EXPECT_EQ(GameNumbers::grouped(max).size(), 309u + 102u);
}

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
  EXPECT_EQ(GameNumbers::grouped(std::numeric_limits<std::int64_t>::min()),
            "-9,223,372,036,854,775,808");
  EXPECT_EQ(GameNumbers::grouped(std::numeric_limits<std::uint64_t>::max()),
            "18,446,744,073,709,551,615");

  const std::vector<RealCase> reals = {
      {1000.4, "1,000"},  {-1234.5, "-1,234"},
      {999.5, "1,000"},  // the rounding carries into a new group
      {-0.4, "0"},        {1e20, "100,000,000,000,000,000,000"},
      {INF, "inf"},       {-INF, "-inf"},
      {NAN_VALUE, "NaN"},
  };
  for (const auto& c : reals) EXPECT_EQ(GameNumbers::grouped(c.in), c.out) << c.in;
}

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
  for (const auto& c : cases) {
    EXPECT_EQ(GameNumbers::localize(c.text, c.locale), c.out) << c.locale;
    EXPECT_EQ(GameNumbers::loc_numbers(c.text, c.locale), c.out) << c.locale;
  }
}

TEST(GameNumbersLocalize, LanguagePartOfALocale) {
  EXPECT_EQ(GameNumbers::language_of("pt_BR"), "pt");
  EXPECT_EQ(GameNumbers::language_of("es_419"), "es");
  EXPECT_EQ(GameNumbers::language_of("de"), "de");
  EXPECT_EQ(GameNumbers::language_of("a_b_c"), "a");
}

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

TEST(GameNumbersPercentage, ShareOfTotal) {
  EXPECT_DOUBLE_EQ(GameNumbers::percentage(3, 0), 0.0);
  EXPECT_DOUBLE_EQ(GameNumbers::percentage(1, 4), 25.0);
  EXPECT_DOUBLE_EQ(GameNumbers::percentage(-1, 4), -25.0);
  EXPECT_DOUBLE_EQ(GameNumbers::percentage(3, -0.0), 0.0);
  EXPECT_DOUBLE_EQ(GameNumbers::percentage(5, 2), 250.0);
}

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
    const double value = std::stod("1e" + std::to_string(e));
    const std::string out = "1E" + std::to_string(e);
    EXPECT_EQ(GameNumbers::compact(value), out);
    EXPECT_EQ(GameNumbers::compact(-value), "-" + out);
    if (e < 308) {
      EXPECT_EQ(GameNumbers::compact(value * 2.5), "2.5E" + std::to_string(e)) << e;
    }
  }
}

TEST(GameNumbersText, ExactPowersOfTenHaveNoFraction) {
  std::string digits = "1";
  for (int e = 0; e <= 22; ++e, digits += "0") {
    const double value = std::stod("1e" + std::to_string(e));
    EXPECT_EQ(GameNumbers::text(value), digits) << e;
    EXPECT_EQ(GameNumbers::text(-value), "-" + digits) << e;
    EXPECT_EQ(GameNumbers::plain(value, 2), digits) << e;
  }
  EXPECT_EQ(GameNumbers::text(1e-3), "0.001");
  EXPECT_EQ(GameNumbers::text(-1e-14), "-0.00000000000001");
}
