#include "engine/platform/app.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"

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

// Sets an environment variable for one scope and puts back what it was.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AppWindowSize, ReadsWidthByHeightWithinTheSizesAWindowOpensAt) {
  struct Case {
    const char* text;
    std::optional<std::pair<int, int>> size;
  };
  const Case cases[] = {
      {"1920x1080", std::make_pair(1920, 1080)},
      {"1280x720", std::make_pair(1280, 720)},
      {"320x180", std::make_pair(320, 180)},    // the smallest window
      {"7680x4320", std::make_pair(7680, 4320)},  // the largest
      {"319x720", std::nullopt},
      {"1280x179", std::nullopt},
      {"7681x1080", std::nullopt},
      {"1920x4321", std::nullopt},
      {"1920", std::nullopt},
      {"1920x", std::nullopt},
      {"x1080", std::nullopt},
      {"1920X1080", std::nullopt},
      {"1920x1080x24", std::nullopt},
      {"-1920x1080", std::nullopt},
      {"+1920x1080", std::nullopt},
      {"1920x 1080", std::nullopt},
      {"1920.5x1080", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::parse_window_size(c.text), c.size) << c.text;
}

// The variable wins over what the settings asked (size and full screen), so a
// measurement gets a window of the size it names; a malformed one changes nothing.
TEST(AppWindowSize, TheEnvironmentsSizeOpensWindowedOverTheSettings) {
  eng::AppOptions settings;
  settings.width = 1280;
  settings.height = 720;
  settings.fullscreen = true;
  settings.audio = eng::AudioOutput::Null;
  {
    ScopedEnv size("QUILLMORE_WINDOW", "1920x1080");
    const eng::AppOptions options = eng::AppOptions::with_environment(settings);
    EXPECT_EQ(options.width, 1920);
    EXPECT_EQ(options.height, 1080);
    EXPECT_FALSE(options.fullscreen);
    EXPECT_EQ(options.audio, eng::AudioOutput::Null);  // the rest of the base is kept
  }
  {
    ScopedEnv size("QUILLMORE_WINDOW", "1920by1080");
    eng::LogCapture log;
    const eng::AppOptions options = eng::AppOptions::with_environment(settings);
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_TRUE(log.contains("QUILLMORE_WINDOW wants WIDTHxHEIGHT"));
  }
  {
    ScopedEnv size("QUILLMORE_WINDOW", "");
    const eng::AppOptions options = eng::AppOptions::with_environment(settings);
    EXPECT_EQ(options.width, 1280);
    EXPECT_TRUE(options.fullscreen);
  }
}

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

// Resizes the window in its second frame's advance, as the settings' display mode can.
struct Resizer : eng::Node {
  explicit Resizer(eng::Window* window) : Node("Resizer"), window(window) {}
  void _process(double) override {
    if (++frames == 2) window->set_size(800, 450);
  }
  eng::Window* window;
  int frames = 0;
};

// A comparison of frame costs is only fair at one size: the trace says which size the
// window drew at from its first frame, and from which frame on it drew at another.
TEST(App, TheTraceNotesTheWindowsSizeAtTheOpeningAndOnEveryChange) {
  eng::TempDataDir dir;
  eng::AppOptions options;
  options.width = 640;
  options.height = 360;
  options.audio = eng::AudioOutput::Null;
  options.trace_path = (dir.path() / "trace.txt").string();
  options.quit_after = 4;
  {
    eng::App app(options);
    ASSERT_TRUE(app.init());
    EXPECT_EQ(app.run(std::make_unique<Resizer>(app.window())), 0);
  }
  std::ifstream in(options.trace_path);
  std::vector<std::string> notes;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("# window ", 0) == 0) notes.push_back(line);
  const std::vector<std::string> expected = {"# window 640x360 from frame 1",
                                             "# window 800x450 from frame 2"};
  EXPECT_EQ(notes, expected);
  eng::Input::singleton().reset();
}

}  // namespace
