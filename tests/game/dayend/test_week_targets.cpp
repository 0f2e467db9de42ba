// Weekly targets: the new week's target from the table of the run's kind, with the
// early or the regular multiplier, the fallback past the last key, and the endless
// continuation's first target keyed by the victory day.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "game/dayend/report_rules.h"
#include "game/dayend/week_targets.h"

namespace qm {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

struct TargetCase {
  const char* what;
  int day;
  int week;
  int difficulty;
  int portrait_id;
  bool fluid;
  double balance;
  double early;
  double regular;
  double old_target;
  std::optional<double> expected;
};

TEST(WeekTargetsTest, NewWeekTargets) {
  const TargetCase cases[] = {
      {"week 2, normal", 6, 2, 0, 1, false, 1000, 1.0, 1.0, 1400, 2100.0},
      {"week 3, normal", 11, 3, 0, 1, false, 1000, 1.0, 1.0, 2100, 3200.0},
      {"week 2 takes the early factor", 6, 2, 0, 1, false, 1000, 1.3, 1.4, 1400, 2730.0},
      {"week 3 takes the regular factor", 11, 3, 0, 1, false, 1000, 1.3, 1.4, 2730, 4480.0},
      {"day 46 takes row 45", 46, 10, 0, 1, false, 1000, 1.0, 2.0, 1e7, 2e9},
      {"easy difficulty", 6, 2, -1, 1, false, 1000, 1.0, 1.0, 1300, 1900.0},
      {"character 9", 11, 3, 0, 9, false, 1000, 1.0, 1.0, 7000, 400000.0},
      {"character 9 ignores the fluid flag", 11, 3, 0, 9, true, 5000, 1.0, 1.0, 7000, 400000.0},
      {"character 9, easy", 16, 4, -1, 9, false, 1000, 1.0, 1.0, 1, 1000000.0},
      {"fluid, reset balance", 6, 2, 0, 1, true, 1000, 1.5, 1.0, 1400, 1000 * 2.1 * 1.5},
      {"fluid, stacked balance", 6, 2, 0, 1, true, 5000, 1.0, 1.0, 1400, 5000 * 2.1},
      {"fluid, easy", 11, 3, -1, 1, true, 1000, 1.0, 2.0, 1, 1000 * 2.8 * 2.0},
      {"day 81 is out of reach", 81, 17, 0, 1, false, 1000, 1.0, 1.0, 1e162, INF},
      {"day 61, character 9", 61, 13, 0, 9, false, 1000, 1.0, 1.0, 1e147, INF},
      {"day 61, character 9, easy", 61, 13, -1, 9, false, 1000, 1.0, 1.0, 1e111, 1e111},
      {"day 66, character 9, easy", 66, 14, -1, 9, false, 1000, 1.0, 1.0, 1e111, INF},
      {"past the last key: old target x day/2", 86, 18, 0, 1, false, 1000, 1.0, 1.0, 1000, 43000.0},
      {"not a week's first day", 7, 2, 0, 1, false, 1000, 1.0, 1.0, 2100, std::nullopt},
      {"a Friday is no first day", 10, 2, 0, 1, false, 1000, 1.0, 1.0, 2100, std::nullopt},
  };
  for (const TargetCase& c : cases) {
    WeekTargets::Run run;
    run.day = c.day;
    run.week = c.week;
    run.difficulty = c.difficulty;
    run.portrait_id = c.portrait_id;
    run.fluid_target = c.fluid;
    run.balance = c.balance;
    run.early_week_debt_mult = c.early;
    run.week_debt_mult = c.regular;
    run.week_due_debt = c.old_target;
    const std::optional<double> got = WeekTargets::new_week_target(run);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
    if (c.expected) {
      EXPECT_DOUBLE_EQ(*got, *c.expected) << c.what;
    }
  }
}

TEST(WeekTargetsTest, EveryTableHasTheSameSeventeenKeys) {
  const WeekTargets::Table* tables[] = {
      &WeekTargets::debt_days(),           &WeekTargets::debt_days_easy(),
      &WeekTargets::pluto_debt_days(),     &WeekTargets::pluto_debt_days_easy(),
      &WeekTargets::debt_days_multbased(), &WeekTargets::debt_days_multbased_easy()};
  for (const WeekTargets::Table* t : tables) {
    ASSERT_EQ(t->size(), 17u);
    for (int k = 0; k <= 80; k += 5) EXPECT_TRUE(t->count(std::to_string(k))) << k;
    EXPECT_EQ(t->at("80"), INF);
  }
}

struct ContinueCase {
  int victory_day;
  int difficulty;
  int portrait_id;
  bool fluid;
  double expected;  // before the regular factor, which is 2 here
};

TEST(WeekTargetsTest, ContinuationTargetsAtTheVictoryDays) {
  const ContinueCase cases[] = {
      {20, 0, 1, false, 20000}, {25, 0, 1, false, 80000},       {30, 0, 1, false, 250000},
      {40, 0, 1, false, 1e7},   {20, -1, 1, false, 8500},       {30, -1, 1, false, 100000},
      {40, -1, 1, false, 5e6},  {30, 0, 9, false, 1e18},        {30, -1, 9, false, 1e15},
      {40, 0, 9, true, 1e41},   {30, 0, 1, true, 1000 * 250.0}, {25, -1, 1, true, 1000 * 20.0},
  };
  for (const ContinueCase& c : cases) {
    WeekTargets::Run run;
    run.day = c.victory_day;
    run.week = c.victory_day / 5;
    run.difficulty = c.difficulty;
    run.portrait_id = c.portrait_id;
    run.fluid_target = c.fluid;
    run.balance = 1000;
    run.early_week_debt_mult = 7;  // never used by the continuation
    run.week_debt_mult = 2;
    EXPECT_DOUBLE_EQ(WeekTargets::continuation_target(run), c.expected * 2)
        << "day " << c.victory_day << " difficulty " << c.difficulty << " char " << c.portrait_id;
  }
  // A victory day with no row: the old target x day/2.
  WeekTargets::Run odd;
  odd.day = 33;
  odd.week_due_debt = 100;
  EXPECT_DOUBLE_EQ(WeekTargets::continuation_target(odd), 1600);
}

// Perks, events, removals and the custom sliders can take a factor's sum to 0 or below
// (ANNIHILATE stripping RAPIDFIRE+ from an INTERN custom run leaves -0.8): the target is
// then computed with the floor of 0.1, so it stays positive and a week can still be lost.
TEST(WeekTargetsTest, AFactorSumAtOrBelowZeroStillGivesAPositiveTargetThatCanBeMissed) {
  struct FloorCase {
    double sum;
    double factor;  // the one the target is computed with
  };
  const FloorCase cases[] = {{1.0, 1.0},  {0.3, 0.3},  {0.1, 0.1},   {0.05, 0.1},
                             {0.0, 0.1},  {-0.5, 0.1}, {-0.8, 0.1},  {-3.0, 0.1}};
  for (const FloorCase& c : cases) {
    SCOPED_TRACE("factor sum " + std::to_string(c.sum));
    // Week 2 with the early factor, week 3 with the regular one, both normal tables.
    WeekTargets::Run run;
    run.day = 6;
    run.week = 2;
    run.early_week_debt_mult = c.sum;
    run.week_debt_mult = 1.0;
    const std::optional<double> week2 = WeekTargets::new_week_target(run);
    ASSERT_TRUE(week2.has_value());
    EXPECT_DOUBLE_EQ(*week2, 2100 * c.factor);
    run.day = 11;
    run.week = 3;
    run.early_week_debt_mult = 1.0;
    run.week_debt_mult = c.sum;
    const std::optional<double> week3 = WeekTargets::new_week_target(run);
    ASSERT_TRUE(week3.has_value());
    EXPECT_DOUBLE_EQ(*week3, 3200 * c.factor);
    // A target that follows the balance, and the endless continuation's first one.
    run.day = 6;
    run.week = 2;
    run.fluid_target = true;
    run.balance = 1000;
    run.early_week_debt_mult = c.sum;
    EXPECT_DOUBLE_EQ(*WeekTargets::new_week_target(run), 1000 * 2.1 * c.factor);
    run.fluid_target = false;
    run.day = 30;
    run.week_debt_mult = c.sum;
    EXPECT_DOUBLE_EQ(WeekTargets::continuation_target(run), 250000 * c.factor);
    // The week's verdict: half a dollar misses the target, the target itself meets it.
    EXPECT_EQ(ReportRules::judge(10, 0.5, 0, *week2, 40, false), ReportRules::Verdict::Fired);
    EXPECT_EQ(ReportRules::judge(10, std::ceil(*week2), 0, *week2, 40, false),
              ReportRules::Verdict::Passed);
  }
}

}  // namespace
}  // namespace qm
