// SDL events built from literals, for feeding the input map in tests.
#pragma once

#include <SDL.h>

namespace test_events {

// Only the keycode is filled in, not the scancode, so bindings are matched by `sym` in these
// tests.
inline SDL_Event key(SDL_Keycode sym, bool down, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

inline SDL_Event mouse_button(Uint8 button, bool down, int x = 0, int y = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// `dx` and `dy` are independent of the position; nothing derives them from an earlier event.
inline SDL_Event motion(int x, int y, int dx = 0, int dy = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

inline SDL_Event wheel(float y, float x = 0.0f, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseX = x;
  e.wheel.preciseY = y;
  // The whole-number fields drop the fraction: 0.5 gives preciseY 0.5 but y 0.
  e.wheel.x = static_cast<Sint32>(x);
  e.wheel.y = static_cast<Sint32>(y);
  // Flipping sets only the direction field; the sign of `x` and `y` stays as passed, leaving the
  // reader to invert it.
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

inline SDL_Event pad_button(Uint8 button, bool down, SDL_JoystickID pad = 0) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = button;
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// `value` in -1..1, as the game reads it.
inline SDL_Event pad_axis(Uint8 axis, float value, SDL_JoystickID pad = 0) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = axis;
  float raw = value * 32767.0f;
  // Scaling by 32767 maps 1 to 32767 and -1 to -32767. The lower bound keeps a value such as -1.5
  // (-49150.5) inside Sint16 before the cast.
  e.caxis.value = static_cast<Sint16>(raw < -32768.0f ? -32768.0f : raw);
  return e;
}

inline SDL_Event pad_removed(SDL_JoystickID pad) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal this is the joystick's instance id, the same id the button and axis events
  // carry, so held inputs can be matched to their pad.
  e.cdevice.which = pad;
  return e;
}

inline SDL_Event text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Copies at most the array's size less one byte for the terminator; longer text is cut by bytes,
  // which can split a UTF-8 character.
  SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
  return e;
}

inline SDL_Event focus_lost() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

}  // namespace test_events
