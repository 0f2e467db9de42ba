// The family of the connected gamepad, which picks the button glyphs the game shows
// (A/B/X/Y, cross/circle/square/triangle, the Nintendo layout, or generic ones).
#pragma once

#include <string_view>

namespace eng {

enum class ControllerType { None, Xbox, PlayStation, Switch, Other };

// From SDL_GameControllerType (an int here so that callers need not include SDL).
ControllerType controller_type_from_sdl(int sdl_controller_type);

// "none", "xbox", "playstation", "switch", "other": the stem of the glyph set's icons.
std::string_view controller_type_name(ControllerType type);

}  // namespace eng
