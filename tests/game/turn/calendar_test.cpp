/*
 * Drives a Calendar on its own through its setters and compares the label strings, colours and
 * stored values that result. A setter rewrites the labels that depend on its value, so one
 * Calendar can be walked through several days, and a label keeps its text until a later call
 * writes it again. The seams are callbacks that a test installs before the calls it wants to
 * observe: they answer whether the mark shows, or record label fits, tick shakes and skill
 * locking.
 */
#include "game/turn/calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qm::Calendar;

TEST(CalendarRules, WeekdayColourAndWeekByDay) {
  struct Case {
    int day;
    const char* weekday;
    bool red;
    int week;
  };
  // Weeks have five days, so the week is the day divided by 5 and rounded up: day 5 is still week
  // 1, day 6 opens week 2 and day 31 gives 7. Day 0 comes out as week 0 but still reads MON. FRI
  // is the red day.
  for (Case c : {Case{0, "[center]MON", false, 0}, Case{1, "[center]MON", false, 1},
                 Case{2, "[center]TUE", false, 1}, Case{3, "[center]WED", false, 1},
                 Case{4, "[center]THU", false, 1}, Case{5, "[center]FRI", true, 1},
                 Case{6, "[center]MON", false, 2}, Case{10, "[center]FRI", true, 2},
                 Case{11, "[center]MON", false, 3}, Case{30, "[center]FRI", true, 6},
                 Case{31, "[center]MON", false, 7}}) {
    Calendar cal;
    cal.set_today_rework_day(c.day);
    EXPECT_EQ(cal.labels().DayText, c.weekday) << "day " << c.day;
    EXPECT_EQ(cal.labels().DayText_color, c.red ? Calendar::FRIDAY_COLOR : Calendar::WEEKDAY_COLOR)
        << "day " << c.day;
    EXPECT_EQ(cal.today_rework_week(), c.week) << "day " << c.day;
  }
}

TEST(Calendar, DayAndWeekLabelsOfAThirtyDayRun) {
  struct Case {
    int day;
    const char* day_label;
    const char* week_label;
    const char* month;
  };
  Calendar cal;
  cal.set_victory_day(30);
  // The week total comes from the last day, 30 / 5 = 6. Nothing is clamped past the end, so day 31
  // reads 31/30 and 7/6.
  for (Case c : {Case{1, "[right]DAY: 1/30", "[right]WEEK: 1/6", "WEEK 1"},
                 Case{5, "[right]DAY: 5/30", "[right]WEEK: 1/6", "WEEK 1"},
                 Case{30, "[right]DAY: 30/30", "[right]WEEK: 6/6", "WEEK 6"},
                 Case{31, "[right]DAY: 31/30", "[right]WEEK: 7/6", "WEEK 7"}}) {
    cal.set_today_rework_day(c.day);
    EXPECT_EQ(cal.labels().DayText3, c.day_label);
    EXPECT_EQ(cal.labels().DayText4, c.week_label);
    EXPECT_EQ(cal.labels().MonthText, c.month);
  }
  EXPECT_EQ(cal.labels().AgeText, "DAY    31/30");
  // The last day's own setter writes the calendar label with a single space.
  cal.set_victory_day(40);
  EXPECT_EQ(cal.labels().AgeText, "DAY 31/40");
  EXPECT_EQ(cal.labels().DayText3, "[right]DAY: 31/40");
}

TEST(Calendar, TheCursedMarkEndsEachLabelOnceWhateverTheOrder) {
  Calendar cal;
  bool owned = true;
  // The seam reads owned by reference, so flipping the variable later changes the next label
  // written without installing the seam again.
  cal.seams.marks_shown = [&] { return owned; };
  cal.set_victory_day(30);
  const std::string mark(Calendar::MARK);
  auto once = [&](const std::string& label) {
    // find gives the first mark, so a label with two marks fails here: its first mark would end
    // before the label does.
    std::size_t first = label.find(mark);
    return first != std::string::npos && first + mark.size() == label.size();
  };
  cal.set_today_rework_day(7);
  cal.set_today_rework_week(2);
  cal.set_today_rework_day(8);
  cal.set_victory_day(30);
  cal.set_today_rework_week(2);
  EXPECT_TRUE(once(cal.labels().DayText3)) << cal.labels().DayText3;
  EXPECT_TRUE(once(cal.labels().DayText4)) << cal.labels().DayText4;
  owned = false;
  // Setting the day it already has must still rewrite both labels, or the old marks would stay on
  // them.
  cal.set_today_rework_day(8);
  EXPECT_EQ(cal.labels().DayText3, "[right]DAY: 8/30");
  EXPECT_EQ(cal.labels().DayText4, "[right]WEEK: 2/6");
}

