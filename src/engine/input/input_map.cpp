/*
 * Turns SDL events into raw engine events and named action events. translate() picks a helper by
 * event type; the helper appends the raw event, and for keys, mouse buttons, the wheel and pads it
 * then passes the matching actions to press() or lets go through release(). Two maps carry state
 * from one event to the next: held_ lists the actions of each input that is down, holders_ counts
 * the inputs behind each action, and both must change together, as they do in press() and
 * release_action(). Button and key releases go by held_ and not by the bindings, so rebinding in
 * mid-press still ends what was pressed.
 */
#include "engine/input/input_map.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/io/log.h"

namespace eng {
namespace {

// Folds left and right variants into one flag each. Other bits such as Caps Lock and Num Lock are
// dropped, since matches() compares modifiers for equality and a lock key would otherwise stop
// every key binding from matching.
int modifiers_of(Uint16 mod) {
  int m = InputBinding::MOD_NONE;
  if (mod & KMOD_SHIFT) m |= InputBinding::MOD_SHIFT;
  if (mod & KMOD_CTRL) m |= InputBinding::MOD_CTRL;
  if (mod & KMOD_ALT) m |= InputBinding::MOD_ALT;
  return m;
}

// SDL axes run -32768..32767 (triggers 0..32767); the game reads -1..1.
float axis_unit(Sint16 value) {
  // -32768 / 32767 falls just below -1, hence the clamp.
  return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

// Device and code must agree; what else counts depends on the device. Tab with Shift held does not
// match a binding of plain Tab, while mouse and pad buttons match whatever the modifiers are.
bool matches(const InputBinding& bound, const InputBinding& input) {
  if (bound.device != input.device || bound.code != input.code) return false;
  switch (bound.device) {
    case InputBinding::Device::Key:
      return bound.modifiers == input.modifiers;
    case InputBinding::Device::MouseWheel:
    case InputBinding::Device::PadAxis:
      return bound.direction == input.direction;
    default:
      return true;
  }
}

}  // namespace

// Actions

void InputMap::add_action(const std::string& name, float deadzone) {
  // Adding a known name changes its dead zone only; its bindings and its place in the order stay.
  if (Action* a = find(name)) {
    a->deadzone = deadzone;
    return;
  }
  actions_.push_back(Action{name, deadzone, {}});
}

bool InputMap::has_action(std::string_view name) const {
  return find(name) != nullptr;
}

void InputMap::erase_action(std::string_view name) {
  std::erase_if(actions_, [&](const Action& a) { return a.name == name; });
}

std::vector<std::string> InputMap::get_actions() const {
  std::vector<std::string> names;
  for (const Action& a : actions_) names.push_back(a.name);
  return names;
}

float InputMap::action_get_deadzone(std::string_view name) const {
  const Action* a = find(name);
  // An unknown name reads as the default dead zone, so callers cannot tell it from an action that
  // has that value.
  return a ? a->deadzone : DEFAULT_DEADZONE;
}

void InputMap::action_set_deadzone(std::string_view name, float deadzone) {
  if (Action* a = find(name)) {
    a->deadzone = std::clamp(deadzone, 0.0f, 1.0f);
  } else {
    log_warn("input: no action '" + std::string(name) + "' to set a dead zone on");
  }
}

// Bindings

void InputMap::action_add_binding(std::string_view name, const InputBinding& binding) {
  Action* a = find(name);
  if (!a) {
    log_warn("input: no action '" + std::string(name) + "' to bind; add_action first");
    return;
  }
  // A binding already present is skipped, so repeated calls do not grow the list.
  if (std::find(a->bindings.begin(), a->bindings.end(), binding) == a->bindings.end())
    a->bindings.push_back(binding);
}

void InputMap::action_erase_bindings(std::string_view name) {
  // held_ is left alone: an input that is down still releases this action when it goes up.
  if (Action* a = find(name)) a->bindings.clear();
}

std::vector<InputBinding> InputMap::get_bindings(std::string_view name) const {
  const Action* a = find(name);
  return a ? a->bindings : std::vector<InputBinding>{};
}

std::vector<std::string> InputMap::actions_for(const InputBinding& binding) const {
  std::vector<std::string> out;
  for (const Action& a : actions_) {
    for (const InputBinding& b : a.bindings) {
      if (matches(b, binding)) {
        out.push_back(a.name);
        // One match is enough: an action is listed once even if several of its bindings fit.
        break;
      }
    }
  }
  return out;
}

// Translation

std::vector<InputEvent> InputMap::translate(const SDL_Event& event) {
  std::vector<InputEvent> out;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      translate_key(event, out);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      translate_mouse(event, out);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      translate_touch(event, out);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      translate_pad(event, out);
      break;
    case SDL_CONTROLLERAXISMOTION:
      translate_axis(event, out);
      break;
    case SDL_TEXTINPUT: {
      InputEvent text;
      text.kind = InputEvent::Kind::Text;
      text.text = event.text.text;
      text.position = mouse_position_;
      out.push_back(std::move(text));
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      release_pad(event.cdevice.which, out);
      break;
    case SDL_WINDOWEVENT:
      // Keys let go while another window has the focus never reach us.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out = release_all();
      break;
    default:
      break;
  }
  return out;
}

// Ends because each release() removes the whole entry of its input, which relies on held_ having
// no entry with an empty set. Afterwards no action counts as held, even if a key is still
// physically down.
std::vector<InputEvent> InputMap::release_all() {
  std::vector<InputEvent> out;
  while (!held_.empty()) release(held_.begin()->first, out);
  return out;
}

bool InputMap::is_held(std::string_view action) const {
  auto it = holders_.find(action);
  return it != holders_.end() && it->second > 0;
}

void InputMap::translate_key(const SDL_Event& event, std::vector<InputEvent>& out) {
  const SDL_KeyboardEvent& k = event.key;
  bool down = k.state == SDL_PRESSED;
  InputEvent raw;
  raw.kind = InputEvent::Kind::Key;
  raw.keycode = k.keysym.sym;
  raw.pressed = down;
  raw.echo = down && k.repeat != 0;
  raw.position = mouse_position_;
  out.push_back(raw);

  // The modifiers are not part of the source, so key down and key up find the same entry in held_
  // even when they changed in between.
  Source source{InputBinding::Device::Key, -1, k.keysym.sym, 0};
  if (!down) {
    // Whatever the modifiers are now: releasing Shift before Tab still ends Shift+Tab.
    release(source, out);
    return;
  }
  // The empty list is fine here: for an echo, press() reads the actions from held_. The repeat
  // therefore echoes what the first press triggered, even if a modifier has changed since.
  if (raw.echo && held_.contains(source)) {
    press(source, {}, true, out);
    return;
  }
  // A fresh press, or a repeat whose first press we never saw (focus came back).
  press(source, actions_for(InputBinding::key(k.keysym.sym, modifiers_of(k.keysym.mod))), false,
        out);
}

void InputMap::translate_mouse(const SDL_Event& event, std::vector<InputEvent>& out) {
  InputEvent raw;
  // Wheel events keep this last known position; motion and button events replace it below with
  // their own.
  raw.position = mouse_position_;
  if (event.type == SDL_MOUSEMOTION) {
    raw.kind = InputEvent::Kind::MouseMotion;
    mouse_position_ = letterbox_.to_logical(
        {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
    raw.position = mouse_position_;
    // A movement is only scaled. Taking off the bar offset as well, as for a point, would shift
    // every delta.
    raw.delta = letterbox_.delta_to_logical(
        {static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)});
    out.push_back(raw);
    return;
  }
  if (event.type == SDL_MOUSEWHEEL) {
    const SDL_MouseWheelEvent& w = event.wheel;
    // Flipped scrolling arrives with its signs reversed; this turns them back, so a positive y
    // means up in both modes.
    float flip = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    raw.kind = InputEvent::Kind::MouseWheel;
    raw.delta = {w.preciseX * flip, w.preciseY * flip};
    out.push_back(raw);
    // A wheel notch presses and releases at once, as a click would. Code 0 is the
    // vertical wheel, 1 the horizontal one.
    const float turns[2] = {raw.delta.y, raw.delta.x};
    for (int code = 0; code < 2; ++code) {
      // The size of the turn matters only to the raw event: a y of 3.0 or 0.25 gives one press and
      // release of code 0, direction 1, and an x of zero gives nothing for code 1.
      if (turns[code] == 0.0f) continue;
      int dir = turns[code] > 0.0f ? 1 : -1;
      InputBinding notch{InputBinding::Device::MouseWheel, code, InputBinding::MOD_NONE, dir};
      Source source{InputBinding::Device::MouseWheel, -1, code, dir};
      press(source, actions_for(notch), false, out);
      // Must use the same source as the press, so that no wheel entry stays behind in held_. If
      // another input holds the action too, the press is still reported but no release follows.
      release(source, out);
    }
    return;
  }
  const SDL_MouseButtonEvent& b = event.button;
  bool down = b.state == SDL_PRESSED;
  // Stored before any event is built, because action_event() reads it: the actions of a click then
  // carry the place of that click.
  mouse_position_ = letterbox_.to_logical({static_cast<float>(b.x), static_cast<float>(b.y)});
  raw.kind = InputEvent::Kind::MouseButton;
  raw.button_index = b.button;
  raw.pressed = down;
  raw.position = mouse_position_;
  out.push_back(raw);
  Source source{InputBinding::Device::MouseButton, -1, b.button, 0};
  if (down) {
    press(source, actions_for(InputBinding::mouse_button(b.button)), false, out);
  } else {
    release(source, out);
  }
}

// Yields raw events only: a finger presses no action and leaves the stored mouse position as it
// was.
void InputMap::translate_touch(const SDL_Event& event, std::vector<InputEvent>& out) {
  // Fingers come in window fractions; the window is the picture plus its bars.
  const SDL_TouchFingerEvent& f = event.tfinger;
  const Rect2 picture = letterbox_.viewport();
  // Works because the bars on both sides are equal. A 1600x1200 window shows a 1600x900 picture at
  // y 150, so the height is 900 + 2 * 150 = 1200. A finger at y 0.5 is then at 600 in the window,
  // and (600 - 150) / 0.8333 gives 540 on the logical screen.
  const Vec2 window{picture.size.x + 2.0f * picture.position.x,
                    picture.size.y + 2.0f * picture.position.y};
  InputEvent raw;
  raw.position = letterbox_.to_logical({f.x * window.x, f.y * window.y});
  if (event.type == SDL_FINGERMOTION) {
    raw.kind = InputEvent::Kind::TouchDrag;
    raw.pressed = true;
    raw.delta = letterbox_.delta_to_logical({f.dx * window.x, f.dy * window.y});
  } else {
    raw.kind = InputEvent::Kind::Touch;
    raw.pressed = event.type == SDL_FINGERDOWN;
  }
  out.push_back(raw);
}

void InputMap::translate_pad(const SDL_Event& event, std::vector<InputEvent>& out) {
  const SDL_ControllerButtonEvent& b = event.cbutton;
  bool down = b.state == SDL_PRESSED;
  InputEvent raw;
  raw.kind = InputEvent::Kind::PadButton;
  raw.button_index = b.button;
  raw.pressed = down;
  raw.position = mouse_position_;
  out.push_back(raw);
  // The pad's id makes the same button on two pads two separate holders, and lets release_pad()
  // find what a removed pad was holding.
  Source source{InputBinding::Device::PadButton, b.which, b.button, 0};
  if (down) {
    press(source, actions_for(InputBinding::pad_button(b.button)), false, out);
  } else {
    release(source, out);
  }
}

void InputMap::translate_axis(const SDL_Event& event, std::vector<InputEvent>& out) {
  const SDL_ControllerAxisEvent& a = event.caxis;
  float value = axis_unit(a.value);
  InputEvent raw;
  raw.kind = InputEvent::Kind::PadAxis;
  raw.axis = a.axis;
  raw.axis_value = value;
  // The raw event uses the default dead zone, as it belongs to no action; the actions below are
  // each judged by their own.
  raw.pressed = std::fabs(value) > DEFAULT_DEADZONE;
  raw.position = mouse_position_;
  out.push_back(raw);

  // Each half of the axis is an input of its own: past an action's dead zone it holds
  // that action, back inside it lets go. Releases come first, so a stick flicked from
  // one side to the other lets go of the old direction before pressing the new one.
  std::vector<std::pair<Source, std::vector<std::string>>> presses;
  for (int dir : {1, -1}) {
    Source source{InputBinding::Device::PadAxis, a.which, a.axis, dir};
    std::vector<std::string> past;
    for (const std::string& name : actions_for(InputBinding::pad_axis(a.axis, dir))) {
      // Multiplying by dir makes the wanted half positive: -0.8 gives 0.8 for dir -1 and passes
      // 0.5, but stays -0.8 for dir 1. The test is strict, so an action with a dead zone of 1 is
      // out of reach even at full tilt.
      if (value * static_cast<float>(dir) > action_get_deadzone(name)) past.push_back(name);
    }
    auto held = held_.find(source);
    if (held != held_.end()) {
      // One half of an axis can hold several actions with different dead zones. With 0.3 and 0.6,
      // a value of 0.7 holds both, and falling back to 0.4 releases only the second. The names are
      // gathered first because release_action() changes the set being read.
      std::set<std::string> still(past.begin(), past.end());
      std::vector<std::string> gone;
      for (const std::string& name : held->second)
        if (!still.contains(name)) gone.push_back(name);
      for (const Action& act : actions_)
        if (std::find(gone.begin(), gone.end(), act.name) != gone.end())
          release_action(source, act.name, out);
      // Looked up again because release_action() erases the entry along with its last action,
      // which would leave the old iterator dangling.
      held = held_.find(source);
      if (held != held_.end())
        std::erase_if(past, [&](const std::string& n) { return held->second.contains(n); });
    }
    if (!past.empty()) presses.emplace_back(source, std::move(past));
  }
  // Runs after both halves have done their releases. Actions already held were taken out of the
  // lists, so a stick that merely moves further out presses nothing again.
  for (auto& [source, names] : presses) press(source, names, false, out);
}

void InputMap::release_pad(int pad, std::vector<InputEvent>& out) {
  // Collected first, since release() erases entries of held_ and would break a loop running over
  // it.
  std::vector<Source> sources;
  for (const auto& [source, names] : held_)
    if (source.pad == pad) sources.push_back(source);
  for (const Source& s : sources) release(s, out);
}

// Holding

void InputMap::press(const Source& source, const std::vector<std::string>& actions, bool echo,
                     std::vector<InputEvent>& out) {
  // An echo reports the held actions again and leaves held_ and holders_ untouched, so a long
  // repeat does not inflate the count.
  if (echo) {
    auto it = held_.find(source);
    if (it == held_.end()) return;
    for (const Action& a : actions_)
      if (it->second.contains(a.name)) out.push_back(action_event(a.name, true, true));
    return;
  }
  // Without this, held_[source] would create an entry with an empty set. release() has nothing to
  // take out of such an entry and would leave it there, so release_all() would loop forever.
  if (actions.empty()) return;
  std::set<std::string>& held = held_[source];
  for (const std::string& name : actions) {
    // Every physical press is an event of its own, even with the action already held,
    // but it counts as one more holder only once per input.
    if (held.insert(name).second) ++holders_[name];
    out.push_back(action_event(name, true, false));
  }
}

// Copies the names before letting go, because release_action() shrinks the set and finally erases
// the entry they come from. An input that holds nothing is ignored.
void InputMap::release(Source source, std::vector<InputEvent>& out) {
  auto it = held_.find(source);
  if (it == held_.end()) return;
  // In the order the actions were added, with actions since erased last.
  std::vector<std::string> names;
  for (const Action& a : actions_)
    if (it->second.contains(a.name)) names.push_back(a.name);
  for (const std::string& n : it->second)
    if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  for (const std::string& n : names) release_action(source, n, out);
}

// The one place where a hold ends. With Enter and Space both on an action the count is 2: letting
// go of Enter brings it to 1 and is silent, letting go of Space brings it to 0 and sends the
// release event.
void InputMap::release_action(const Source& source, const std::string& action,
                              std::vector<InputEvent>& out) {
  auto it = held_.find(source);
  // Stops a second release of the same pair from lowering the count twice.
  if (it == held_.end() || it->second.erase(action) == 0) return;
  if (it->second.empty()) held_.erase(it);
  auto h = holders_.find(action);
  if (h == holders_.end()) return;
  if (--h->second > 0) return;  // another input still holds it
  holders_.erase(h);
  out.push_back(action_event(action, false, false));
}

// Action events carry the last known mouse position, also when a key or a pad caused them.
InputEvent InputMap::action_event(const std::string& action, bool pressed, bool echo) const {
  InputEvent e;
  e.kind = InputEvent::Kind::Action;
  e.action = action;
  e.pressed = pressed;
  e.echo = echo;
  e.position = mouse_position_;
  return e;
}

// The pointer is good only until an action is added or erased, as actions_ may then move its
// elements.
InputMap::Action* InputMap::find(std::string_view name) {
  for (Action& a : actions_)
    if (a.name == name) return &a;
  return nullptr;
}

const InputMap::Action* InputMap::find(std::string_view name) const {
  for (const Action& a : actions_)
    if (a.name == name) return &a;
  return nullptr;
}

}  // namespace eng
