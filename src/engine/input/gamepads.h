// The gamepads plugged in. Opens each one SDL announces (also those present at start),
// closes it when it goes, and tells which kind the player is using: the pad that last
// sent a button or stick, else the one connected last, else none.
#pragma once

#include <map>

#include "engine/input/controller_type.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class Gamepads {
 public:
  // Construction (needs SDL's game controller subsystem for real pads)
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Events: device added and removed, and any pad input (which marks the pad in use).
  // Returns whether current_type() changed.
  bool handle(const SDL_Event& event);

  // Queries
  ControllerType current_type() const;
  int count() const { return static_cast<int>(pads_.size()); }

 private:
  struct Pad {
    _SDL_GameController* controller = nullptr;
    ControllerType type = ControllerType::Other;
  };
  void open(int device_index);
  void close(int instance_id);

  std::map<int, Pad> pads_;  // by SDL joystick instance id
  int current_ = -1;         // instance id of the pad in use, -1: none
};

}  // namespace eng
