#include "engine/platform/fullscreen_watch.h"

#include <cmath>

namespace eng {

bool FullscreenWatch::refused(bool fullscreen, Vec2 drawn_size, Vec2 real_size, double real_dt) {
  // A size not known (no area) tells nothing either way.
  const bool known = real_size.x > 0.0f && real_size.y > 0.0f;
  if (!fullscreen || !known || (drawn_size.x == real_size.x && drawn_size.y == real_size.y)) {
    unlike_for_ = -1.0;
    return false;
  }
  // The first look that sees them differ starts the grace.
  if (unlike_for_ < 0.0) {
    unlike_for_ = 0.0;
    return false;
  }
  if (std::isfinite(real_dt) && real_dt > 0.0) unlike_for_ += real_dt;
  if (unlike_for_ < GRACE_SECONDS) return false;
  unlike_for_ = -1.0;
  return true;
}

}  // namespace eng
