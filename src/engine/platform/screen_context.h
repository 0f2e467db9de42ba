// The services a screen is built with: fonts, the icon registry, the audio server and,
// in the window, the window itself (display mode and size; null when drawn headless).
// The window loop and the screenshot tool each own one set and hand it to screen
// factories; the services outlive every screen built with them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class AudioServer;
class FontLibrary;
class IconRegistry;
class Window;

struct ScreenContext {
  FontLibrary& fonts;
  IconRegistry& icons;
  AudioServer& audio;
  Window* window = nullptr;
  // Set by a factory whose screen comes on show some time after it is built (a run
  // screen that boots and then plays to its report, say): true once it is on show.
  // Tools that picture a screen wait for it. None: on show at once.
  std::function<bool()> ready = {};
  // What a user of these services installed for as long as they serve (the game's
  // global reach to its audio and window, say): released with the context, last first,
  // so nothing outlives the services it points at.
  std::vector<std::shared_ptr<void>> held = {};

  ~ScreenContext() {
    while (!held.empty()) held.pop_back();
  }
};

}  // namespace eng
