// The chart that scrolls behind the title: a stock of its own (400 days made when it
// enters the screen), opened a little over a hundred days in and drawn one day more
// every 0.1 s of real time. Past its last day it replays the last hundred days, and it
// keeps its candle count by freeing the oldest candle for each new one, so it runs for
// as long as the title is open. It stands still while the window is minimised.
#pragma once

#include <cstddef>
#include <functional>
#include <tuple>

#include "game/core/seam_list.h"

namespace eng {
class Control;
class Rng;
class Timer;
}  // namespace eng

namespace qm {

class StockChart;

class TitleChart {
 public:
  static constexpr double TICK_S = 0.1;
  static constexpr int FIRST_DAYS_MIN = 100;
  static constexpr int FIRST_DAYS_MAX = 120;
  static constexpr std::size_t MAX_CANDLES = 100;
  static constexpr int REPLAY_DAYS = 100;
  static constexpr double GROW_TIME_S = 2.0;
  static constexpr double ZOOM = 1.5;

  struct Seams {
    std::function<bool()> is_minimized;  // none: the game's window
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"is_minimized", &Seams::is_minimized}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  // Makes the chart inside `holder`, filling it, and starts the ticks.
  void build(eng::Control& holder, eng::Rng& rng);
  // One tick: the next day, or nothing while minimised.
  void _on_timer_timeout();

  StockChart* bgstock = nullptr;
  eng::Timer* timer = nullptr;
  Seams seams;
};

}  // namespace qm
