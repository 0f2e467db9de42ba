#pragma once
// Whether a full-screen request went unanswered. SDL takes a window asked to go full
// screen as having the desktop's size at once, and scales the picture for it; a window
// manager then grants the size, or (none running, or one that refuses) the window keeps
// the size it had, and the picture scaled for the desktop is cut off at its edges. A
// window whose real size stays unlike the size SDL draws for, past a short grace for a
// window manager that grants late, has been refused, and is better off windowed.
//
// No SDL here: the window feeds it one look per frame.

#include "engine/core/math.h"

namespace eng {

class FullscreenWatch {
 public:
  // Long enough for a window manager's answer, short enough that a cut picture is a blink.
  static constexpr double GRACE_SECONDS = 0.5;

  // One look: the window taken as full screen or not, the size SDL draws for, the size
  // the window really has, and the real time since the last look. True once, at the look
  // where a full-screen window's sizes have differed for the whole grace; the watch then
  // starts again.
  bool refused(bool fullscreen, Vec2 drawn_size, Vec2 real_size, double real_dt);

 private:
  double unlike_for_ = -1.0;  // how long the sizes have differed; negative: they agree
};

}  // namespace eng
