/*
 * Turns the run's day, week, tick, clock and age values into label texts, kept in one record that
 * a listener reads when labels_changed fires. The weekday and week come from static rules built on
 * a five-day week, and the setters use them: setting the day also sets the week, whose setter
 * sends the signal. Fitting, shaking and skill switching go through optional seams, and an unset
 * seam skips its step.
 */
#include "game/turn/calendar.h"

#include "engine/io/translation.h"
#include "game/core/game_numbers.h"

namespace qm {

namespace {

// The remainder of a negative value is negative in C++, so the divisor is added and the remainder
// taken again: -3 by 5 gives -3, then 2.
int positive_mod(int value, int divisor) {
  return ((value % divisor) + divisor) % divisor;
}

// Whole-number division rounded up, also for days below 1.
int div_round_up(int value, int divisor) {
  int q = value / divisor;
  // Division cuts toward zero, which already rounds a negative value up, so only positive ones
  // need the extra 1: 7 by 5 gives 2, -7 by 5 gives -1.
  if (value % divisor != 0 && value > 0) q += 1;
  return q;
}

}  // namespace

// ---- Pure rules

std::string Calendar::weekday_text(int day) {
  if (day == 0) return "[center]MON";
  switch (positive_mod(day, 5)) {
    case 0:
      return "[center]FRI";
    case 4:
      return "[center]THU";
    case 3:
      return "[center]WED";
    case 2:
      return "[center]TUE";
    default:
      return "[center]MON";
  }
}

bool Calendar::is_friday(int day) {
  // Day 0 divides evenly by 5 but counts as a Monday, as in weekday_text.
  return day != 0 && positive_mod(day, 5) == 0;
}

int Calendar::week_of(int day) {
  return div_round_up(day, 5);
}

int Calendar::weeks_in(int victory_day) {
  return div_round_up(victory_day, 5);
}

// ---- Setters

void Calendar::set_today_rework_day(int day) {
  today_rework_day_ = day;
  labels_.AgeText = eng::tr("DAY    ") + std::to_string(day) + "/" + std::to_string(victory_day_);
  labels_.DayText = eng::tr(weekday_text(day));
  labels_.DayText_color = std::string(is_friday(day) ? FRIDAY_COLOR : WEEKDAY_COLOR);
  // This text still carries the old week; the week setter called last writes it again before the
  // signal goes out.
  labels_.DayText4 = week_label();
  labels_.DayText3 = day_label();
  fit("DayText3", 20, 8, DAY_LABEL_Y);
  fit("DayText4", 20, 8, WEEK_LABEL_Y);
  // Runs the week's setter, which emits for both.
  set_today_rework_week(week_of(day));
}

void Calendar::set_today_rework_week(int week) {
  today_rework_week_ = week;
  labels_.MonthText = eng::tr("WEEK ") + std::to_string(week);
  labels_.DayText4 = week_label();
  fit("DayText4", 20, 8, WEEK_LABEL_Y);
  labels_changed.emit();
}

void Calendar::set_victory_day(int day) {
  victory_day_ = day;
  labels_.DayText3 = day_label();
  // The week total depends on the last day too: 40 days make 8 weeks, 30 make 6.
  labels_.DayText4 = week_label();
  labels_.AgeText =
      eng::tr("DAY ") + std::to_string(today_rework_day_) + "/" + std::to_string(victory_day_);
  fit("DayText3", 20, 8, DAY_LABEL_Y);
  fit("DayText4", 20, 8, WEEK_LABEL_Y);
  labels_changed.emit();
}

void Calendar::set_remaining_tick(double ticks) {
  remaining_tick_ = ticks;
  std::string value = GameNumbers::text(ticks);
  labels_.RemainingTickText = ticks <= 9 ? "0" + value : value;
  if (seams.shake_tick_counter) seams.shake_tick_counter();
  labels_changed.emit();
}

// Zero switches the skills on, and any other value switches them off. No label shows this number,
// so no signal is sent.
void Calendar::set_temp_tick(int ticks) {
  temp_tick_ = ticks;
  if (ticks == 0) {
    if (seams.enable_all_skill) seams.enable_all_skill();
  } else if (seams.disable_all_skill) {
    seams.disable_all_skill();
  }
}

void Calendar::add_trait_hours(int hours) {
  // Both totals grow by the same hours, so their difference, the hour that is saved, stays put: 16
  // with 2 added closes at 18 and still saves 16.
  trait_hours_ += hours;
  set_day_end_hour(day_end_hour_ + hours);
}

void Calendar::set_day_end_hour(int hour) {
  day_end_hour_ = hour;
  labels_.targetText = eng::tr("[left]THIS WEEK'S TARGET");
  fit("targetText", 18, 8, TARGET_LABEL_Y);
  labels_changed.emit();
}

void Calendar::set_today_age(int age) {
  today_age_ = age;
  labels_.AgeTextProfile = "AGE: " + std::to_string(age);
  labels_changed.emit();
}

// The hour and minute are plain public fields, so whoever changes them has to call this for the
// labels to follow. Only the minute is padded: 9 and 5 give "9:05".
void Calendar::update_time_label() {
  std::string minute = (today_minute < 10 ? "0" : "") + std::to_string(today_minute);
  std::string text = std::to_string(today_hour) + ":" + minute;
  labels_.DateText = text;
  labels_.DateTextShop = text;
  labels_.DateText2 = text;
  labels_changed.emit();
}

// ---- Helpers

std::string Calendar::mark() const {
  return seams.marks_shown && seams.marks_shown() ? std::string(MARK) : std::string();
}

std::string Calendar::day_label() const {
  return eng::tr("[right]DAY: ") + std::to_string(today_rework_day_) + "/" +
         std::to_string(victory_day_) + mark();
}

std::string Calendar::week_label() const {
  return eng::tr("[right]WEEK: ") + std::to_string(today_rework_week_) + "/" +
         std::to_string(weeks_in(victory_day_)) + mark();
}

void Calendar::fit(std::string_view label, int max_size, int min_size, int y) {
  if (seams.fit_label) seams.fit_label(label, max_size, min_size, y);
}

}  // namespace qm
