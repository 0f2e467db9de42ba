#include "engine/core/interval_tweener.h"

namespace eng {

bool IntervalTweener::step(double& dt) {
  elapsed_ += dt;
  if (elapsed_ < duration_) {
    dt = 0.0;
    return true;
  }
  dt = elapsed_ - duration_;
  return false;
}

}  // namespace eng
