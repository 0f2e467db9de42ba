// The device back end: SDL_mixer opens the default output and calls our hook for every
// buffer; the whole mix (music with its low-pass, sounds, bus levels) is ours, so the
// play heads count exactly the samples that were sent. `open` fails softly: no audio
// subsystem, a driver that plays to nowhere ("dummy", "disk") or a device that does not
// open gives a console message and no back end, and the server falls back to null.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng {

class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int BUFFER_FRAMES = 1024;

  // The opened device, or null (with a console message) when there is none. The game
  // refuses SDL's "dummy" driver and runs on the null back end instead; tests pass
  // allow_dummy to drive this back end without a sound card.
  static std::unique_ptr<SdlAudioBackend> open(int sample_rate, bool allow_dummy = false);
  // Whether SDL_AUDIODRIVER names only drivers `open` refuses, so that the answer is
  // known without starting SDL's audio.
  static bool environment_refuses();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // AudioBackend
  std::string name() const override { return "sdl_mixer"; }
  int sample_rate() const override { return sample_rate_; }
  void start(MixFunction mix) override;
  void stop() override;
  void advance_real(double) override {}
  double get_time_since_last_mix() const override;
  double get_output_latency() const override;

 private:
  explicit SdlAudioBackend(int sample_rate) : sample_rate_(sample_rate) {}
  static void hook(void* self, uint8_t* stream, int len);
  void fill(int16_t* out, int frames);

  int sample_rate_ = 44100;
  bool hooked_ = false;
  MixFunction mix_;
  std::vector<float> scratch_;
  std::atomic<uint64_t> last_mix_counter_{0};
};

}  // namespace eng
