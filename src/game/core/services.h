// The engine services the game reaches from anywhere, as the game's screens expect a
// global audio server. The app installs the window's instances; without them (tests,
// tools) a silent null-backend server stands in.
#pragma once

namespace eng {
class AudioServer;
}

namespace qm {

// The audio server in use.
eng::AudioServer& audio();
// Whether the silent stand-in is in use (nothing installed).
bool audio_is_silent_default();

// Installs an audio server (not owned; nullptr: the silent stand-in) for as long as the
// guard lives, then puts back the one it replaced, so a server never outlives its
// installation. Guards nest: each ends by restoring what it found.
class ScopedAudio {
 public:
  explicit ScopedAudio(eng::AudioServer* server);
  ~ScopedAudio();
  ScopedAudio(const ScopedAudio&) = delete;
  ScopedAudio& operator=(const ScopedAudio&) = delete;

 private:
  eng::AudioServer* previous_;
};

}  // namespace qm
