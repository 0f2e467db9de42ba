/*
 * Shows a finished day's figures, pays the tokens, judges the balance and carries the run on to
 * the next day, a game over or a victory. Entering the tree starts it: the texts are filled first,
 * since that step also works out the total that is paid later, then the opening plays and the week
 * bar moves, and aftermath pays, judges and acts on the verdict. The day number, balance and week
 * target live on the run screen, so steps that read them depend on whether the verdict has already
 * changed them. Work that belongs to the day cycle is skipped or replaced by a local fallback when
 * no cycle is set. The inflation page is a separate step that raises the run-long shop prices
 * after its notice has been shown.
 */
#include "game/dayend/dayend_report.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/game_numbers.h"
#include "game/core/main_screen.h"
#include "game/core/run_text_fit.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/week_targets.h"
#include "game/tutorial/tutorial_steps.h"

namespace qm {
namespace {

// Passive ids from 10000 to 19999, both ends included, count as weekly events and are removed when
// a week is passed or the promotion is won.
constexpr int WEEKLY_EVENT_FIRST = 10000;
constexpr int WEEKLY_EVENT_LAST = 19999;
// The notice id queued when a passed week leads into SWAN_DAY.
constexpr int SWAN_NOTICE = 4;
constexpr int SWAN_DAY = 16;

eng::RichTextLabel* text_label(eng::Control& parent, const char* name, float x, float y, float w,
                               float h) {
  auto* label = parent.add_child_new<eng::RichTextLabel>(name);
  label->set_position({x, y});
  label->set_size({w, h});
  return label;
}

std::string num(double value) {
  return GameNumbers::text(value);
}

}  // namespace

// Builds the labels and the bar at fixed places; the texts come later, in fill_texts, because the
// run screen is not needed here. Lines that belong to one state, such as the verdict and the
// inflation page, start hidden.
dayend_report::dayend_report() : eng::Control("DailyReport") {
  set_size({1100.0f, 640.0f});
  set_position({100.0f, 60.0f});
  interest_title = text_label(*this, "InterestTitle", 40, 120, 700, 40);
  interest_title_2 = text_label(*this, "InterestTitle2", 40, 420, 700, 40);
  friday_title = text_label(*this, "FridayTitle", 40, 170, 700, 40);
  friday_amount = text_label(*this, "FridayAmount", 740, 170, 320, 40);
  base_reward_gold = text_label(*this, "BaseRewardGold", 740, 70, 320, 40);
  base_reward_tokens = text_label(*this, "BaseRewardTokens", 740, 20, 320, 40);
  interest_amount = text_label(*this, "InterestAmount", 740, 120, 320, 40);
  outperform_title = text_label(*this, "OutperformTitle", 40, 220, 700, 40);
  outperform_amount = text_label(*this, "OutperformAmount", 740, 220, 320, 40);
  day_title = text_label(*this, "DayTitle", 40, 20, 700, 40);
  total_amount = text_label(*this, "TotalAmount", 740, 300, 320, 40);
  verdict_message = text_label(*this, "VerdictMessage", 40, 250, 1020, 60);
  verdict_message->hide();
  // The token lines are the ones shown; the second group keeps its texts hidden.
  interest_title_2->hide();
  base_reward_gold->hide();
  inflation_title = text_label(*this, "InflationTitle", 40, 159, 1020, 60);
  inflation_title->hide();
  inflation_prices = text_label(*this, "InflationPrices", 40, 260, 1020, 120);
  inflation_prices->hide();
  progress_bar = add_child_new<eng::ProgressBar>("WeekProgress");
  progress_bar->set_position({40.0f, 560.0f});
  progress_bar->set_size({1020.0f, 30.0f});
  // The bar spans 0 to 4, one value for each of a week's five days.
  progress_bar->set_min(0);
  progress_bar->set_max(4);
}

// Asked again at payment, so the seam should give the same answer there as when the line was
// written.
int dayend_report::base_token_reward() const {
  if (day_cycle && day_cycle->seams.base_token_reward) return day_cycle->seams.base_token_reward();
  return 5;
}

void dayend_report::_enter_tree() {
  // A report put back into the tree does not open twice. Without a run screen it stays unopened,
  // so a later entry can still start it.
  if (opened_ || !mainscreen) return;
  opened_ = true;
  eng::log_info("DAILY REPORT LOADED");
  fill_texts();
  eng::start(this, play_opening());
}

void dayend_report::_exit_tree() {
  if (opened_) eng::log_info("DAILY REPORT EXITED ");
}

// Besides writing the labels, this stores monkey_bonus, interest and totalt. aftermath pays from
// totalt, so this must have run before it.
void dayend_report::fill_texts() {
  MainScreen& run = *mainscreen;
  const int day = run.calendar.today_rework_day();
  const bool friday = ReportRules::is_friday(day);
  const double balance = ReportRules::judged_balance(run.balance);
  const double target = run.week_due_debt;

  // 1. Interest heading
  const int cap = run.can_earn_interest ? run.max_token_interest : 0;
  // The translation carries XXX where the cap goes. A translation without it is shown unchanged,
  // and a run that cannot earn interest shows a cap of 0.
  std::string heading = eng::tr("+1 INTEREST PER 5 TOKENS(MAX XXX):");
  if (auto at = heading.find("XXX"); at != std::string::npos) heading.replace(at, 3, num(cap));
  interest_title->set_text(heading);
  interest_title_2->set_text(eng::tr("+1 INTEREST PER 5 TOKENS(MAX ") + num(cap) + eng::tr("):"));

  // 2. The inflation page's title and the verdict message on one line each. The
  // message a passed week shows is the label's own; the other verdicts write theirs.
  verdict_message->set_text("[center]" + eng::tr("TARGET MET. WEEK PASSED."));
  RunTextFit::adjust_font_size(*inflation_title, 45, 8, 159);
  RunTextFit::adjust_font_size(*verdict_message, 32, 8, 250);

  // 3. Opening animation
  opening_animation = friday ? "ready5_FRIDAY" : "ready5";

  // 4. Friday line
  monkey_bonus = 0;
  if (friday) {
    if (run.portrait_id == ReportRules::MONKEY_CHAR) {
      const int percent = ReportRules::overachievement_percent(balance, target);
      monkey_bonus = ReportRules::monkey_bonus(percent);
      friday_title->set_text(eng::tr("OVERACHIEVEMENT BONUS (+") + num(percent) + eng::tr("%):"));
      // Bonuses of 0 and 1 take the singular word, 2 and more the plural.
      friday_amount->set_text("[right]+" + num(monkey_bonus) +
                              eng::tr(monkey_bonus < 2 ? " TOKEN" : " TOKENS"));
    } else {
      friday_title->set_text(eng::tr("WEEKLY BONUS:"));
      // The balance must be above the target: one exactly equal to it shows +0.
      friday_amount->set_text(eng::tr(balance > target ? "[right]+10 TOKENS" : "[right]+0 TOKEN"));
    }
  } else {
    friday_title->hide();
    friday_amount->hide();
  }

  // 5. Base reward
  const int reward = base_token_reward();
  // A reward of zero or less gets no plus sign, so a negative one reads with its own minus.
  const std::string plus = reward > 0 ? "[right]+" : "[right]";
  base_reward_gold->set_text(plus + num(reward) + eng::tr(" GOLD"));
  base_reward_tokens->set_text(plus + num(reward) + eng::tr(" TOKENS"));

  // 6. Interest, on the tokens held before the payment
  interest = ReportRules::interest(run.tokens, run.max_token_interest, run.can_earn_interest);
  interest_amount->set_text("[right]+" + num(interest) + eng::tr(" TOKEN(S)"));

  // 7. Outperformance (shows, pays nothing)
  const double percent = ReportRules::outperform_percent(balance, target);
  // Whole hundreds of percent above the target: 250% gives 2, while -30% gives -1, which the clamp
  // below shows as 0.
  const double hundreds = std::floor(percent / 100.0);
  // Below the target the line shows the shortfall as it is, not as "+-".
  const std::string head = eng::tr("OUTPERFORMED TARGET (+");
  // Dropping the last character removes the plus, so -30 reads "(-30%)". This relies on the
  // translated heading ending in that one-byte sign.
  outperform_title->set_text(percent < 0 ? head.substr(0, head.size() - 1) + num(percent) + "%)"
                                         : head + num(percent) + "%)");
  outperform_amount->set_text("[right]+" + num(std::clamp(hundreds, 0.0, 5.0)) + eng::tr(" GOLD"));
  // Sent from 100% upwards, and not capped by the 5 that limits the shown amount.
  if (hundreds > 0) run.signals.target_beaten_100.emit();

  // 8. Day line
  std::string day_line = eng::tr("DAY XXX COMPLETE!");
  if (auto at = day_line.find("XXX"); at != std::string::npos) day_line.replace(at, 3, num(day));
  day_title->set_text(day_line);

  // 9. Total
  totalt = ReportRules::totalt(day, run.portrait_id, interest, monkey_bonus);
  total_amount->set_text("[right]+" + num(totalt) + eng::tr(" TOKENS"));

  // 10. Week progress
  progress_bar->set_value(((day - 1) % 5 + 5) % 5);
}

// The wait after the tween starts is as long as the tween, so the bar has its time to arrive
// before the payment and verdict.
eng::Task dayend_report::play_opening() {
  co_await eng::wait(this, OPENING_S);
  progressbar_tween();
  co_await eng::wait(this, BAR_STEP_S);
  co_await aftermath();
}

void dayend_report::progressbar_tween() {
  const double from = progress_bar->get_value();
  // A full bar runs back to 0 for the new week; otherwise it moves one day on, for example from 2
  // to 3.
  const double to = from >= 4 ? 0 : from + 1;
  eng::ProgressBar* bar = progress_bar;
  create_tween()->tween_method<double>(
      this, [bar](double v) { bar->set_value(v); }, from, to, BAR_STEP_S);
}

eng::Task dayend_report::aftermath() {
  // The flag is set before the first wait, so a second call made while this one is suspended
  // returns without paying again.
  if (settled || !mainscreen) co_return;
  settled = true;
  MainScreen& run = *mainscreen;

  // 1. Pay, whatever the verdict; the count never falls below 0.
  run.position_fields.set_tokens(run.tokens + totalt + base_token_reward());
  run.update_readouts();

  // 2. A balance that is not a number is an error: judged, and kept, as 0.
  if (std::isnan(run.balance)) run.balance = ReportRules::judged_balance(run.balance);

  // 3. Verdict
  const int day = run.calendar.today_rework_day();
  // Without the seam, the holdings are valued as shares times the current price.
  const double assets = day_cycle && day_cycle->seams.total_assets
                            ? day_cycle->seams.total_assets()
                            : run.share_stack * run.current_price;
  verdict = ReportRules::judge(day, run.balance, assets, run.week_due_debt,
                               run.calendar.victory_day(), run.has_won());
  // Sent before the verdict is carried out, while the balance still includes the week's target and
  // the day has not advanced.
  if (verdict != ReportRules::Verdict::Ordinary && verdict != ReportRules::Verdict::Liquidated)
    run.signals.week_finished.emit();
  // The balance is passed by value, so the final score can keep the amount that was judged even
  // after a deduction changes the run's own.
  co_await carry_out(verdict, run.balance);

  // 4. The new week's target, once the verdict's own steps are over.
  co_await eng::wait(this, TARGET_WAIT_S);
  // Read again because the Ordinary and Passed verdicts have moved the day on; the new target
  // belongs to the day now beginning.
  const int day_after = run.calendar.today_rework_day();
  if (ReportRules::is_week_start(day_after)) set_new_week_target();
  settled_signal.emit();
}

// A plain snapshot of the run. Taken after a passed week, it holds the balance left after the
// deduction, together with the old target.
WeekTargets::Run week_target_inputs(const MainScreen& run) {
  WeekTargets::Run in;
  in.day = run.calendar.today_rework_day();
  in.week = run.calendar.today_rework_week();
  in.difficulty = run.difficulty;
  in.portrait_id = run.portrait_id;
  in.fluid_target = run.cus_fluid_target_based_on_balance;
  in.balance = run.balance;
  in.early_week_debt_mult = run.early_week_debt_mult;
  in.week_debt_mult = run.week_debt_mult;
  in.week_due_debt = run.week_due_debt;
  return in;
}

void dayend_report::set_new_week_target() {
  MainScreen& run = *mainscreen;
  const WeekTargets::Run in = week_target_inputs(run);
  const std::optional<double> target = WeekTargets::new_week_target(in);
  // No value means the current target stays.
  if (!target) return;
  // Going through the cycle lets the readout count to the new amount; the fallback only stores it.
  if (day_cycle)
    day_cycle->set_week_due_debt(*target);
  else
    run.week_due_debt = *target;
}

void dayend_report::remove_weekly_events() {
  MainScreen& run = *mainscreen;
  // The ids are gathered first, because removing a passive may change the list being walked.
  std::vector<int> events;
  for (int id : run.all_passive_indexes)
    if (id >= WEEKLY_EVENT_FIRST && id <= WEEKLY_EVENT_LAST) events.push_back(id);
  for (int id : events) {
    if (day_cycle && day_cycle->seams.remove_passive) day_cycle->seams.remove_passive(id);
  }
}

void dayend_report::sound(std::string_view name) {
  if (day_cycle) day_cycle->sound(name);
}

// Takes the untranslated text and translates it here. An empty message keeps the "TARGET MET" line
// that fill_texts wrote.
eng::Task dayend_report::show_verdict(const std::string& message) {
  co_await eng::wait(this, VERDICT_WAIT_S);
  if (!message.empty()) {
    verdict_message->set_text("[center]" + eng::tr(message));
    RunTextFit::adjust_font_size(*verdict_message, 32, 8, 250);
  }
  verdict_message->show();
  sound("verdict");
  co_await eng::wait(this, END_WAIT_S);
}

// The balance argument is the judged amount, kept for the final score; run.balance is what the
// deductions change. The end sequences are started on the cycle and not awaited, so aftermath goes
// on while they play.
eng::Task dayend_report::carry_out(ReportRules::Verdict v, double balance) {
  MainScreen& run = *mainscreen;
  using V = ReportRules::Verdict;
  const int day = run.calendar.today_rework_day();
  // Taken before any verdict advances the day, so a game-over reason names the day that was
  // judged.
  const std::string day_text = num(day);
  auto show_next = [this] {
    if (!day_cycle) return;
    day_cycle->next_button_control->show();
    day_cycle->next_button->grab_focus();
  };
  auto hide_trade = [this] {
    if (day_cycle) day_cycle->hide_trade_buttons();
  };
  switch (v) {
    case V::Ordinary:
      run.calendar.set_today_rework_day(day + 1);
      show_next();
      hide_trade();
      // At these two tutorial codes the Next button is visible but locked, and the step advances
      // half a second later.
      if (run.tutorial_enabled && day_cycle &&
          (TutorialSteps::code_of(run.tuto_current_step) == 150 ||
           TutorialSteps::code_of(run.tuto_current_step) == 290)) {
        day_cycle->next_button->set_disabled(true);
        co_await eng::wait(this, 0.5);
        run.tuto_current_step += 1;
      }
      break;
    case V::Liquidated:
    case V::Fired:
    case V::Retired: {
      const char* message = v == V::Liquidated ? "INSUFFICIENT BALANCE. LIQUIDATED."
                            : v == V::Fired    ? "FAILURE. TARGET UNMET."
                                               : "RETIRING... TARGET UNMET.";
      const char* reason = v == V::Liquidated ? "LIQUIDATED ON DAY: "
                           : v == V::Fired    ? "FIRED ON DAY: "
                                              : "RETIRED ON DAY: ";
      co_await show_verdict(message);
      run.fin_score = balance;
      if (day_cycle) eng::start(day_cycle, day_cycle->game_over(eng::tr(reason) + day_text));
      break;
    }
    case V::Passed:
      co_await show_verdict("");
      // The week is won: a cheer and the green shake (its quiet flash for players who
      // turned flashes off).
      sound("pass");
      if (day_cycle && day_cycle->seams.play_animation)
        day_cycle->seams.play_animation(run.enable_flash ? "ScreenShake_Green"
                                                         : "ScreenShake_Green_lessflash");
      // The deduction must use the old target, so it comes before aftermath sets the new one.
      run.balance = ReportRules::balance_after_pass(
          run.balance, run.week_due_debt, run.cus_stacking_balance, run.cus_deduct_balance);
      run.calendar.set_today_rework_day(day + 1);
      run.restart_value_reference();
      show_next();
      hide_trade();
      // Passing the week on day 15 makes the next day 16 and unlocks the notice and the
      // achievement.
      if (day + 1 == SWAN_DAY && day_cycle) {
        day_cycle->ach_unlocked(SWAN_NOTICE);
        day_cycle->set_achievement("ACH_ULC_SWAN");
      }
      remove_weekly_events();
      break;
    case V::Promoted:
      co_await show_verdict("PROMOTION APPROVED.");
      // The score is stored before the deduction. The day is not advanced in this branch, and the
      // victory sequence takes over from the Next button.
      run.fin_score = balance;
      run.balance = ReportRules::balance_after_pass(
          run.balance, run.week_due_debt, run.cus_stacking_balance, run.cus_deduct_balance);
      run.restart_value_reference();
      if (day_cycle) eng::start(day_cycle, day_cycle->victory(eng::tr("PROMOTED")));
      remove_weekly_events();
      break;
    case V::Ascended:
      // Saving is switched off before the first wait, so the flag already holds while the message
      // is processed and the ending starts.
      run.can_save = false;
      co_await eng::wait(this, VERDICT_WAIT_S);
      verdict_message->set_text("[center]" + eng::tr("PROCESSING..."));
      verdict_message->show();
      sound("verdict");
      run.view.continue_button->set_disabled(true);
      co_await eng::wait(this, END_WAIT_S);
      run.fin_score = balance;
      if (day_cycle) eng::start(day_cycle, day_cycle->victory(eng::tr("ASCENDED")));
      break;
  }
}

ReportRules::Prices dayend_report::inflated_prices() const {
  ReportRules::Prices now;
  // Without a cycle there are no shop prices to raise, so the default values are returned.
  if (!day_cycle) return now;
  now.pack = day_cycle->shop_defaults->perk_buy_cost;
  now.pill = day_cycle->shop_defaults->pill_buy_cost();
  const int week = mainscreen ? mainscreen->calendar.today_rework_week() : 1;
  return ReportRules::inflated(now, week);
}

eng::Task dayend_report::inflation_display() {
  // The page stands alone: the day's lines would run through its title.
  for (eng::Node* child : get_children())
    if (auto* line = dynamic_cast<eng::RichTextLabel*>(child)) line->hide();
  // Worked out once, before the wait, so the prices stored afterwards are exactly those the page
  // showed.
  const ReportRules::Prices raised = inflated_prices();
  inflation_title->set_text("[center]" + eng::tr("INFLATION! PRICES HAVE RISEN."));
  RunTextFit::adjust_font_size(*inflation_title, 45, 8, 159);
  inflation_prices->set_text("[center]" + eng::tr("PERK PACK: ") + num(raised.pack) +
                             eng::tr(" TOKENS") + "\n" + eng::tr("PILL: ") + num(raised.pill) +
                             eng::tr(" TOKENS"));
  inflation_title->show();
  inflation_prices->show();
  co_await eng::wait(this, INFLATION_S);
  inflation_notice_done.emit();
  if (mainscreen && day_cycle) {
    ShopDefaults& shop = *day_cycle->shop_defaults;
    shop.perk_buy_cost = raised.pack;
    shop.set_pill_buy_cost(raised.pill);
  }
  // The page counts as reached once the raised prices are stored; after that the Next button is
  // unlocked, including when a tutorial step had locked it.
  cur_page = 2;
  if (day_cycle) {
    day_cycle->next_button->set_disabled(false);
    day_cycle->next_button->grab_focus();
  }
}

}  // namespace qm
