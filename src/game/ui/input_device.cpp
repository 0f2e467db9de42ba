/*
 * Sorts one event by its kind and the size of its movement; nothing is remembered between calls,
 * and both tests can fail for the same event.
 */
#include "game/ui/input_device.h"

#include <cmath>

#include "engine/core/input_event.h"

namespace qm {

bool is_pad_input(const eng::InputEvent& e) {
  using K = eng::InputEvent::Kind;
  if (e.kind == K::PadButton) return true;
  return e.kind == K::PadAxis && std::fabs(e.axis_value) > PAD_AXIS_DEADZONE;
}

bool is_pointer_or_key_input(const eng::InputEvent& e) {
  using K = eng::InputEvent::Kind;
  if (e.kind == K::Key || e.kind == K::MouseButton || e.kind == K::Touch || e.kind == K::TouchDrag)
    return true;
  // Each axis is tested alone: a (1.5, 1.5) move stays jitter.
  return e.kind == K::MouseMotion &&
         (std::fabs(e.delta.x) > POINTER_JITTER_PX || std::fabs(e.delta.y) > POINTER_JITTER_PX);
}

}  // namespace qm
