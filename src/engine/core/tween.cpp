#include "engine/core/tween.h"

#include <algorithm>

namespace eng {

IntervalTweener& Tween::tween_interval(double seconds) {
  return append_new<IntervalTweener>(seconds);
}

CallbackTweener& Tween::tween_callback(const Node* owner, std::function<void()> fn) {
  ENG_ASSERT(fn, "Tween::tween_callback: the callback is empty");
  return append_new<CallbackTweener>(OwnerWatch{owner}, std::move(fn));
}

void Tween::append(std::unique_ptr<Tweener> tweener) {
  const bool joins = parallel_next_ && step_count_ > 0;
  if (!joins) ++step_count_;
  // Room for a few at once: most timelines have one to four tweeners.
  if (tweeners_.capacity() == 0) tweeners_.reserve(4);
  tweeners_.push_back({step_count_ - 1, std::move(tweener)});
  parallel_next_ = default_parallel_;
  // Appended to the running step: it starts now, like the rest of that step.
  if (started_ && valid_ && joins && current_ == step_count_ - 1)
    tweeners_.back().tweener->start(trans_, ease_);
}

Tween& Tween::set_parallel(bool parallel) {
  default_parallel_ = parallel;
  parallel_next_ = parallel;
  return *this;
}

Tween& Tween::parallel() {
  parallel_next_ = true;
  return *this;
}

Tween& Tween::chain() {
  parallel_next_ = false;
  return *this;
}

Tween& Tween::set_trans(TransitionType trans) {
  trans_ = trans;
  return *this;
}

Tween& Tween::set_ease(EaseType ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::set_loops(int loops) {
  loops_ = std::max(0, loops);
  return *this;
}

Tween& Tween::set_speed_scale(double scale) {
  speed_scale_ = scale;
  return *this;
}

Tween& Tween::set_ignore_time_scale(bool ignore) {
  ignore_time_scale_ = ignore;
  return *this;
}

void Tween::kill() {
  valid_ = false;
}

int Tween::get_loops_left() const {
  if (loops_ == 0) return -1;
  return std::max(0, loops_ - loops_done_);
}

void Tween::start_current_step() {
  // Steps are in order: look on from the step before (a callback may have joined more
  // to it since it started), or from the top when the timeline starts over.
  if (current_ == 0) current_begin_ = 0;
  while (current_begin_ < tweeners_.size() && tweeners_[current_begin_].step < current_)
    ++current_begin_;
  for (std::size_t i = current_begin_; i < tweeners_.size() && tweeners_[i].step == current_; ++i)
    tweeners_[i].tweener->start(trans_, ease_);
}

bool Tween::custom_step(double dt) {
  if (!valid_) return false;
  if (bound_.is_bound() && !bound_.alive()) {
    kill();
    return false;
  }
  if (paused_) return true;
  if (!started_) {
    // Nothing to do: it ends without a `finished`, as an empty timeline never ran.
    if (tweeners_.empty()) {
      kill();
      return false;
    }
    started_ = true;
    current_ = 0;
    loops_done_ = 0;
    start_current_step();
  }
  double rem = std::max(0.0, dt * speed_scale_);
  if (!(rem > 0.0)) return valid_;  // a stopped clock runs nothing, not even callbacks
  total_elapsed_ += rem;
  bool pass_used_time = false;
  // Steps that end exactly on the frame still hand over to the next one, so a callback
  // after a tween runs in the frame the tween ends, not one frame late.
  while (valid_ && !paused_) {
    double left = rem;
    bool active = false;
    // By index: a callback may append tweeners to this very step.
    for (std::size_t i = current_begin_; i < tweeners_.size() && tweeners_[i].step == current_;
         ++i) {
      double d = rem;
      active = tweeners_[i].tweener->step(d) || active;
      if (!valid_) return false;  // killed from a callback or setter
      left = std::min(left, d);
    }
    if (left < rem) pass_used_time = true;
    rem = left;
    if (active) break;
    const int finished_step = static_cast<int>(current_);
    ++current_;
    step_finished.emit(finished_step);
    if (!valid_) return false;
    if (current_ < step_count_) {
      start_current_step();
      continue;
    }
    ++loops_done_;
    if (loops_ > 0 && loops_done_ >= loops_) {
      valid_ = false;
      finished.emit();
      return false;
    }
    loop_finished.emit(loops_done_);
    if (!valid_) return false;
    current_ = 0;
    start_current_step();
    // An endless loop that takes no time runs once per frame instead of hanging.
    if (loops_ == 0 && !pass_used_time) break;
    pass_used_time = false;
  }
  return valid_;
}

}  // namespace eng
