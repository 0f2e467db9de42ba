// The game executable: opens the window and runs the main loop until it is closed.
// It takes no command line.
#include <memory>

#include "engine/core/node.h"
#include "engine/platform/app.h"
#include "game/core/game_start.h"

namespace {

// The scene the window opens on: the game's boot scene.
std::unique_ptr<eng::Node> make_first_scene(eng::ScreenContext& context) {
  return qm::make_game_first_scene(context);
}

}  // namespace

int main(int, char**) {
  eng::App app;
  if (!app.init()) return 1;
  return app.run(make_first_scene(app.context()));
}
