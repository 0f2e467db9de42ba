// A node that counts down and emits `timeout`: once (one_shot) or repeatedly. A
// repeating timer keeps its cadence: each period is added to the moment of the last
// firing, and a long frame fires it as many times as the time covers, so a late frame
// never shifts the later firings. It runs on game time unless set to Clock::REAL.
// Outside a tree it holds its time left and goes on when it enters again.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/timer_queue.h"

namespace eng {

class Timer : public Node {
 public:
  // Construction
  explicit Timer(std::string name = "Timer") : Node(std::move(name)) {}
  ~Timer() override;

  // Settings
  void set_wait_time(double seconds);  // > 0; takes effect from the next period
  double get_wait_time() const { return wait_time_; }
  void set_one_shot(bool one_shot) { one_shot_ = one_shot; }
  bool is_one_shot() const { return one_shot_; }
  void set_autostart(bool autostart) { autostart_ = autostart; }  // starts on first entering
  bool has_autostart() const { return autostart_; }
  void set_clock(Clock clock);
  Clock get_clock() const { return clock_; }

  // Control
  void start(double time_sec = -1.0);  // a positive time becomes the wait time
  void stop();
  bool is_stopped() const { return !active_; }
  void set_paused(bool paused);
  bool is_paused() const { return paused_; }
  double get_time_left() const;

  // Signals
  Signal<> timeout;

 protected:
  void notify_enter_tree() override;
  void notify_exit_tree() override;

 private:
  void schedule();
  void hold();  // stop counting, keeping the time left
  void fire();

  double wait_time_ = 1.0;
  bool one_shot_ = false;
  bool autostart_ = false;
  bool autostarted_ = false;
  bool paused_ = false;
  bool active_ = false;  // started and not stopped (it may be held: paused, outside)
  Clock clock_ = Clock::GAME;
  TimerId id_ = 0;     // pending firing while counting
  double due_ = 0.0;   // its moment on the clock
  double left_ = 0.0;  // time left while held
};

}  // namespace eng
