// Easing curves for tweens: a transition (the shape) and an ease (which end the shape
// sits at). ease_value maps progress 0..1 to the eased amount, 0 at the start and 1 at
// the end, except for curves that overshoot (BACK, ELASTIC) or end a hair short (EXPO).
// Tweens set the exact end value when a step finishes, so that never shows.
#pragma once

namespace eng {

enum TransitionType {
  TRANS_LINEAR,
  TRANS_SINE,
  TRANS_QUINT,
  TRANS_QUART,
  TRANS_QUAD,
  TRANS_EXPO,
  TRANS_ELASTIC,
  TRANS_CUBIC,
  TRANS_CIRC,
  TRANS_BOUNCE,
  TRANS_BACK,
};

enum EaseType {
  EASE_IN,
  EASE_OUT,
  EASE_IN_OUT,
  EASE_OUT_IN,
};

// Progress `x` is clamped to 0..1.
double ease_value(TransitionType trans, EaseType ease, double x);

}  // namespace eng
