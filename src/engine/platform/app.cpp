#include "engine/platform/app.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <future>

#include "engine/input/input.h"
#include "engine/io/log.h"
#include "engine/io/os.h"
#include "engine/platform/startup_phases.h"
#include "engine/platform/event_delivery.h"
#include "engine/ui/canvas_walk.h"

namespace eng {

namespace {

double seconds_between(Uint64 from, Uint64 to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

struct TextServices {
  std::unique_ptr<FontLibrary> fonts;
  std::unique_ptr<IconRegistry> icons;
};

// The font library and the icons (their picture book parsed) need no window.
TextServices make_text_services() {
  TextServices made;
  made.fonts = std::make_unique<FontLibrary>();
  made.icons = std::make_unique<IconRegistry>(*made.fonts);
  return made;
}

// The pixels the renderer really fills, which a comparison of frame costs must match.
std::pair<int, int> output_size(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return {0, 0};
  return {w, h};
}

}  // namespace

std::optional<std::pair<int, int>> parse_window_size(const std::string& text) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto side = [&text](std::size_t from, std::size_t to, long low,
                            long high) -> std::optional<int> {
    if (from == to || text[from] < '0' || text[from] > '9') return std::nullopt;
    const std::string digits = text.substr(from, to - from);
    char* end = nullptr;
    const long v = std::strtol(digits.c_str(), &end, 10);
    if (*end != '\0' || v < low || v > high) return std::nullopt;
    return static_cast<int>(v);
  };
  const std::optional<int> w = side(0, x, 320, 7680);
  const std::optional<int> h = side(x + 1, text.size(), 180, 4320);
  if (!w || !h) return std::nullopt;
  return std::make_pair(*w, *h);
}

AppOptions AppOptions::with_environment() { return with_environment(AppOptions{}); }

AppOptions AppOptions::with_environment(AppOptions base) {
  AppOptions options = std::move(base);
  if (auto path = get_env("QUILLMORE_TRACE"); path && !path->empty()) options.trace_path = *path;
  if (auto text = get_env("QUILLMORE_QUIT_AFTER"); text && !text->empty()) {
    char* end = nullptr;
    const long n = std::strtol(text->c_str(), &end, 10);
    if (*end != '\0' || n <= 0)
      log_warn("app: QUILLMORE_QUIT_AFTER wants a number of frames above 0, not '" + *text +
               "'; ignored");
    else
      options.quit_after = n;
  }
  if (auto text = get_env("QUILLMORE_UNCAPPED"); text && !text->empty() && *text != "0") {
    options.vsync = false;
    options.frame_cap = false;
  }
  if (auto text = get_env("QUILLMORE_WINDOW"); text && !text->empty()) {
    if (const auto size = parse_window_size(*text)) {
      options.width = size->first;
      options.height = size->second;
      options.fullscreen = false;
    } else {
      log_warn("app: QUILLMORE_WINDOW wants WIDTHxHEIGHT (320x180 to 7680x4320), not '" +
               *text + "'; ignored");
    }
  }
  return options;
}

App::SdlSession::~SdlSession() {
  if (started) SDL_Quit();
}

App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() {
  // Scenes first: they hold players on the audio server and textures of the icons.
  tree_.reset();
}

bool App::init(std::function<void()> beside_window) {
  begin_startup_phase("services");
  if (!options_.trace_path.empty()) trace_.open(options_.trace_path);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    log_error(std::string("app: cannot start SDL video: ") + SDL_GetError());
    return false;
  }
  sdl_.started = true;
  // Made on a worker while the window and its renderer open (a failure below waits
  // for it and drops what it made). Not before SDL's video start: X11 reads its input
  // tables a character at a time, and each read takes a lock once a second thread exists.
  std::future<TextServices> text =
      std::async(std::launch::async, [beside = std::move(beside_window)] {
        if (beside) beside();
        return make_text_services();
      });
  begin_startup_phase("window");  // the bare window pays the same
  window_ = Window::open(options_.title, options_.width, options_.height, options_.vsync,
                         options_.fullscreen);
  if (!window_) return false;
  renderer_ = std::make_unique<SdlRenderer>(window_->sdl_renderer());
  note_window_size();
  begin_startup_phase("fonts");  // what is left of the worker's time
  TextServices made = text.get();
  fonts_ = std::move(made.fonts);
  icons_ = std::move(made.icons);
  begin_startup_phase("services");
  // The sound card opens after the first present (end_of_frame); until then the mix
  // holds, so nothing started before it is heard late or cut.
  audio_ = std::make_unique<AudioServer>(AudioOutput::Null);
  if (options_.audio == AudioOutput::Device) {
    audio_->await_device();
    audio_->library().hold_preload();  // the synthesis waits for the first picture too
  }
  context_.emplace(ScreenContext{*fonts_, *icons_, *audio_, window_.get()});
  cursor_ = std::make_unique<MouseCursor>();
  // The SDL renderer already maps mouse positions to its logical size, so they arrive
  // on the logical screen.
  input_map_.set_letterbox(Letterbox::identity(renderer_->logical_size()));
  tree_ = std::make_unique<SceneTree>();
  Input::singleton().reset();
  return true;
}

