// A tween step that only lets time pass (Tween::tween_interval).
#pragma once

#include "engine/core/tweener.h"

namespace eng {

class IntervalTweener : public Tweener {
 public:
  explicit IntervalTweener(double duration) : duration_(duration) {}

  void start(TransitionType, EaseType) override { elapsed_ = 0.0; }
  bool step(double& dt) override;

 private:
  double duration_ = 0.0;
  double elapsed_ = 0.0;
};

}  // namespace eng
