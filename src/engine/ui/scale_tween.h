// A tween step that scales a control evenly on both axes: the bounces, hover growth and
// shrinks of cards, passives and readouts.
#pragma once

#include "engine/core/tween.h"
#include "engine/ui/control.h"

namespace eng {

inline PropertyTweener<float>& tween_scale(Tween& tween, Control& control, float from, float to,
                                           double seconds) {
  Control* target = &control;
  return tween.tween_property<float>(
      target,
      [target](float s) {
        target->set_scale({s, s});
      },
      from, to, seconds);
}

}  // namespace eng
