/*
 * Keeps an open SDL handle for each connected pad, keyed by instance id, and tracks which one is
 * in use. SDL events drive it all: arrivals open a pad and make it current, button and axis input
 * moves the choice, and removals close the handle and pick a successor.
 */
#include "engine/input/gamepads.h"

#include <SDL.h>

#include "engine/io/log.h"

namespace eng {

Gamepads::~Gamepads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

bool Gamepads::handle(const SDL_Event& event) {
  // Types are compared, not pads: moving from one Xbox pad to another returns false.
  ControllerType before = current_type();
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      open(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      close(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (pads_.contains(event.cbutton.which)) current_ = event.cbutton.which;
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (pads_.contains(event.caxis.which)) current_ = event.caxis.which;
      break;
    default:
      break;
  }
  return current_type() != before;
}

ControllerType Gamepads::current_type() const {
  auto it = pads_.find(current_);
  return it == pads_.end() ? ControllerType::None : it->second.type;
}

// SDL's added event carries a device index, while later events carry the instance id, hence the
// lookup below before storing.
void Gamepads::open(int device_index) {
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (!controller) {
    log_warn(std::string("input: cannot open gamepad: ") + SDL_GetError());
    return;
  }
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL counts opens of the same device, so the extra close leaves the stored handle usable.
  if (auto it = pads_.find(id); it != pads_.end()) {
    // Announced twice (present at start and added again): keep one handle.
    SDL_GameControllerClose(controller);
    current_ = id;
    return;
  }
  Pad pad{controller, controller_type_from_sdl(SDL_GameControllerGetType(controller))};
  pads_.emplace(id, pad);
  current_ = id;
  const char* name = SDL_GameControllerName(controller);
  log_info(std::string("input: gamepad connected: ") + (name ? name : "unnamed") + " (" +
           std::string(controller_type_name(pad.type)) + ")");
}

void Gamepads::close(int instance_id) {
  auto it = pads_.find(instance_id);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  // SDL gives out rising instance ids, so the last key is the newest pad left.
  if (current_ == instance_id) current_ = pads_.empty() ? -1 : pads_.rbegin()->first;
}

}  // namespace eng
