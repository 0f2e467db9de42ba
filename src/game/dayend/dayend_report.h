// The daily report (`dayend_report`): the page that closes a trading day over the run
// screen's hidden chart. Entering the tree fills its texts from the run and starts its
// opening animation, which advances the week's bar and then settles the day once
// (`aftermath`): it pays the day's tokens and carries out the verdict: an ordinary day
// or a passed week moves the calendar on and shows the Next button; a lost week, a
// liquidation, the victory day or an infinite balance hands the run to its end
// screens. On a week's first day the Next button first asks for the second page
// (`inflation_display`), which raises the shop's pack and pill prices.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"
#include "game/dayend/report_rules.h"
#include "game/dayend/week_targets.h"

namespace eng {
class ProgressBar;
class RichTextLabel;
}  // namespace eng

namespace qm {

class MainScreen;
class DayCycle;

// The run's facts the weekly target rules read.
WeekTargets::Run week_target_inputs(const MainScreen& run);

class dayend_report : public eng::Control {
 public:
  static constexpr double OPENING_S = 0.6;    // the opening animation up to the bar step
  static constexpr double BAR_STEP_S = 0.25;  // the bar's step, then the settlement
  static constexpr double VERDICT_WAIT_S = 0.1;
  static constexpr double END_WAIT_S = 0.3;
  static constexpr double TARGET_WAIT_S = 0.1;
  static constexpr double INFLATION_S = 0.8;

  dayend_report();

  // The animation's calls
  void progressbar_tween();
  eng::Task aftermath();
  // The second page, at a week's first day (the run screen's Next button asks for it).
  eng::Task inflation_display();
  // The pack and pill prices the second page raises the shop's to.
  ReportRules::Prices inflated_prices() const;

  // Set before the report enters the tree
  MainScreen* mainscreen = nullptr;
  DayCycle* day_cycle = nullptr;

  // Fields
  double totalt = 0;
  int monkey_bonus = 0;
  int cur_page = 1;
  int interest = 0;
  bool settled = false;  // aftermath has run
  ReportRules::Verdict verdict = ReportRules::Verdict::Ordinary;
  std::string opening_animation;

  // Signals
  eng::Signal<> inflation_notice_done;
  eng::Signal<> settled_signal;  // after the settlement's last step (tests, tools)

  // Texts
  eng::RichTextLabel* interest_title = nullptr;
  eng::RichTextLabel* interest_title_2 = nullptr;
  eng::RichTextLabel* friday_title = nullptr;
  eng::RichTextLabel* friday_amount = nullptr;
  eng::RichTextLabel* base_reward_gold = nullptr;
  eng::RichTextLabel* base_reward_tokens = nullptr;
  eng::RichTextLabel* interest_amount = nullptr;
  eng::RichTextLabel* outperform_title = nullptr;
  eng::RichTextLabel* outperform_amount = nullptr;
  eng::RichTextLabel* day_title = nullptr;
  eng::RichTextLabel* total_amount = nullptr;
  eng::RichTextLabel* verdict_message = nullptr;
  eng::RichTextLabel* inflation_title = nullptr;
  eng::RichTextLabel* inflation_prices = nullptr;  // the new pack and pill prices
  eng::ProgressBar* progress_bar = nullptr;

 protected:
  void _enter_tree() override;
  void _exit_tree() override;

 private:
  void fill_texts();
  eng::Task play_opening();
  // The verdict's own steps; the end calls hand over to the run screen.
  eng::Task carry_out(ReportRules::Verdict v, double balance);
  // The message, then the waits before the run ends.
  eng::Task show_verdict(const std::string& message);
  void remove_weekly_events();
  void sound(std::string_view name);
  void set_new_week_target();
  int base_token_reward() const;

  bool opened_ = false;
};

}  // namespace qm
