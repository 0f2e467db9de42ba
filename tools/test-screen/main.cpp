// test-screen: opens the game window on the engine's test screen (labels, rich text,
// buttons with mouse, keyboard and pad focus, drawn icons, a synthesised beat), to check
// the engine layer by hand on a new machine.
#include "engine/platform/app.h"
#include "engine/platform/test_screen.h"

int main(int, char**) {
  eng::App app;
  if (!app.init()) return 1;
  return app.run(eng::make_test_screen(app.context()));
}
