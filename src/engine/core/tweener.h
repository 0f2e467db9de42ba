// One step of a Tween's timeline. The tween starts a tweener when its step begins (and
// again on every loop), then feeds it time. step() takes the time given in `dt`, returns
// true while the tweener still runs (it then used all of `dt`), and on finishing leaves
// in `dt` the time it did not need, which the tween passes on to the next step.
#pragma once

#include "engine/core/easing.h"

namespace eng {

class Tweener {
 public:
  virtual ~Tweener() = default;

  // Timeline (called by Tween); the defaults are the tween's transition and ease
  virtual void start(TransitionType default_trans, EaseType default_ease) = 0;
  virtual bool step(double& dt) = 0;
};

}  // namespace eng
