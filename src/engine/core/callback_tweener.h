// A tween step that calls a function once (Tween::tween_callback), after an optional
// delay; a freed owner's function is skipped and the timeline goes on.
#pragma once

#include <functional>

#include "engine/core/owner_watch.h"
#include "engine/core/tweener.h"

namespace eng {

class CallbackTweener : public Tweener {
 public:
  CallbackTweener(OwnerWatch owner, std::function<void()> fn) : owner_(owner), fn_(std::move(fn)) {}

  // Options
  CallbackTweener& set_delay(double seconds) {
    delay_ = seconds;
    return *this;
  }

  void start(TransitionType, EaseType) override {
    elapsed_ = 0.0;
    done_ = false;
  }
  bool step(double& dt) override;

 private:
  OwnerWatch owner_;
  std::function<void()> fn_;
  double delay_ = 0.0;
  double elapsed_ = 0.0;
  bool done_ = false;
};

}  // namespace eng
