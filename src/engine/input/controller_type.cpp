/*
 * Folds SDL's controller types into a few glyph families and gives each family a fixed lowercase
 * name.
 */
#include "engine/input/controller_type.h"

#include <SDL.h>

namespace eng {

ControllerType controller_type_from_sdl(int sdl_controller_type) {
  switch (static_cast<SDL_GameControllerType>(sdl_controller_type)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
      return ControllerType::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return ControllerType::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
      return ControllerType::Switch;
    // Unknown types and those without a family of their own land here; None is not returned, as it
    // stands for no pad at all.
    default:
      return ControllerType::Other;
  }
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view controller_type_name(ControllerType type) {
  switch (type) {
    case ControllerType::None:
      return "none";
    case ControllerType::Xbox:
      return "xbox";
    case ControllerType::PlayStation:
      return "playstation";
    case ControllerType::Switch:
      return "switch";
    case ControllerType::Other:
      return "other";
  }
  // Reached only by a value outside the enum.
  return "other";
}

}  // namespace eng
