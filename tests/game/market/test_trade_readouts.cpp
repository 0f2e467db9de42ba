/*
 * Checks the rounding and formatting rules of TradeReadouts through static calls, with no scene or
 * label involved. The tests mostly walk tables whose values sit on or just beside a threshold, so
 * a changed comparison or rounding step fails a row that can be named. Strings are compared with
 * their alignment tag, colour tag, currency sign and locale marks. Two tests chain calls: a price
 * is read and then stored, and a day's percentage is worked out before its text is built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/color_names.h"
#include "game/core/game_numbers.h"
#include "game/market/trade_readouts.h"

namespace qm {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(TradeReadouts, PriceReadingRoundsByMagnitude) {
  struct Case {
    double close;
    double multiplier;
    std::string shown;  // after the price setter stored it
  };
  const std::vector<Case> cases = {
      {0.0123456, 1, "0.01"},           // to 0.0001, then to 0.01 since above 0.01
      {0.00567, 1, "0.0057"},           // to 0.0001 only: not above 0.01
      {0.000123456, 1, "0.000123456"},  // to 10^-9
      {123.456, 1, "123.46"},          {50, 2, "100"}, {0.9999, 1, "1"},
      {0.0000001, 1, "0.0000001"},
  };
  for (const Case& c : cases) {
    // Both roundings run in this order: 0.9999 survives the reading at four decimals, and only the
    // storing turns it into 1. The multiplier scales the close, 50 by 2 to 100.
    const double stored =
        TradeReadouts::store_price(TradeReadouts::read_price(c.close, c.multiplier));
    EXPECT_EQ(GameNumbers::text(stored), c.shown) << c.close;
  }
}

// Rows bracket the snap to 100: prices 0.02 away on either side read $100, those 0.03 away keep
// their cents. German puts the sign behind the number, yet infinity stays $inf.
TEST(TradeReadouts, PriceText) {
  struct Case {
    double price;
    std::string locale;
    std::string text;
  };
  const std::vector<Case> cases = {
      {99.98, "en", "[right]$100"},      {100.02, "en", "[right]$100"},
      {100.03, "en", "[right]$100.03"},  {99.97, "en", "[right]$99.97"},
      {1234.5, "de", "[right]1234,5 $"}, {1e305, "en", "[right]$inf"},
      {INF, "de", "[right]$inf"},        {0.0000001, "en", "[right]$0.0000001"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TradeReadouts::price_text(c.price, c.locale), c.text) << c.price;
}

// Three outcomes are told apart: no result, a result that hides the warning and brings no text,
// and a result with text. The limits include their own value: 1000 is red, 500 yellow, and
// 0.0000001001 still too low. Portrait 9 gets no result even at prices that warn for portrait 1.
TEST(TradeReadouts, PriceWarnings) {
  const eng::Color red{1.0f, 0.0f, 0.0f, 0.79f};
  const eng::Color yellow{1.0f, 1.0f, 0.0f, 0.79f};
  const eng::Color calm{0.58f, 0.71f, 0.98f, 0.79f};
  struct Case {
    double price;
    int portrait;
    bool untouched;
    bool shown;
    eng::Color color;
    std::string starts;  // the warning text begins so; empty: the text is left as it was
  };
  const std::vector<Case> cases = {
      {1000, 1, false, true, red, "PRICE IS HIGHER THAN $1,000!"},
      {999.99, 1, false, true, yellow, "PRICE IS HIGHER THAN $500!"},
      {500, 1, false, true, yellow, "PRICE IS HIGHER THAN $500!"},
      {499.99, 1, false, false, calm, ""},
      {0.0000001002, 1, false, false, calm, ""},
      {0.0000001001, 1, false, true, red, "PRICE IS TOO LOW!"},
      {0.0000001, 1, false, true, red, "PRICE IS TOO LOW!"},
      {1000, 9, true, false, calm, ""},
      {0.0000001, 9, true, false, calm, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    const auto w = TradeReadouts::price_warning(c.price, c.portrait);
    ASSERT_EQ(!w.has_value(), c.untouched);
    if (!w) continue;
    EXPECT_EQ(w->shown, c.shown);
    EXPECT_EQ(w->color, c.color);
    if (c.starts.empty()) {
      EXPECT_FALSE(w->text.has_value());
    } else {
      ASSERT_TRUE(w->text.has_value());
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test.
      EXPECT_EQ(w->text->rfind(c.starts, 0), 0u) << *w->text;
    }
  }
}

// The old price comes first, the new one second. The old must be strictly above 10 and the new at
// 10 or below, so 10.01 to 10 unlocks and 10 to 9 does not.
TEST(TradeReadouts, HandUnlockNeedsThePriceToCrossTen) {
  EXPECT_TRUE(TradeReadouts::unlocks_hand(10.01, 10));
  EXPECT_TRUE(TradeReadouts::unlocks_hand(500, 0.5));
  EXPECT_FALSE(TradeReadouts::unlocks_hand(10, 9));
  EXPECT_FALSE(TradeReadouts::unlocks_hand(10.01, 10.01));
  EXPECT_FALSE(TradeReadouts::unlocks_hand(9, 11));
}

// 1e301 is already stored as infinity, as NaN is, while 9.9e300 is kept. Storing does not round:
// -1234.4 keeps its fraction, and only its text drops it.
TEST(TradeReadouts, BalanceStoredAndCounted) {
  struct Case {
    double value;
    double stored;
    std::string cash;  // the count's last step
  };
  const std::vector<Case> cases = {
      {1000, 1000, "$1,000"},        {2.5e6, 2.5e6, "$2.5M"},        {2e301, INF, "$2E301"},
      {1e301, INF, "$1E301"},        {9.9e300, 9.9e300, "$9.9E300"}, {NaN, INF, "$NaN"},
      {-1234.4, -1234.4, "$-1,234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(TradeReadouts::store_balance(c.value), c.stored);
    // The text is built from the value assigned, not the stored one, which is why 2e301 reads
    // $2E301 and NaN reads $NaN although both are stored as infinity.
    EXPECT_EQ(TradeReadouts::cash_text(c.value, "en"), c.cash);
  }
  EXPECT_EQ(TradeReadouts::cash_text(12345, "fr"), "12 345 $");
}

// Green needs a value strictly above the target; 1400 against 1400 is still red.
TEST(TradeReadouts, TotalValueColourAgainstTheTarget) {
  struct Case {
    double value;
    double target;
    std::string text;
  };
  const std::vector<Case> cases = {
      {990, 1400, "[right][color=red]$990"},   {1500, 1400, "[right][color=green]$1.5K"},
      {1400, 1400, "[right][color=red]$1.4K"}, {INF, 1400, "[right][color=green]$inf"},
      {2.5e6, 1e9, "[right][color=red]$2.5M"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TradeReadouts::total_value_text(c.value, c.target, "en"), c.text);
  EXPECT_EQ(TradeReadouts::total_value_plain_text(1500, "en"), "[right]$1.5K");
}

// A steady text stands for a whole count, so it exists only if no value on the way is written
// differently. 1234.9 to 1235.1 has none, since it passes from $1.23K to $1.24K; nor has 999.6 to
// 1000.1, which goes from $1,000 to $1K.
TEST(TradeReadouts, SteadyTotalValueTextOnlyWhereEveryValueBetweenAgrees) {
  struct Case {
    double a;
    double b;
    double target;
    std::optional<std::string> text;
  };
  const std::vector<Case> cases = {
      // A count from the cash to the same cash: the ends are a rounding apart.
      {1234.6, 1234.56, 1400, "[right][color=red]$1.23K"},
      {990.0, 990.0, 1400, "[right][color=red]$990"},
      {-52.4, -51.6, 0, "[right][color=red]$-52"},
      {-0.4, 0.4, 1400, "[right][color=red]$0"},
      {2.511e6, 2.512e6, 1e6, "[right][color=green]$2.51M"},
      // Across a rounding step, a range's suffix, the target or zero.
      {1234.9, 1235.1, 1400, std::nullopt},
      {999.6, 1000.1, 1400, std::nullopt},
      {1399.99, 1400.01, 1400, std::nullopt},
      {-0.6, 0.4, 1400, std::nullopt},
      // The ends of a count may land on a rounding step, or a hair short of one: the
      // blend may stray that hair past them.
      {1234.0, 1235.0, 1400, std::nullopt},
      {989.4, 989.5, 1400, std::nullopt},
      {989.0, std::nextafter(989.5, 0.0), 1400, std::nullopt},
      // Equal ends are that one value at every step, even on a rounding step.
      {1000.0, 1000.0, 1400, "[right][color=red]$1K"},
      {989.5, 989.5, 1400, "[right][color=red]$990"},
      // No figure to count, or one written with its exponent.
      {INF, INF, 1400, std::nullopt},
      {NaN, 10, 1400, std::nullopt},
      {2e15, 2.001e15, 1400, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " to " + std::to_string(c.b));
    const std::optional<std::string> steady =
        TradeReadouts::steady_total_value_text(c.a, c.b, c.target, "en");
    EXPECT_EQ(steady, c.text);
    if (!steady) continue;
    // Every step of a count between the ends shows that text.
    for (int i = 0; i <= 64; ++i)
      EXPECT_EQ(TradeReadouts::total_value_text(c.a + (c.b - c.a) * (i / 64.0), c.target, "en"),
                *steady);
  }
  // The locale's marks are part of the text.
  EXPECT_EQ(TradeReadouts::steady_total_value_text(1234.6, 1234.56, 1400, "de"),
            "[right][color=red]$1,23K");
}

// Only a gain above zero is green with a plus; no change takes the minus and firebrick. Amount and
// percentage are rounded separately: 1000.5 from 1000 is 0.5, shown as $1, and 0.05 per cent,
// shown as 0.1%.
TEST(TradeReadouts, TodaysChange) {
  const eng::Color green = *eng::named_color("green");
  const eng::Color firebrick = *eng::named_color("firebrick");
  struct Case {
    double total;
    double phase_start;
    std::string text;
    eng::Color color;
  };
  const std::vector<Case> cases = {
      {10, 1000, "[right]-$990 (-99%)", firebrick},
      {1000, 1000, "[right]-$0 (0%)", firebrick},
      {1500, 1000, "[right]+$500 (50%)", green},
      {1000.5, 1000, "[right]+$1 (0.1%)", green},
      {3e6, 1e6, "[right]+$2M (200%)", green},
      // A day that started at nothing has no per cent.
      {500, 0, "[right]+$500 (0%)", green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    const double percent = TradeReadouts::value_percent(c.total, c.phase_start);
    const auto change = TradeReadouts::today_change(c.total - c.phase_start, percent, "en");
    EXPECT_EQ(change.text, c.text);
    EXPECT_EQ(change.color, c.color);
  }
}

// (600 - 500) / 1000 is 10 per cent. A zero or NaN base gives 0 instead of an infinite or NaN
// percentage.
TEST(TradeReadouts, GainPercentOfTheDayPosition) {
  EXPECT_DOUBLE_EQ(TradeReadouts::gain_percent(600, 500, 1000), 10.0);
  EXPECT_DOUBLE_EQ(TradeReadouts::gain_percent(600, 500, 0), 0.0);
  EXPECT_DOUBLE_EQ(TradeReadouts::gain_percent(600, 500, NaN), 0.0);
}

TEST(TradeReadouts, PriceLinesAndMousePrice) {
  // The middle figure is the mean of the two ends: (90.004 + 110.2) / 2 = 100.102, shown as 100.1.
  const auto lines = TradeReadouts::price_lines(90.004, 110.2);
  EXPECT_EQ(lines.low, "90");
  EXPECT_EQ(lines.avg, "100.1");
  EXPECT_EQ(lines.high, "110.2");

  struct Case {
    double y;
    std::optional<std::string> text;
  };
  // lowLine at y 500, highLine at y 100; L 90, H 110.
  const std::vector<Case> cases = {
      {460, "$92"}, {500, "$90"}, {100, "$110"}, {300, "$100"}, {0, "$115"}, {600, "$85"},
  };
  for (const Case& c : cases) {
    // Screen y grows downwards, so the low price has the larger y. At 460 the mouse is 40 of 400
    // units above the low line, a tenth of the price span of 20, hence 92. Heights outside the
    // lines are extrapolated, not clamped: 0 gives 115.
    const auto price = TradeReadouts::mouse_price(c.y, 500, 100, 90, 110);
    ASSERT_TRUE(price.has_value());
    EXPECT_EQ(TradeReadouts::mouse_price_text(*price), *c.text) << c.y;
  }
  // Both lines at one height: the marker stays as it was.
  EXPECT_FALSE(TradeReadouts::mouse_price(300, 200, 200, 90, 110).has_value());
}

// The formatters differ in when they shorten: the first writes even 2.5e15 in full, the second
// still writes 45678 in full but shortens 1234567, and the third starts at 1000.
TEST(TradeReadouts, MoneyFormatters) {
  struct Case {
    double value;
    std::string locale;
    std::string vanilla, big, big_k;
  };
  const std::vector<Case> cases = {
      {999.6, "en", "1,000", "1,000", "1,000"},  // K only from 1000 on, before rounding
      {1000, "en", "1,000", "1,000", "1K"},
      {1234567, "en", "1,234,567", "1.23M", "1.23M"},
      {45678, "de", "45 678", "45 678", "45,68K"},
      {2.5e15, "en", "2,500,000,000,000,000", "2.5E15", "2.5E15"},
      {INF, "en", "inf", "inf", "inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(TradeReadouts::format_number_vanilla(c.value, c.locale), c.vanilla);
    EXPECT_EQ(TradeReadouts::format_number_big(c.value, c.locale), c.big);
    EXPECT_EQ(TradeReadouts::format_number_big_with_k(c.value, c.locale), c.big_k);
  }
}

// The final label turns 2e305 into $inf but still writes 1e305 out, a value for which price_text
// already gives $inf.
TEST(TradeReadouts, OpeningRevealPriceLabel) {
  EXPECT_EQ(TradeReadouts::revealed_price_text(100.004), "[right]$100");
  EXPECT_EQ(TradeReadouts::revealed_price_text(12.345), "[right]$12.35");
  EXPECT_EQ(TradeReadouts::revealed_final_price_text(2e305), "[right]$inf");
  EXPECT_EQ(TradeReadouts::revealed_final_price_text(1e305), "[right]$" + GameNumbers::text(1e305));
}

}  // namespace
}  // namespace qm
