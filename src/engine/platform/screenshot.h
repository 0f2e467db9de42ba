// A picture of any registered screen without a window: the screen is built with fonts,
// icons and a null audio server (the shared random generator at its first seed), put in
// a SceneTree, advanced until it is on show (its factory's `ready`, at most
// MAX_READY_WAIT_SECONDS) and then through `seconds` of game time, in fixed 1/60 s steps,
// drawn by the software renderer at 1920x1080 and written as a PNG (atomically).
// Failures give a console message and false.
#pragma once

#include <string>

namespace eng {

class ScreenRegistry;

struct ScreenshotRequest {
  std::string screen;
  double seconds = 0.0;  // 0..MAX_SCREENSHOT_SECONDS
  std::string out_path;
};

constexpr double SCREENSHOT_STEP = 1.0 / 60.0;
constexpr double MAX_SCREENSHOT_SECONDS = 3600.0;
constexpr double MAX_READY_WAIT_SECONDS = 600.0;

bool take_screenshot(const ScreenRegistry& registry, const ScreenshotRequest& request);

}  // namespace eng
