// bare_window [WIDTH HEIGHT]: the floor the game's frames are measured against. It opens
// a window of that size (1280x720 unless told) with the game's window and renderer and
// draws, every frame, 200 moving rectangles and 50 labels, with no scene tree, no
// controls and no game. Each label steps through a fixed set of prices, as a game's
// labels show one of a known few texts: its glyph-run cache fills once and then only
// hits, where numbers new every frame would render and upload text on every frame. It reads the game's development variables
// (QUILLMORE_TRACE, QUILLMORE_QUIT_AFTER, QUILLMORE_UNCAPPED) and times its frames the
// same way, so the two traces compare directly (bench/compare-window.sh).
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/log.h"
#include "engine/platform/app.h"
#include "engine/platform/frame_trace.h"
#include "engine/platform/startup_phases.h"
#include "engine/platform/window.h"
#include "engine/render/sdl_renderer.h"
#include "engine/text/font_library.h"
#include "engine/text/font_table.h"

namespace {

constexpr int RECTANGLES = 200;
constexpr int LABELS = 50;
constexpr std::array<const char*, 8> PRICES = {"12.40",  "9.85",    "131.07", "4.02",
                                               "77.19",  "1024.50", "0.63",   "58.88"};
constexpr long FRAMES_PER_PRICE = 15;  // a label changes a few times a second

// Every label's text of every price, made once: 400 strings that the frames only look up.
std::vector<std::string> label_texts() {
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(LABELS) * PRICES.size());
  for (int i = 0; i < LABELS; ++i)
    for (const char* price : PRICES) texts.push_back("LABEL " + std::to_string(i) + ": $" + price);
  return texts;
}

double seconds_between(Uint64 from, Uint64 to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// As the game's window notes it (at its opening and on a change), so the comparison
// checks both sizes alike.
void note_window_size(eng::FrameTrace& trace, SDL_Renderer* renderer, long next_frame,
                      int& noted_w, int& noted_h) {
  int w = 0, h = 0;
  if (!trace.is_open() || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return;
  if (w == noted_w && h == noted_h) return;
  noted_w = w;
  noted_h = h;
  trace.note("window " + std::to_string(w) + "x" + std::to_string(h) + " from frame " +
             std::to_string(next_frame));
}

bool read_size(const char* text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (*end != '\0' || v < 320 || v > 7680) return false;
  out = static_cast<int>(v);
  return true;
}

void draw(eng::Renderer& renderer, eng::FontLibrary& fonts, const eng::FontFace& face,
          const std::vector<std::string>& texts, long frame) {
  renderer.begin_frame();
  renderer.clear(eng::App::BACKGROUND);
  for (int i = 0; i < RECTANGLES; ++i) {
    const float x = static_cast<float>((i * 97 + frame * 3) % 1840);
    const float y = static_cast<float>((i * 53 + frame * (1 + i % 4)) % 1000);
    const eng::Color c = eng::Color::rgb8(static_cast<std::uint8_t>(40 + i % 200),
                                          static_cast<std::uint8_t>(90 + (i * 7) % 160), 140);
    renderer.fill_rect({{x, y}, {80.0f, 80.0f}}, c);
  }
  for (int i = 0; i < LABELS; ++i) {
    // Labels change on different frames, each to its next price.
    const long step = (frame + i * 3) / FRAMES_PER_PRICE + i;
    const std::size_t price = static_cast<std::size_t>(step % static_cast<long>(PRICES.size()));
    const std::string& text = texts[static_cast<std::size_t>(i) * PRICES.size() + price];
    renderer.draw_text(fonts, text, {40.0f + static_cast<float>(i % 5) * 370.0f,
                                     40.0f + static_cast<float>(i / 5) * 100.0f},
                       face, 24);
  }
  renderer.end_frame();
}

}  // namespace

int main(int argc, char** argv) {
  int width = 1280, height = 720;
  if (argc != 1 && (argc != 3 || !read_size(argv[1], width) || !read_size(argv[2], height))) {
    std::fprintf(stderr, "usage: bare_window [WIDTH HEIGHT]  (320..7680 pixels each)\n");
    return 2;
  }
  const eng::AppOptions options = eng::AppOptions::with_environment();
  eng::FrameTrace trace;
  eng::begin_startup_phase("services");
  if (!options.trace_path.empty()) trace.open(options.trace_path);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    eng::log_error(std::string("bare window: cannot start SDL video: ") + SDL_GetError());
    return 1;
  }
  int rc = 0;
  {
    eng::begin_startup_phase("window");
    std::unique_ptr<eng::Window> window =
        eng::Window::open("QUILLMORE bare window", width, height, options.vsync);
    if (!window) {
      SDL_Quit();
      return 1;
    }
    eng::SdlRenderer renderer(window->sdl_renderer());
    int noted_w = 0, noted_h = 0;
    note_window_size(trace, window->sdl_renderer(), 1, noted_w, noted_h);
    eng::begin_startup_phase("fonts");
    eng::FontLibrary fonts;
    const eng::FontFace face = fonts.resolve(eng::FontTable::default_face("en"));
    const std::vector<std::string> texts = label_texts();
    eng::begin_startup_phase("first scene");

    bool running = true;
    long frame = 0;
    while (running) {
      const Uint64 start = SDL_GetPerformanceCounter();
      SDL_Event event;
      while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) running = false;
      const Uint64 polled = SDL_GetPerformanceCounter();
      const Uint64 advanced = polled;  // nothing moves but the frame number
      draw(renderer, fonts, face, texts, frame);
      const Uint64 drawn = SDL_GetPerformanceCounter();
      renderer.present();
      const Uint64 presented = SDL_GetPerformanceCounter();
      note_window_size(trace, window->sdl_renderer(), frame + 1, noted_w, noted_h);
      ++frame;
      trace.frame({seconds_between(start, polled), seconds_between(polled, advanced),
                   seconds_between(advanced, drawn), seconds_between(drawn, presented)},
                  renderer.draw_calls());
      if (options.quit_after > 0 && frame >= options.quit_after) running = false;
      const double spent = seconds_between(start, SDL_GetPerformanceCounter());
      if (running && options.frame_cap && spent < eng::App::MIN_FRAME_SECONDS)
        SDL_Delay(static_cast<Uint32>((eng::App::MIN_FRAME_SECONDS - spent) * 1000.0));
    }
    trace.close();
  }
  SDL_Quit();
  return rc;
}
