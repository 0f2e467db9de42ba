/*
 * Works out a day's bonus tokens and its verdict from plain numbers, keeping no state between
 * calls. The bonus chain runs from the outperformance percent through its clamped form to the
 * Friday sum, while the verdict depends on the order of its tests. NaN and infinite values are
 * dealt with before a conversion to int.
 */
#include "game/dayend/report_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/io/log.h"

namespace qm {

// The cap is applied before the cast, so a huge token count cannot overflow the int; a negative
// cap counts as 0. With 23 tokens and a cap of 3, floor(4.6) is 4 and the result 3.
int ReportRules::interest(double tokens, int max_token_interest, bool can_earn_interest) {
  if (!can_earn_interest || !std::isfinite(tokens) || tokens <= 0) return 0;
  const double whole = std::floor(tokens / 5.0);
  return static_cast<int>(std::min(whole, static_cast<double>(std::max(max_token_interest, 0))));
}

// The negated test also turns away a NaN target. 1500 against 1400 gives 7.14, so 7; an infinite
// balance stays infinite.
double ReportRules::outperform_percent(double balance, double target) {
  if (!(target > 0) || !std::isfinite(target) || std::isnan(balance)) return 0;
  const double percent = (balance - target) / target * 100.0;
  return std::floor(percent + 0.5);
}

int ReportRules::overachievement_percent(double balance, double target) {
  const double percent = outperform_percent(balance, target);
  return static_cast<int>(
      std::clamp(percent, 0.0, static_cast<double>(MAX_OVERACHIEVEMENT_PERCENT)));
}

// Halves round up: 45 gives 5, 44 gives 4, and the top percent of 999 gives 100.
int ReportRules::monkey_bonus(int overachievement_percent) {
  return static_cast<int>(std::floor(overachievement_percent / 10.0 + 0.5));
}

// On a Friday the monkey bonus replaces the fixed 10 rather than adding to it; on other days it is
// ignored.
double ReportRules::totalt(int day, int portrait_id, int interest, int monkey_bonus) {
  if (!is_friday(day)) return interest;
  if (portrait_id == MONKEY_CHAR) return interest + monkey_bonus;
  return interest + FRIDAY_BONUS;
}

double ReportRules::judged_balance(double balance) {
  if (std::isnan(balance)) {
    eng::log_warn("Daily report: the balance is not a number; it counts as 0");
    return 0;
  }
  return balance;
}

// The tests depend on their order: a weekday balance of 0 or less falls through to the week's
// judgement, and a debt covered by shares is not liquidated but measured against the target.
// Rounding lets 1399.6 meet a target of 1400.
ReportRules::Verdict ReportRules::judge(int day, double balance, double total_assets, double target,
                                        int victory_day, bool has_won) {
  const bool finite = std::isfinite(balance);
  if (!is_friday(day) && balance > 0 && finite) return Verdict::Ordinary;
  if (balance < 0 && total_assets < 0) return Verdict::Liquidated;
  // A week's end (or a day that ends broke or infinite): the week is judged.
  if (finite && target > std::round(balance)) return has_won ? Verdict::Retired : Verdict::Fired;
  // A run whose victory day moved below today (a passive gained late) is promoted at its
  // next week's end rather than never; a won run goes on past it.
  if (finite)
    return day == victory_day || (!has_won && day > victory_day) ? Verdict::Promoted
                                                                 : Verdict::Passed;
  if (balance > 0) return Verdict::Ascended;
  // Only -inf is left: no trader survives that.
  return has_won ? Verdict::Retired : Verdict::Fired;
}

// Without stacking, `deduct` has no effect. Stacking 1500 over a target of 1400 leaves 100 with it
// and 1500 without.
double ReportRules::balance_after_pass(double balance, double target, bool stacking, bool deduct) {
  if (!stacking) return PASSED_WEEK_BALANCE;
  return deduct ? balance - target : balance;
}

// From 15 and 3, week 2 gives 20 and 5, then week 3 gives 23 and 6.
ReportRules::Prices ReportRules::inflated(Prices now, int week) {
  const bool early = week < 3;
  return {now.pack + (early ? 5 : 3), now.pill + (early ? 2 : 1)};
}

std::string_view ReportRules::name(Verdict verdict) {
  switch (verdict) {
    case Verdict::Ordinary:
      return "ordinary";
    case Verdict::Liquidated:
      return "liquidated";
    case Verdict::Fired:
      return "fired";
    case Verdict::Retired:
      return "retired";
    case Verdict::Passed:
      return "passed";
    case Verdict::Promoted:
      return "promoted";
    case Verdict::Ascended:
      return "ascended";
  }
  return "?";
}

}  // namespace qm
