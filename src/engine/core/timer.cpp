/*
 * Counts down through the tree's timer queue, in one of two states. While counting, id_ is nonzero
 * and due_ holds the firing moment; while held (paused or outside a tree), id_ is 0 and left_
 * holds the remainder. hold() turns the first into the second, and schedule() needs due_ set
 * beforehand.
 */
#include "engine/core/timer.h"

#include <algorithm>

#include "engine/core/scene_tree.h"

namespace eng {

Timer::~Timer() {
  // Normally gone already: leaving the tree holds the timer.
  if (id_ && get_tree()) get_tree()->get_timers().cancel(id_);
}

void Timer::set_wait_time(double seconds) {
  ENG_ASSERT(seconds > 0.0, "Timer::set_wait_time: the wait time must be above 0 (got " +
                                std::to_string(seconds) + ")");
  wait_time_ = seconds;
}

void Timer::set_clock(Clock clock) {
  if (clock == clock_) return;
  bool counting = id_ != 0;
  // Must run before clock_ changes, since due_ belongs to the old clock: due 12 at 10 leaves 2, so
  // at 50 on the new clock it becomes 52.
  if (counting) hold();
  clock_ = clock;
  if (counting) {
    due_ = get_tree()->now(clock_) + left_;
    schedule();
  }
}

void Timer::start(double time_sec) {
  if (time_sec > 0.0) set_wait_time(time_sec);
  if (id_) get_tree()->get_timers().cancel(id_);
  id_ = 0;
  active_ = true;
  left_ = wait_time_;
  if (get_tree() && !paused_) {
    due_ = get_tree()->now(clock_) + wait_time_;
    schedule();
  }
}

void Timer::stop() {
  if (id_) get_tree()->get_timers().cancel(id_);
  id_ = 0;
  active_ = false;
  left_ = 0.0;
}

void Timer::set_paused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    if (id_) hold();
  } else if (active_ && get_tree()) {
    due_ = get_tree()->now(clock_) + left_;
    schedule();
  }
}

double Timer::get_time_left() const {
  if (!active_) return 0.0;
  if (id_) return std::max(0.0, due_ - get_tree()->now(clock_));
  return left_;
}

void Timer::notify_enter_tree() {
  if (autostart_ && !autostarted_) {
    autostarted_ = true;
    if (!active_) {
      start();
      return;
    }
  }
  if (active_ && !paused_) {
    due_ = get_tree()->now(clock_) + left_;
    schedule();
  }
}

void Timer::notify_exit_tree() {
  if (id_) hold();
}

void Timer::schedule() {
  id_ = get_tree()->get_timers().schedule(clock_, due_, OwnerWatch{this}, [this] { fire(); });
}

void Timer::hold() {
  left_ = std::max(0.0, due_ - get_tree()->now(clock_));
  get_tree()->get_timers().cancel(id_);
  id_ = 0;
}

void Timer::fire() {
  id_ = 0;
  if (one_shot_) {
    active_ = false;
    left_ = 0.0;
  } else {
    // From the moment it was due, not from now: the cadence survives late frames.
    due_ += wait_time_;
    // A 0.5 s period due at 2.0 but fired at 2.3 is next due at 2.5, not 2.8.
    schedule();
  }
  // Comes last because a handler may stop, restart or free this timer.
  timeout.emit();
}

}  // namespace eng
