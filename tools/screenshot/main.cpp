// screenshot <screen-name> <seconds> <out.png>: a picture of a registered screen after
// that much game time, drawn without a window (software renderer, no sound), over a
// fresh data folder so the player's saves are never touched.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "chart_screen.h"
#include "engine/io/temp_data_dir.h"
#include "engine/platform/screen_registry.h"
#include "engine/platform/screenshot.h"
#include "game/core/game_start.h"
#include "hand_screen.h"
#include "tutorial_screen.h"
#include "helper_screens.h"
#include "pill_screen.h"
#include "title_screens.h"

namespace {

int usage(const eng::ScreenRegistry& registry) {
  std::fprintf(stderr, "usage: screenshot <screen-name> <seconds> <out.png>\nscreens:");
  for (const std::string& name : registry.names()) std::fprintf(stderr, " %s", name.c_str());
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  eng::ScreenRegistry registry;
  eng::register_engine_screens(registry);
  qm::register_game_screens(registry);
  register_chart_screen(registry);
  register_helper_screens(registry);
  register_hand_screen(registry);
  register_tutorial_screens(registry);
  register_pill_screens(registry);
  register_title_screens(registry);
  if (argc != 4) return usage(registry);

  eng::ScreenshotRequest request;
  request.screen = argv[1];
  char* end = nullptr;
  request.seconds = std::strtod(argv[2], &end);
  if (end == argv[2] || *end != '\0') {
    std::fprintf(stderr, "screenshot: '%s' is not a number of seconds\n", argv[2]);
    return usage(registry);
  }
  request.out_path = argv[3];
  // Screens write settings and meta files as they start; keep the player's own away.
  eng::TempDataDir data;
  return eng::take_screenshot(registry, request) ? 0 : 1;
}
