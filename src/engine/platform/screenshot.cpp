#include "engine/platform/screenshot.h"

#include <cmath>
#include <memory>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/io/log.h"
#include "engine/io/random.h"
#include "engine/platform/app.h"
#include "engine/platform/screen_registry.h"
#include "engine/render/icon_registry.h"
#include "engine/render/software_renderer.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas_walk.h"

namespace eng {

bool take_screenshot(const ScreenRegistry& registry, const ScreenshotRequest& request) {
  if (!std::isfinite(request.seconds) || request.seconds < 0.0 ||
      request.seconds > MAX_SCREENSHOT_SECONDS) {
    log_error("screenshot: the time must be between 0 and " +
              std::to_string(static_cast<int>(MAX_SCREENSHOT_SECONDS)) + " seconds");
    return false;
  }
  if (request.out_path.empty()) {
    log_error("screenshot: no output file given");
    return false;
  }
  // Declared in this order so that the tree (and the screen's players and textures)
  // goes first.
  FontLibrary fonts;
  IconRegistry icons(fonts);
  AudioServer audio(AudioOutput::Null);
  ScreenContext context{fonts, icons, audio};
  SoftwareRenderer renderer(1920, 1080);
  SceneTree tree;

  // Screens draw their runs, offers and gifts from the shared generator: from its first
  // seed, the same request draws the same picture whatever the process drew before.
  rng().seed(Rng::DEFAULT_SEED);
  std::unique_ptr<Node> screen = registry.build(request.screen, context);
  if (!screen) return false;
  tree.get_root()->add_child(std::move(screen));

  auto step = [&] {
    audio.advance_real(SCREENSHOT_STEP);
    tree.advance(SCREENSHOT_STEP);
  };
  tree.advance(0.0);  // the first frame: ready and process, no time yet
  if (context.ready) {
    const long most = std::lround(MAX_READY_WAIT_SECONDS / SCREENSHOT_STEP);
    long waited = 0;
    for (; waited < most && !context.ready(); ++waited) step();
    if (!context.ready()) {
      log_error("screenshot: the screen '" + request.screen + "' did not come on show within " +
                std::to_string(static_cast<int>(MAX_READY_WAIT_SECONDS)) + " seconds");
      return false;
    }
    log_info("screenshot: " + request.screen + " on show after " +
             std::to_string(static_cast<double>(waited) * SCREENSHOT_STEP) + " s");
  }
  // Whole steps, so that the same request always draws the same picture.
  const long steps = std::lround(request.seconds / SCREENSHOT_STEP);
  for (long i = 0; i < steps; ++i) step();

  renderer.begin_frame();
  renderer.clear(App::BACKGROUND);
  draw_tree(*tree.get_root(), renderer);
  renderer.end_frame();
  if (!renderer.save_png(request.out_path)) return false;
  log_info("screenshot: " + request.screen + " after " + std::to_string(request.seconds) +
           " s written to " + request.out_path);
  return true;
}

}  // namespace eng
