#include "engine/platform/app.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/io/log.h"
#include "engine/platform/event_delivery.h"
#include "engine/ui/canvas_walk.h"

namespace eng {

App::SdlSession::~SdlSession() {
  if (started) SDL_Quit();
}

App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() {
  // Scenes first: they hold players on the audio server and textures of the icons.
  tree_.reset();
}

bool App::init() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    log_error(std::string("app: cannot start SDL video: ") + SDL_GetError());
    return false;
  }
  sdl_.started = true;
  // Mouse and keyboard still work without gamepads.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    log_warn(std::string("app: gamepads are off: ") + SDL_GetError());
  window_ = Window::open(options_.title, options_.width, options_.height);
  if (!window_) return false;
  renderer_ = std::make_unique<SdlRenderer>(window_->sdl_renderer());
  fonts_ = std::make_unique<FontLibrary>();
  icons_ = std::make_unique<IconRegistry>(*fonts_);
  audio_ = std::make_unique<AudioServer>(options_.audio);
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
  if (scene) tree_->get_root()->add_child(std::move(scene));
  running_ = true;
  Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  while (running_) {
    Uint64 now = SDL_GetPerformanceCounter();
    double real_dt = static_cast<double>(now - last) / static_cast<double>(frequency);
    last = now;
    frame(std::clamp(real_dt, 0.0, MAX_FRAME_SECONDS));
    double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
    if (running_ && spent < MIN_FRAME_SECONDS)
      SDL_Delay(static_cast<Uint32>((MIN_FRAME_SECONDS - spent) * 1000.0));
  }
  // Leave the scene while every service is still there.
  for (Node* child : tree_->get_root()->get_children()) tree_->get_root()->remove_child(child);
  return exit_code_;
}

void App::quit(int exit_code) {
  exit_code_ = exit_code;
  running_ = false;
}

void App::frame(double real_dt) {
  Input& input = Input::singleton();
  input.begin_frame();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);

  audio_->advance_real(real_dt);
  tree_->advance(real_dt);

  cursor_->apply(input.get_cursor_shape(), input.is_mouse_visible(), input.is_mouse_confined(),
                 window_->sdl_window());
  renderer_->begin_frame();
  renderer_->clear(BACKGROUND);
  draw_tree(*tree_->get_root(), *renderer_);
  renderer_->end_frame();
  renderer_->present();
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
