// ReportRules are the daily report's sums and its verdict, as plain functions of the
// run's numbers: the interest, the Friday bonus (or the overachievement bonus of THE
// HAND), the outperformance percent, the day's bonus tokens, the verdict of a day and
// the balance a passed week leaves. The report node shows and carries them out.
#pragma once

#include <string_view>

namespace qm {

class ReportRules {
 public:
  enum class Verdict {
    Ordinary,    // not a Friday, balance above 0 and finite: the day goes on
    Liquidated,  // balance and held shares both below 0
    Fired,       // the week's target unmet
    Retired,     // the same after a won run (the endless continuation)
    Passed,      // the week's target met
    Promoted,    // met on the victory day
    Ascended,    // the balance has become infinite
  };

  static constexpr int MONKEY_CHAR = 2;
  static constexpr int FRIDAY_BONUS = 10;
  static constexpr int MAX_OVERACHIEVEMENT_PERCENT = 999;
  static constexpr double PASSED_WEEK_BALANCE = 1000;

  static bool is_friday(int day) { return day % 5 == 0; }
  static bool is_week_start(int day) { return (day - 1) % 5 == 0; }

  // Whole tokens: 1 per 5 held, at most the cap, none while interest is off.
  static int interest(double tokens, int max_token_interest, bool can_earn_interest);
  // (balance - target) / target in percent, rounded halves up; 0 for a target of 0 or
  // below, so that the report never divides by nothing.
  static double outperform_percent(double balance, double target);
  // THE HAND's Friday bonus: the percent clamped to 0..999, and that divided by 10.
  static int overachievement_percent(double balance, double target);
  static int monkey_bonus(int overachievement_percent);
  // The day's bonus tokens, the base reward not included.
  static double totalt(int day, int portrait_id, int interest, int monkey_bonus);

  // The balance the verdict judges: a NaN is an error, not a fortune. It counts as 0
  // (and so as a lost week), never as the infinite balance a run can really reach.
  static double judged_balance(double balance);
  static Verdict judge(int day, double balance, double total_assets, double target, int victory_day,
                       bool has_won);
  // A passed or promoted week's balance: 1000, unless the run stacks its balance (then
  // less the target when it deducts it).
  static double balance_after_pass(double balance, double target, bool stacking, bool deduct);

  // The shop's pack and pill prices at a week's start: +5 and +2 up to week 2, +3 and
  // +1 from week 3 on (`week` is the week that has just begun).
  struct Prices {
    int pack = 15;
    int pill = 3;
  };
  static Prices inflated(Prices now, int week);

  static std::string_view name(Verdict verdict);
};

}  // namespace qm
