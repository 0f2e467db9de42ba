// The game in a window: starts SDL (video, audio, gamepads), opens the window with its
// renderer, the audio server on the sound card (the null back end, with a console
// message, when there is none), the fonts and the icons, then runs the main loop:
//   poll events -> action map -> Input state and tree input -> audio clock ->
//   SceneTree::advance(real dt, at most MAX_FRAME_SECONDS) -> cursor -> draw -> present.
// Closing the window (or SIGTERM) ends the loop cleanly with exit code 0.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/input/gamepads.h"
#include "engine/input/input_map.h"
#include "engine/input/mouse_cursor.h"
#include "engine/platform/screen_context.h"
#include "engine/platform/window.h"
#include "engine/render/icon_registry.h"
#include "engine/render/sdl_renderer.h"
#include "engine/text/font_library.h"

union SDL_Event;

namespace eng {

struct AppOptions {
  std::string title = "QUILLMORE";
  int width = 1280;
  int height = 720;
  AudioOutput audio = AudioOutput::Device;
};

class App {
 public:
  static constexpr double MAX_FRAME_SECONDS = 0.25;         // a stall is not a time jump
  static constexpr double MIN_FRAME_SECONDS = 1.0 / 120.0;  // without vsync, spare the CPU
  static constexpr Color BACKGROUND = Color::rgb8(10, 12, 18);

  // Construction
  explicit App(AppOptions options = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Start-up: false, with a console message, when there is no window to open.
  bool init();

  // Main loop: shows `scene` under the tree's root and runs until quit; the exit code.
  int run(std::unique_ptr<Node> scene);
  void quit(int exit_code = 0);

  // Services (valid after init)
  ScreenContext& context() { return *context_; }
  SceneTree& tree() { return *tree_; }
  InputMap& input_map() { return input_map_; }
  Window* window() { return window_.get(); }

 private:
  // Calls SDL_Quit after every other member is gone.
  struct SdlSession {
    bool started = false;
    ~SdlSession();
  };

  void frame(double real_dt);
  void handle(const SDL_Event& event);

  AppOptions options_;
  SdlSession sdl_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<IconRegistry> icons_;
  std::unique_ptr<AudioServer> audio_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::optional<ScreenContext> context_;
  Gamepads gamepads_;
  std::unique_ptr<MouseCursor> cursor_;
  InputMap input_map_ = InputMap::with_defaults();
  std::unique_ptr<SceneTree> tree_;  // last member: scenes go before the services they use
  bool running_ = false;
  int exit_code_ = 0;
};

}  // namespace eng
