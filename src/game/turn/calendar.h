#pragma once
// Calendar is the run's day counting as the day loop uses it: the day counter
// `today_rework_day` with the week derived from it, the last day `victory_day`, the
// day's tick gate `remaining_tick`, the bars owed outside card play `temp_tick`, and
// the older market clock, close hour and age that only feed their labels. Each setter
// rewrites the texts of its labels here and emits `labels_changed`; the run screen's
// view copies them into its label nodes. Fitting a label to one line and shaking the
// tick counter are the view's, asked for through the seams.

#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/signal.h"
#include "game/core/seam_list.h"

namespace qm {

class Calendar {
 public:
  static constexpr std::string_view FRIDAY_COLOR = "9E0606F6";   // red
  static constexpr std::string_view WEEKDAY_COLOR = "03FF65C4";  // green
  static constexpr std::string_view MARK = "[i][color=Mediumorchid]?";
  static constexpr int DAY_LABEL_Y = 611;
  static constexpr int WEEK_LABEL_Y = 631;
  static constexpr int TARGET_LABEL_Y = 300;

  struct Seams {
    std::function<bool()> marks_shown;  // passive 2514 is owned
    // Shrink a label's font from `max_size` to `min_size` until it fits one line.
    std::function<void(std::string_view label, int max_size, int min_size, int y)> fit_label;
    std::function<void()> shake_tick_counter;  // RemainingTickText and TickHourglass
    std::function<void()> enable_all_skill;
    std::function<void()> disable_all_skill;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"marks_shown", &Seams::marks_shown},
                                       NamedSeam{"fit_label", &Seams::fit_label},
                                       NamedSeam{"shake_tick_counter", &Seams::shake_tick_counter},
                                       NamedSeam{"enable_all_skill", &Seams::enable_all_skill},
                                       NamedSeam{"disable_all_skill", &Seams::disable_all_skill}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };
  // The texts of the labels written here, by node name.
  struct Labels {
    std::string DayText;
    std::string DayText_color;
    std::string DayText3;
    std::string DayText4;
    std::string AgeText;
    std::string MonthText;
    std::string DateText;
    std::string DateText2;
    std::string DateTextShop;
    std::string RemainingTickText;
    std::string targetText;
    std::string AgeTextProfile;
  };

  // Pure rules
  static std::string weekday_text(int day);  // untranslated, "[center]MON" ...
  static bool is_friday(int day);
  static int week_of(int day);  // the day divided by 5, rounded up
  static int weeks_in(int victory_day);

  // Setters (each rewrites its labels)
  int today_rework_day() const { return today_rework_day_; }
  void set_today_rework_day(int day);
  int today_rework_week() const { return today_rework_week_; }
  void set_today_rework_week(int week);
  int victory_day() const { return victory_day_; }
  void set_victory_day(int day);
  double remaining_tick() const { return remaining_tick_; }
  void set_remaining_tick(double ticks);
  int temp_tick() const { return temp_tick_; }
  void set_temp_tick(int ticks);
  int day_end_hour() const { return day_end_hour_; }
  void set_day_end_hour(int hour);
  // The stocks' traits move the close on for as long as the run screen lives; a run
  // save keeps the hour without them (saved_day_end_hour), so a trait restored with the
  // run adds its hours once and never again on the next load.
  void add_trait_hours(int hours);
  int saved_day_end_hour() const { return day_end_hour_ - trait_hours_; }
  int today_age() const { return today_age_; }
  void set_today_age(int age);

  // The market clock into the three clock labels ("9:25")
  void update_time_label();

  const Labels& labels() const { return labels_; }

  // Signals
  eng::Signal<> labels_changed;

  Seams seams;

  // Fields with no setter of their own
  int start_tick = 5;
  int today_hour = 9;
  int today_minute = 25;

 private:
  std::string mark() const;
  std::string day_label() const;
  std::string week_label() const;
  void fit(std::string_view label, int max_size, int min_size, int y);

  Labels labels_;
  int today_rework_day_ = 1;
  int today_rework_week_ = 1;
  int victory_day_ = 40;  // start-up sets 30
  double remaining_tick_ = 0;
  int temp_tick_ = 0;
  int day_end_hour_ = 16;
  int trait_hours_ = 0;
  int today_age_ = 20;
};

}  // namespace qm
