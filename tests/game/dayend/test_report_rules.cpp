// The report's sums and its verdict as plain rules: the verdict table, the interest,
// THE HAND's bonus, the Friday total and the balance a passed week leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/io/log_capture.h"
#include "game/dayend/report_rules.h"

namespace qm {
namespace {

using V = ReportRules::Verdict;
constexpr double INF = std::numeric_limits<double>::infinity();
// NaN compares unequal even to itself, so an unconverted one would slip through the comparisons in
// a verdict.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct VerdictCase {
  const char* what;
  int day;
  double balance;
  double assets;
  double target;
  bool has_won;
  V expected;
};

TEST(ReportRulesTest, VerdictTable) {
  // The cases also fix which rule wins when several could apply. Liquidation needs both balance
  // and assets below 0, so -5 with assets of 10 is Fired; it also outranks an earlier victory.
  // Positive infinity gives Ascended even on the victory day. The Friday comparison rounds: 1399.5
  // counts as 1400 and passes, 1399.4 does not.
  const VerdictCase cases[] = {
      {"an ordinary day", 3, 900, 0, 1400, false, V::Ordinary},
      {"an ordinary day far below target", 4, 1, 0, 1400, false, V::Ordinary},
      {"liquidated mid-week", 3, -5, -1, 1400, false, V::Liquidated},
      {"liquidated on a Friday", 5, -5, -1, 1400, false, V::Liquidated},
      {"liquidated even after a victory", 33, -5, -1, 1400, true, V::Liquidated},
      {"broke but holding shares: judged, fired", 3, -5, 10, 1400, false, V::Fired},
      {"exactly 0 mid-week: fired", 2, 0, 0, 1400, false, V::Fired},
      {"Friday below target: fired", 5, 1399.4, 0, 1400, false, V::Fired},
      {"Friday within half a unit: passed", 5, 1399.5, 0, 1400, false, V::Passed},
      {"Friday on target: passed", 10, 2100, 0, 2100, false, V::Passed},
      {"Friday below target after a victory: retired", 35, 10, 0, 1e6, true, V::Retired},
      {"Friday above target after a victory: passed", 35, 2e6, 0, 1e6, true, V::Passed},
      {"victory day on target: promoted", 30, 250000, 0, 250000, false, V::Promoted},
      {"victory day below target: fired", 30, 100, 0, 250000, false, V::Fired},
      {"infinite mid-week: ascended", 2, INF, 0, 1400, false, V::Ascended},
      {"infinite on the victory day: ascended", 30, INF, 0, 1400, false, V::Ascended},
      {"infinite after a victory: ascended", 33, INF, 0, 1e9, true, V::Ascended},
      {"an infinite target on a Friday after a victory: retired", 85, 1e300, 0, INF, true,
       V::Retired},
      {"minus infinity is a loss, never a win", 3, -INF, 0, 1400, false, V::Fired},
  };
  // The victory day is 30 throughout, which is why the Friday rows on day 30 expect Promoted where
  // another Friday gives Passed.
  for (const VerdictCase& c : cases)
    EXPECT_EQ(ReportRules::judge(c.day, c.balance, c.assets, c.target, 30, c.has_won), c.expected)
        << c.what << " (got "
        << ReportRules::name(
               ReportRules::judge(c.day, c.balance, c.assets, c.target, 30, c.has_won))
        << ")";
}

TEST(ReportRulesTest, NotANumberCountsAsZeroAndIsLogged) {
  // Must exist before the call whose message it is to catch.
  eng::LogCapture log;
  EXPECT_EQ(ReportRules::judged_balance(NaN), 0);
  EXPECT_TRUE(log.contains("not a number"));
  // Day 3 is no Friday, yet the replaced balance of 0 is enough to be fired.
  EXPECT_EQ(ReportRules::judge(3, ReportRules::judged_balance(NaN), 0, 1400, 30, false), V::Fired);
  // Infinity has to pass through unchanged, or the Ascended verdict could never be reached.
  EXPECT_EQ(ReportRules::judged_balance(INF), INF);
}

TEST(ReportRulesTest, TokenSums) {
  struct InterestCase {
    double tokens;
    int cap;
    bool on;
    int expected;
  };
  // One token for each full five held, up to the cap: 23 gives 4, 4 gives 0, and 1e9 stops at the
  // cap of 3. Negative and infinite holdings earn 0.
  for (const InterestCase& c : {InterestCase{27, 5, true, 5},
                                {23, 5, true, 4},
                                {23, 5, false, 0},
                                {4, 5, true, 0},
                                {-10, 5, true, 0},
                                {1e9, 3, true, 3},
                                {INF, 5, true, 0}})
    EXPECT_EQ(ReportRules::interest(c.tokens, c.cap, c.on), c.expected) << c.tokens;

  struct MonkeyCase {
    double balance;
    double target;
    int percent;
    int bonus;
  };
  // The percentage is the excess over the target: 3500 against 1400 is 150% over. Eleven times the
  // target would be 1000% and is held at 999. A balance below the target or a target of 0 gives 0.
  // The bonus is a tenth, rounded, so 999 becomes 100.
  for (const MonkeyCase& c : {MonkeyCase{2.5 * 1400, 1400, 150, 15},
                              {11 * 1400, 1400, 999, 100},
                              {1400, 1400, 0, 0},
                              {100, 1400, 0, 0},
                              {1000, 0, 0, 0}}) {
    const int percent = ReportRules::overachievement_percent(c.balance, c.target);
    EXPECT_EQ(percent, c.percent) << c.balance;
    EXPECT_EQ(ReportRules::monkey_bonus(percent), c.bonus) << c.balance;
  }

  // Friday: interest + 10 for most, interest + the bonus for THE HAND; weekdays interest only.
  EXPECT_EQ(ReportRules::totalt(5, 1, 4, 0), 14);
  EXPECT_EQ(ReportRules::totalt(5, 2, 4, 15), 19);
  EXPECT_EQ(ReportRules::totalt(4, 2, 4, 15), 4);
  EXPECT_EQ(ReportRules::totalt(4, 1, 4, 0), 4);
}

TEST(ReportRulesTest, BalanceAfterAPassedWeek) {
  // With the first flag false the week ends at 1000 whatever the second flag says. With it true,
  // the second decides whether the target is deducted, 5000 - 1400 = 3600, or the full 5000 is
  // kept.
  EXPECT_EQ(ReportRules::balance_after_pass(5000, 1400, false, false), 1000);
  EXPECT_EQ(ReportRules::balance_after_pass(5000, 1400, false, true), 1000);
  EXPECT_EQ(ReportRules::balance_after_pass(5000, 1400, true, true), 3600);
  EXPECT_EQ(ReportRules::balance_after_pass(5000, 1400, true, false), 5000);
}

}  // namespace
}  // namespace qm
