/*
 * Works out a week's target from the run's state. Both public rules turn a day into a text key,
 * raise the multiplier to its minimum and hand over to lookup, which picks a table by difficulty,
 * portrait and the fluid flag. The tables are built on first use and then shared by reference.
 */
#include "game/dayend/week_targets.h"

#include <limits>

namespace qm {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// Value i goes under key i * 5, so the third value is under "10" and the last under "80". Since
// every table has the same keys, lookup can test one table and call at() on another.
WeekTargets::Table make(const double (&values)[17]) {
  WeekTargets::Table table;
  for (int i = 0; i < 17; ++i) table[std::to_string(i * 5)] = values[i];
  return table;
}

}  // namespace

const WeekTargets::Table& WeekTargets::debt_days() {
  static const Table t = make({1400, 2100, 3200, 6000, 20000, 80000, 250000, 1000000, 10000000, 1e9,
                               1e12, 1e18, 1e36, 1e72, 1e108, 1e162, INF});
  return t;
}

const WeekTargets::Table& WeekTargets::debt_days_easy() {
  static const Table t = make({1300, 1900, 2800, 4300, 8500, 20000, 100000, 500000, 5000000, 1e8,
                               1e11, 1e18, 1e36, 1e72, 1e108, 1e162, INF});
  return t;
}

const WeekTargets::Table& WeekTargets::pluto_debt_days() {
  static const Table t = make({1400, 7000, 400000, 8e7, 5e10, 3e14, 1e18, 1e30, 1e41, 1e60, 1e90,
                               1e147, INF, INF, INF, INF, INF});
  return t;
}

const WeekTargets::Table& WeekTargets::pluto_debt_days_easy() {
  static const Table t = make({1300, 4500, 50000, 1000000, 5e7, 3e11, 1e15, 1e24, 1e32, 1e45, 1e69,
                               1e111, 1e111, INF, INF, INF, INF});
  return t;
}

const WeekTargets::Table& WeekTargets::debt_days_multbased() {
  // These are factors of the balance, not amounts: 1.4 with a balance of 1000 and a multiplier of
  // 1 gives 1400.
  static const Table t = make(
      {1.4, 2.1, 3.2, 6, 20, 80, 250, 1000, 10000, 1e6, 1e9, 1e15, 1e33, 1e69, 1e105, 1e159, INF});
  return t;
}

const WeekTargets::Table& WeekTargets::debt_days_multbased_easy() {
  static const Table t = make(
      {1.3, 1.9, 2.8, 4.3, 8.5, 20, 100, 500, 5000, 1e5, 1e8, 1e15, 1e33, 1e69, 1e105, 1e159, INF});
  return t;
}

double WeekTargets::lookup(const Run& run, const std::string& key, double mult) {
  const bool easy = run.difficulty == EASY_DIFFICULTY;
  const Table& fixed = easy ? debt_days_easy() : debt_days();
  const auto row = fixed.find(key);
  if (row == fixed.end()) {
    // Day 86 asks for the absent key "85" and gets the old target times 43; mult is not applied on
    // this path.
    const double target = run.week_due_debt * static_cast<double>(run.day / 2);
    return target;
  }
  // Tested before the fluid flag, so this portrait uses its own tables even when both hold.
  if (run.portrait_id == PLUTO_CHAR)
    return (easy ? pluto_debt_days_easy() : pluto_debt_days()).at(key) * mult;
  if (run.fluid_target)
    return run.balance * (easy ? debt_days_multbased_easy() : debt_days_multbased()).at(key) * mult;
  return row->second * mult;
}

std::optional<double> WeekTargets::new_week_target(const Run& run) {
  // Days 1, 6 and 11 pass; day 8 leaves a remainder of 2 and gives nothing.
  if ((run.day - 1) % 5 != 0) return std::nullopt;
  const double mult = run.week <= 2 ? run.early_week_debt_mult : run.week_debt_mult;
  return lookup(run, std::to_string(run.day - 1), target_mult(mult));
}

double WeekTargets::continuation_target(const Run& run) {
  // Uses the day itself, not the day before: victory on day 40 reads "40", the key day 41 would
  // give in new_week_target.
  return lookup(run, std::to_string(run.day), target_mult(run.week_debt_mult));
}

}  // namespace qm