int App::run(std::unique_ptr<Node> scene) {
  ENG_ASSERT(tree_, "App::run: call init() first and check that it succeeded");
  begin_startup_phase("first scene");
  if (scene) tree_->get_root()->add_child(std::move(scene));
  running_ = true;
  presented_ = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  while (running_) {
    Uint64 now = SDL_GetPerformanceCounter();
    double real_dt = seconds_between(last, now);
    last = now;
    frame(std::clamp(real_dt, 0.0, MAX_FRAME_SECONDS));
    end_of_frame();
    double spent = seconds_between(now, SDL_GetPerformanceCounter());
    if (running_ && options_.frame_cap && spent < MIN_FRAME_SECONDS)
      SDL_Delay(static_cast<Uint32>((MIN_FRAME_SECONDS - spent) * 1000.0));
  }
  // Leave the scene while every service is still there.
  for (Node* child : tree_->get_root()->get_children()) tree_->get_root()->remove_child(child);
  trace_.close();
  return exit_code_;
}

void App::quit(int exit_code) {
  exit_code_ = exit_code;
  running_ = false;
}

void App::frame(double real_dt) {
  const Uint64 start = SDL_GetPerformanceCounter();
  Input& input = Input::singleton();
  input.begin_frame();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  window_->settle(real_dt);
  const Uint64 polled = SDL_GetPerformanceCounter();

  audio_->advance_real(real_dt);
  tree_->advance(real_dt);
  if (tree_->is_quit_requested()) quit(tree_->quit_exit_code());
  const Uint64 advanced = SDL_GetPerformanceCounter();

  cursor_->apply(input.get_cursor_shape(), input.is_mouse_visible(), input.is_mouse_confined(),
                 window_->sdl_window());
  renderer_->begin_frame();
  renderer_->clear(BACKGROUND);
  draw_tree(*tree_->get_root(), *renderer_);
  renderer_->end_frame();
  const Uint64 drawn = SDL_GetPerformanceCounter();
  renderer_->present();
  const Uint64 presented = SDL_GetPerformanceCounter();

  times_ = {seconds_between(start, polled), seconds_between(polled, advanced),
            seconds_between(advanced, drawn), seconds_between(drawn, presented)};
}

void App::start_gamepads() {
  // Mouse and keyboard still work without gamepads. Pads already plugged in arrive as
  // device events on the next poll.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    log_warn(std::string("app: gamepads are off: ") + SDL_GetError());
}

void App::note_window_size() {
  if (!trace_.is_open()) return;
  const std::pair<int, int> size = output_size(window_->sdl_renderer());
  if (size == traced_size_) return;
  traced_size_ = size;
  trace_.note("window " + std::to_string(size.first) + "x" + std::to_string(size.second) +
              " from frame " + std::to_string(presented_ + 1));
}

void App::end_of_frame() {
  note_window_size();  // the size this frame was drawn at, noted before its line
  ++presented_;
  trace_.frame(times_, renderer_->draw_calls());
  // Nothing before the first picture reads a pad or plays a sound. The pads start first,
  // on this thread, so SDL's subsystem start-ups never run on two threads at once.
  if (presented_ == 1) {
    start_gamepads();
    if (options_.audio == AudioOutput::Device) {
      audio_->library().release_preload();
      audio_->open_device_in_background();
    }
  }
  if (options_.quit_after > 0 && presented_ >= options_.quit_after) quit(0);
}

void App::handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    quit(0);
    return;
  }
  if (gamepads_.handle(event)) Input::singleton().set_controller_type(gamepads_.current_type());
  deliver_event(event, input_map_, Input::singleton(), *tree_);
}

}  // namespace eng
