// The game's default bindings: what a desktop player expects from keyboard and mouse,
// and a standard gamepad layout (face buttons, d-pad and left stick for the interface,
// the other buttons for the run screen's shortcuts).
#include <SDL.h>

#include "engine/input/input_map.h"

namespace eng {

InputMap InputMap::with_defaults() {
  using B = InputBinding;
  InputMap map;
  auto bind = [&map](const std::string& action, std::initializer_list<InputBinding> bindings) {
    map.add_action(action);
    for (const InputBinding& b : bindings) map.action_add_binding(action, b);
  };

  // Interface navigation
  bind("ui_accept", {B::key(SDLK_RETURN), B::key(SDLK_KP_ENTER), B::key(SDLK_SPACE),
                     B::pad_button(SDL_CONTROLLER_BUTTON_A)});
  bind("ui_cancel",
       {B::key(SDLK_ESCAPE), B::key(SDLK_BACKSPACE), B::pad_button(SDL_CONTROLLER_BUTTON_B)});
  bind("ui_left", {B::key(SDLK_LEFT), B::pad_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                   B::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, -1)});
  bind("ui_right", {B::key(SDLK_RIGHT), B::pad_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                    B::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 1)});
  bind("ui_up", {B::key(SDLK_UP), B::pad_button(SDL_CONTROLLER_BUTTON_DPAD_UP),
                 B::pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -1)});
  bind("ui_down", {B::key(SDLK_DOWN), B::pad_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                   B::pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 1)});
  bind("ui_focus_next", {B::key(SDLK_TAB)});
  bind("ui_focus_prev", {B::key(SDLK_TAB, B::MOD_SHIFT)});

  // Pointer
  bind("left_click", {B::mouse_button(SDL_BUTTON_LEFT)});
  bind("right_click", {B::mouse_button(SDL_BUTTON_RIGHT)});
  bind("scroll_up", {B::wheel(1)});
  bind("scroll_down", {B::wheel(-1)});

  // Shortcuts of the run and title screens. The keyboard has the focus jumps too, so the
  // run plays without a mouse: T(rade), S(kip or short), N(ext or start day), M(odes),
  // D(eck), P(ill), O(ptions).
  bind("ControllerCancel", {B::key(SDLK_ESCAPE), B::pad_button(SDL_CONTROLLER_BUTTON_B)});
  bind("ControllerX", {B::key(SDLK_t), B::pad_button(SDL_CONTROLLER_BUTTON_X)});
  bind("ControllerY", {B::key(SDLK_s), B::pad_button(SDL_CONTROLLER_BUTTON_Y)});
  bind("ControllerAltPrev", {B::pad_button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)});
  bind("ControllerAltNext", {B::pad_button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)});
  bind("ControllerAltUp", {B::pad_axis(SDL_CONTROLLER_AXIS_RIGHTY, -1)});
  bind("ControllerAltDown", {B::pad_axis(SDL_CONTROLLER_AXIS_RIGHTY, 1)});
  bind("ControllerModif", {B::key(SDLK_m), B::pad_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1)});
  bind("ControllerRt", {B::key(SDLK_n), B::pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1)});
  bind("ControllerDeck", {B::key(SDLK_d), B::pad_button(SDL_CONTROLLER_BUTTON_LEFTSTICK)});
  bind("ControllerPill", {B::key(SDLK_p), B::pad_button(SDL_CONTROLLER_BUTTON_RIGHTSTICK)});
  bind("ControllerSettings", {B::key(SDLK_o), B::pad_button(SDL_CONTROLLER_BUTTON_START)});
  bind("ControllerReplay", {B::pad_button(SDL_CONTROLLER_BUTTON_BACK)});
  bind("ControllerHome", {B::pad_button(SDL_CONTROLLER_BUTTON_GUIDE)});
  bind("REPLAY", {B::key(SDLK_r)});
  return map;
}

}  // namespace eng
