// How the game starts on a set of engine services: the theme every screen inherits,
// the registration of the game's scenes, and the first scene (the boot scene). The
// window and the screenshot tool both start the game through here.
#pragma once

#include <memory>

#include "engine/core/node.h"
#include "engine/platform/screen_context.h"
#include "engine/platform/screen_registry.h"
#include "engine/ui/ui_theme.h"

namespace qm {

// The interface theme of the game on these services (fonts and icons).
eng::UiTheme game_theme(eng::ScreenContext& context);

// Installs the services for the game's global reach, renders the synthesised audio up
// front and registers the game's scenes. Call once before building any game screen.
void start_game_services(eng::ScreenContext& context);

// The scene the game window opens on: the boot scene.
std::unique_ptr<eng::Node> make_game_first_scene(eng::ScreenContext& context);

// The game's screens for tools ("top": the top-level scene with its first screen).
void register_game_screens(eng::ScreenRegistry& registry);

}  // namespace qm
