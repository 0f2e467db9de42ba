// How the game starts on a set of engine services: the theme every screen inherits,
// the registration of the game's scenes, and the first scene (the boot scene). The
// window and the screenshot tool both start the game through here.
#pragma once

#include <memory>

#include "engine/core/node.h"
#include "engine/platform/screen_context.h"
#include "engine/platform/screen_registry.h"
#include "engine/ui/ui_theme.h"

namespace eng {
struct AppOptions;
}

namespace qm {

// The interface theme of the game on these services (fonts and icons).
eng::UiTheme game_theme(eng::ScreenContext& context);

// The catalogues every screen reads (the cards with their functions, the perks and
// their texts, the run set-up tables), built and checked for references once per
// process. Any thread may call it; a second caller waits for the first to finish. The
// game hands it to the window's start-up (App::init), which runs it while the window
// opens.
void prepare_catalogues();

// Installs the services for the game's global reach for as long as `context` lives
// (the context holds the installation), starts rendering the synthesised
// audio in the background and registers the game's scenes. Call once before building any game screen.
void start_game_services(eng::ScreenContext& context);

// What every launch of the game does first, before anything is read or written: the
// temp files an interrupted save left in the data folder are removed, and the random
// generator is seeded afresh, so no two launches play the same market. The tools keep
// the seeds they are given and do not call it.
void begin_launch();

// The window's size and display mode from the settings file (its defaults when the
// file is missing or damaged), so the window opens as the player left it.
void apply_window_settings(eng::AppOptions& options);

// The scene the game window opens on: the boot scene. Call begin_launch first.
std::unique_ptr<eng::Node> make_game_first_scene(eng::ScreenContext& context);

// The game's screens for tools ("top": the top-level scene with its first screen).
void register_game_screens(eng::ScreenRegistry& registry);

}  // namespace qm
