// The game in a window: starts SDL's video, opens the window with its renderer, the
// fonts and the icons (made on a worker while the window opens) and the audio server,
// then runs the main loop. Once the first picture is presented the gamepads start and
// the sound card opens on a worker (the null back end, with a console message, when
// there is none); the mix holds until it is open, so early sounds wait rather than block.
// The loop:
//   poll events -> action map -> Input state and tree input -> audio clock ->
//   SceneTree::advance(real dt, at most MAX_FRAME_SECONDS) -> cursor -> draw -> present.
// Closing the window (or SIGTERM) ends the loop cleanly with exit code 0.
//
// Development aids, read from the environment by AppOptions::with_environment():
//   QUILLMORE_TRACE=FILE     the frame trace (frame_trace.h) written to FILE
//   QUILLMORE_QUIT_AFTER=N   quit cleanly after N presented frames
//   QUILLMORE_UNCAPPED=1     no vsync and no frame cap, so a trace shows the work and
//                            not the waiting (by default vsync is asked for and frames
//                            are held to at least 1/120 s)
//   QUILLMORE_WINDOW=WxH     windowed at W x H pixels, over the settings' size and mode,
//                            so a measurement compares windows of one size (the trace
//                            notes the size the window really got)
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/input/gamepads.h"
#include "engine/input/input_map.h"
#include "engine/input/mouse_cursor.h"
#include "engine/platform/frame_trace.h"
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
  bool fullscreen = false;  // desktop full screen; width x height when it leaves it
  AudioOutput audio = AudioOutput::Device;
  std::string trace_path;  // empty: no trace
  long quit_after = 0;     // presented frames; 0: run until closed
  bool vsync = true;
  bool frame_cap = true;  // hold frames to MIN_FRAME_SECONDS

  // `base` (the defaults unless given) with the development variables applied over it;
  // a malformed value is reported on the console and ignored.
  static AppOptions with_environment();
  static AppOptions with_environment(AppOptions base);
};

// "WxH" as a window size, each side within what a window can be opened at (320 to 7680
// wide, 180 to 4320 high); nothing for anything else.
std::optional<std::pair<int, int>> parse_window_size(const std::string& text);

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
  // `beside_window`, when given, runs on a worker thread while the window opens (work
  // that needs no SDL video); init waits for it before it answers.
  bool init(std::function<void()> beside_window = {});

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
  void end_of_frame();
  // Notes in the trace the size the window draws at, when it opens and whenever it
  // changes, so a measurement can tell which frames were drawn at which size.
  void note_window_size();
  void start_gamepads();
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
  FrameTrace trace_;
  std::pair<int, int> traced_size_{0, 0};  // the window's size the trace last noted
  FrameTimes times_;
  long presented_ = 0;
  bool running_ = false;
  int exit_code_ = 0;
};

}  // namespace eng