TEST(Calendar, LabelsAreFittedWhereTheyStand) {
  Calendar cal;
  std::vector<std::string> fits;
  cal.seams.fit_label = [&](std::string_view label, int max, int min, int y) {
    // Each fit is recorded as name, largest and smallest size, and y. The whole list is compared,
    // so an extra fit or another order fails, and DayText4 is expected twice.
    fits.push_back(std::string(label) + " " + std::to_string(max) + ">" + std::to_string(min) +
                   " @" + std::to_string(y));
  };
  cal.set_today_rework_day(3);
  cal.set_day_end_hour(17);
  std::vector<std::string> expected = {"DayText3 20>8 @611", "DayText4 20>8 @631",
                                       "DayText4 20>8 @631", "targetText 18>8 @300"};
  EXPECT_EQ(fits, expected);
  EXPECT_EQ(cal.day_end_hour(), 17);
  EXPECT_EQ(cal.labels().targetText, "[left]THIS WEEK'S TARGET");
}

TEST(Calendar, TickGateCounterAndShake) {
  Calendar cal;
  int shakes = 0;
  cal.seams.shake_tick_counter = [&] { ++shakes; };
  struct Case {
    double ticks;
    const char* text;
  };
  // One digit is padded to two, and 0 shows as 00 rather than as an empty text.
  for (Case c : {Case{5, "05"}, Case{0, "00"}, Case{9, "09"}, Case{10, "10"}, Case{12, "12"}}) {
    cal.set_remaining_tick(c.ticks);
    EXPECT_EQ(cal.labels().RemainingTickText, c.text);
  }
  // Five sets make five shakes, the set to 0 included.
  EXPECT_EQ(shakes, 5);
}

TEST(Calendar, OwedBarsLockTheHandUntilPaid) {
  Calendar cal;
  std::vector<std::string> calls;
  cal.seams.enable_all_skill = [&] { calls.push_back("enable"); };
  cal.seams.disable_all_skill = [&] { calls.push_back("disable"); };
  cal.set_temp_tick(3);
  cal.set_temp_tick(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"disable", "enable"}));
  EXPECT_EQ(cal.temp_tick(), 0);
}

TEST(Calendar, MarketClockAndAge) {
  Calendar cal;
  cal.update_time_label();
  EXPECT_EQ(cal.labels().DateText, "9:25");
  // The hour and minute are plain fields, so the test calls update_time_label after changing them.
  // Minutes are padded to two digits, while the hour is not, as 9:25 shows.
  cal.today_hour = 10;
  cal.today_minute = 5;
  cal.update_time_label();
  EXPECT_EQ(cal.labels().DateText, "10:05");
  EXPECT_EQ(cal.labels().DateText2, "10:05");
  EXPECT_EQ(cal.labels().DateTextShop, "10:05");
  cal.set_today_age(34);
  EXPECT_EQ(cal.labels().AgeTextProfile, "AGE: 34");
}

TEST(Calendar, StartValues) {
  Calendar cal;
  EXPECT_EQ(cal.today_rework_day(), 1);
  EXPECT_EQ(cal.today_rework_week(), 1);
  EXPECT_EQ(cal.victory_day(), 40);
  // The remaining ticks start at 0 although start_tick is 5, so a new Calendar has no ticks filled
  // in.
  EXPECT_EQ(cal.remaining_tick(), 0);
  EXPECT_EQ(cal.start_tick, 5);
  EXPECT_EQ(cal.day_end_hour(), 16);
  EXPECT_EQ(cal.today_age(), 20);
}

}  // namespace
