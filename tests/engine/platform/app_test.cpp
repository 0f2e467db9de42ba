#include "engine/platform/app.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/input.h"

namespace {

// What a scene in the window saw.
struct Seen {
  std::vector<eng::InputEvent> events;
  int frames = 0;
  bool left_tree = false;
};

struct Recorder : eng::Node {
  explicit Recorder(Seen* seen) : Node("Recorder"), seen(seen) {}
  void _input(eng::InputEvent& e) override { seen->events.push_back(e); }
  void _process(double) override { ++seen->frames; }
  void _exit_tree() override { seen->left_tree = true; }
  Seen* seen;
};

// Runs on SDL's dummy video driver: a real window and renderer with no display.
TEST(App, RunsTheSceneWithInputMappedFromTheWindowUntilQuit) {
  eng::AppOptions options;
  options.width = 1280;
  options.height = 720;
  options.audio = eng::AudioOutput::Null;
  eng::App app(options);
  ASSERT_TRUE(app.init());
  EXPECT_EQ(app.context().window, app.window());  // screens reach the display settings
  Uint32 window = SDL_GetWindowID(app.window()->sdl_window());

  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window;
  e.motion.x = 640;  // the middle of a 1280x720 window...
  e.motion.y = 360;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = window;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = 1280;
  e.button.y = 720;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);

  Seen seen;
  EXPECT_EQ(app.run(std::make_unique<Recorder>(&seen)), 0);
  EXPECT_GE(seen.frames, 1);
  EXPECT_TRUE(seen.left_tree);  // the scene left while the services were still up

  bool moved = false, clicked = false;
  for (const eng::InputEvent& ie : seen.events) {
    if (ie.kind == eng::InputEvent::Kind::MouseMotion) {
      moved = true;  // ...is the middle of the logical screen
      EXPECT_NEAR(ie.position.x, 960.0f, 1.0f);
      EXPECT_NEAR(ie.position.y, 540.0f, 1.0f);
    }
    if (ie.is_action_pressed("left_click")) {
      clicked = true;
      EXPECT_NEAR(ie.position.x, 1920.0f, 1.0f);
      EXPECT_NEAR(ie.position.y, 1080.0f, 1.0f);
    }
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(eng::Input::singleton().is_action_pressed("left_click"));
  eng::Input::singleton().reset();
}

}  // namespace
