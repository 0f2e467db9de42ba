// The services a screen is built with: fonts, the icon registry, the audio server and,
// in the window, the window itself (display mode and size; null when drawn headless).
// The window loop and the screenshot tool each own one set and hand it to screen
// factories; the services outlive every screen built with them.
#pragma once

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
};

}  // namespace eng
