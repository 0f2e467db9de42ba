// WeekTargets holds the report's six tables of weekly targets and the two rules that
// read them: the target of a new week (set by the daily report when a week begins) and
// the first target of the endless continuation after a victory. Keys are day numbers
// written as text: the day before a week's first day ("5" gives the week of days 6 to
// 10). The tables grow until every one reads +inf from key "80", so an endless run ends
// there unless its balance has become infinite itself.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>

namespace qm {

class WeekTargets {
 public:
  using Table = std::map<std::string, double>;

  // What the rules read of the run.
  struct Run {
    int day = 1;   // `today_rework_day` as the verdict left it
    int week = 1;  // `today_rework_week`, already the new week
    int difficulty = 0;
    int portrait_id = 1;
    bool fluid_target = false;  // `cus_fluid_target_based_on_balance`
    double balance = 1000;
    double early_week_debt_mult = 1.0;
    double week_debt_mult = 1.0;
    double week_due_debt = 1400;  // the target so far
  };

  static constexpr int EASY_DIFFICULTY = -1;
  static constexpr int PLUTO_CHAR = 9;
  // Perks, events, removals and the custom sliders only add to the factors, so their sum
  // can reach 0 or below; a target is computed with at least this factor, so no week is
  // ever won by nothing, while the stored sum still gives each removal its exact share.
  static constexpr double MIN_TARGET_MULT = 0.1;
  static double target_mult(double mult_sum) { return std::max(mult_sum, MIN_TARGET_MULT); }

  static const Table& debt_days();
  static const Table& debt_days_easy();
  static const Table& pluto_debt_days();
  static const Table& pluto_debt_days_easy();
  static const Table& debt_days_multbased();
  static const Table& debt_days_multbased_easy();

  // The target of the week that begins on `run.day`; nothing when that day does not
  // begin a week.
  static std::optional<double> new_week_target(const Run& run);
  // The endless continuation's first target, keyed by the current (victory) day and
  // always with the regular multiplier.
  static double continuation_target(const Run& run);

 private:
  // The target under `key`, or the fallback (old target x floor(day / 2)) when the
  // tables have no such key.
  static double lookup(const Run& run, const std::string& key, double mult);
};

}  // namespace qm
