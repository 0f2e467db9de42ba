// The named actions of the game and the inputs bound to them, and the translation of
// SDL events into the InputEvents the scene tree delivers: for every SDL event the raw
// event first (key, mouse, gamepad, typed text), then one Action event per action it
// presses or releases, in the order the actions were added.
//
// The map remembers which physical inputs hold which actions, so that an action held by
// two inputs (Enter and Space, the d-pad and the stick) is released only when the last
// one lets go, a key released after its modifier still releases what it pressed, a
// stick past an action's dead zone presses once and releases on its way back, a key
// repeat becomes an echo of the held actions, and losing the window focus or a gamepad
// releases whatever they held.
//
// Mouse positions are mapped from the window to the logical screen through a letterbox.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input_event.h"
#include "engine/input/input_binding.h"
#include "engine/input/letterbox.h"

union SDL_Event;

namespace eng {

class InputMap {
 public:
  static constexpr float DEFAULT_DEADZONE = 0.5f;

  // Construction: an empty map, or the game's default bindings (input_map_defaults.cpp).
  InputMap() = default;
  static InputMap with_defaults();

  // Actions
  void add_action(const std::string& name, float deadzone = DEFAULT_DEADZONE);
  bool has_action(std::string_view name) const;
  void erase_action(std::string_view name);  // releases nothing: call when nothing is held
  std::vector<std::string> get_actions() const;
  float action_get_deadzone(std::string_view name) const;
  void action_set_deadzone(std::string_view name, float deadzone);

  // Bindings (an unknown action is reported on the console and ignored)
  void action_add_binding(std::string_view name, const InputBinding& binding);
  void action_erase_bindings(std::string_view name);
  std::vector<InputBinding> get_bindings(std::string_view name) const;
  // The actions a press of `binding` triggers (keys match their modifiers exactly).
  std::vector<std::string> actions_for(const InputBinding& binding) const;

  // Screen mapping of mouse positions
  void set_letterbox(const Letterbox& letterbox) { letterbox_ = letterbox; }
  const Letterbox& letterbox() const { return letterbox_; }
  Vec2 mouse_position() const { return mouse_position_; }  // last known, logical

  // Translation
  std::vector<InputEvent> translate(const SDL_Event& event);
  // Releases every held action (the window lost the focus, the game is pausing input).
  std::vector<InputEvent> release_all();
  bool is_held(std::string_view action) const;

 private:
  struct Action {
    std::string name;
    float deadzone = DEFAULT_DEADZONE;
    std::vector<InputBinding> bindings;
  };
  // A physical input that can be down: device kind, which pad (-1 for keyboard and
  // mouse), code and direction.
  struct Source {
    InputBinding::Device device = InputBinding::Device::Key;
    int pad = -1;
    int code = 0;
    int direction = 0;
    auto operator<=>(const Source&) const = default;
  };

  Action* find(std::string_view name);
  const Action* find(std::string_view name) const;
  void press(const Source& source, const std::vector<std::string>& actions, bool echo,
             std::vector<InputEvent>& out);
  void release(Source source, std::vector<InputEvent>& out);  // by value: it may erase the key
  void release_action(const Source& source, const std::string& action,
                      std::vector<InputEvent>& out);
  void translate_key(const SDL_Event& event, std::vector<InputEvent>& out);
  void translate_mouse(const SDL_Event& event, std::vector<InputEvent>& out);
  void translate_touch(const SDL_Event& event, std::vector<InputEvent>& out);
  void translate_pad(const SDL_Event& event, std::vector<InputEvent>& out);
  void translate_axis(const SDL_Event& event, std::vector<InputEvent>& out);
  void release_pad(int pad, std::vector<InputEvent>& out);
  InputEvent action_event(const std::string& action, bool pressed, bool echo) const;

  std::vector<Action> actions_;
  std::map<Source, std::set<std::string>> held_;     // what each input down holds
  std::map<std::string, int, std::less<>> holders_;  // how many inputs hold each action
  Letterbox letterbox_;
  Vec2 mouse_position_;
};

}  // namespace eng
