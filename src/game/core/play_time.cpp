#include "game/core/play_time.h"

namespace qm {

void PlayTime::_on_play_time_timeout(double game_speed) {
  const double speed = game_speed > 0 ? game_speed : 1.0;
  set_playtime_sec(playtime_sec + 1.0 / speed);
}

void PlayTime::set_playtime_sec(double value) {
  playtime_sec = value;
  // At the game's speeds (1, 2, 4, 8) the steps reach 60 exactly; any other speed
  // must still carry rather than count on past a minute.
  if (playtime_sec >= 60) {
    playtime_sec -= 60;
    set_playtime_min(playtime_min + 1);
  }
  playtime_format();
}

void PlayTime::set_playtime_min(int value) {
  playtime_min = value;
  if (playtime_min >= 60) {
    playtime_min -= 60;
    ++playtime_hr;
  }
}

void PlayTime::playtime_format() {
  playtime_total = std::to_string(playtime_hr) + ":" + (playtime_min < 10 ? "0" : "") +
                   std::to_string(playtime_min);
}

}  // namespace qm
