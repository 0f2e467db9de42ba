// The run's play time: hours, minutes and seconds of the run screen's life, counted in
// real seconds at every game speed. The run screen's repeating one-second timer runs on
// game time, so it fires `s` times as often at speed `s`, and each firing adds 1 / s.
#pragma once

#include <string>

namespace qm {

struct PlayTime {
  static constexpr double PERIOD_S = 1.0;  // of game time

  // A timer firing at game speed `game_speed` (0 or less counts as 1).
  void _on_play_time_timeout(double game_speed);
  // Setting the seconds carries a full minute into the minutes and rewrites the text;
  // setting the minutes carries a full hour into the hours.
  void set_playtime_sec(double value);
  void set_playtime_min(int value);
  // "H:MM".
  void playtime_format();

  double playtime_sec = 0;
  int playtime_min = 0;
  int playtime_hr = 0;
  std::string playtime_total = "0:00";
};

}  // namespace qm
