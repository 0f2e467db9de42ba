// The game executable: opens the window and runs the main loop until it is closed.
// It takes no command line. Development aids come from the environment: the frame
// trace, quit-after and uncapped frames (engine/platform/app.h), and QUILLMORE_SCENE,
// which opens one of the tools' named screens instead of the boot scene.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/node.h"
#include "engine/io/log.h"
#include "engine/io/os.h"
#include "engine/io/temp_data_dir.h"
#include "engine/platform/app.h"
#include "engine/platform/screen_registry.h"
#include "game/core/game_start.h"

namespace {

// The named screen of QUILLMORE_SCENE, if it names one; the registry's screens are
// logged when it names none.
std::optional<std::string> named_scene() {
  std::optional<std::string> name = eng::get_env("QUILLMORE_SCENE");
  if (!name || name->empty()) return std::nullopt;
  eng::ScreenRegistry registry;
  eng::register_engine_screens(registry);
  qm::register_game_screens(registry);
  if (registry.has(*name)) return name;
  std::string known;
  for (const std::string& n : registry.names()) known += " " + n;
  eng::log_warn("QUILLMORE_SCENE: no screen is called '" + *name + "' (screens:" + known +
                "); the game starts as usual");
  return std::nullopt;
}

// The scene the window opens on: the game's boot scene, or the named screen. A named
// screen plays over a fresh data folder, so it never touches the player's saves.
std::unique_ptr<eng::Node> make_first_scene(eng::ScreenContext& context,
                                            const std::optional<std::string>& name,
                                            std::optional<eng::TempDataDir>& scene_data) {
  if (!name) return qm::make_game_first_scene(context);
  eng::ScreenRegistry registry;
  eng::register_engine_screens(registry);
  qm::register_game_screens(registry);
  scene_data.emplace();
  return registry.build(*name, context);
}

}  // namespace

int main(int, char**) {
  std::optional<eng::TempDataDir> scene_data;  // outlives the app and its scenes
  const std::optional<std::string> scene = named_scene();
  eng::AppOptions options;
  if (!scene) {
    qm::begin_launch();
    qm::apply_window_settings(options);
  }
  // After the settings: a measurement's window size wins over the player's.
  options = eng::AppOptions::with_environment(std::move(options));
  eng::App app(options);
  // The catalogues are built while the window opens.
  if (!app.init(qm::prepare_catalogues)) return 1;
  return app.run(make_first_scene(app.context(), scene, scene_data));
}
