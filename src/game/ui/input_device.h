// Which device an input event comes from, as every screen's controller mode tells it:
// any pad button, or a stick or trigger moved past the dead zone, is the pad; a key, a
// mouse click, a touch or a pointer move longer than the jitter is the keyboard and
// mouse. Other events (small stick drift, a trembling pointer, wheel turns, actions)
// are neither.
#pragma once

namespace eng {
struct InputEvent;
}

namespace qm {

inline constexpr float PAD_AXIS_DEADZONE = 0.2f;
inline constexpr float POINTER_JITTER_PX = 2.0f;

bool is_pad_input(const eng::InputEvent& e);
bool is_pointer_or_key_input(const eng::InputEvent& e);

}  // namespace qm
