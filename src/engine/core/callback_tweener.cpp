#include "engine/core/callback_tweener.h"

namespace eng {

bool CallbackTweener::step(double& dt) {
  if (done_) return false;
  elapsed_ += dt;
  if (elapsed_ < delay_) {
    dt = 0.0;
    return true;
  }
  done_ = true;
  dt = elapsed_ - delay_;
  // A freed owner's callback is skipped; the timeline goes on.
  if (owner_.alive()) fn_();
  return false;
}

}  // namespace eng
