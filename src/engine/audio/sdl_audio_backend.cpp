#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/io/log.h"

namespace eng {

namespace {

// "disk" writes a file into the working folder: never. "dummy" plays to nowhere; the
// null back end does the same without an audio thread.
bool refused_driver(const std::string& name, bool allow_dummy) {
  return name.empty() || name == "disk" || (name == "dummy" && !allow_dummy);
}

}  // namespace

bool SdlAudioBackend::environment_refuses() {
  const char* value = SDL_getenv("SDL_AUDIODRIVER");
  if (!value || !*value) return false;
  // SDL takes a comma-separated list and tries each in turn.
  const std::string list = value;
  bool any = false;
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    const std::string name = list.substr(start, end - start);
    if (!name.empty()) {
      any = true;
      if (!refused_driver(name, false)) return false;
    }
    start = end + 1;
  }
  return any;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(int sample_rate, bool allow_dummy) {
  if (sample_rate <= 0) sample_rate = 44100;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_warn(std::string("audio: no audio subsystem (") + SDL_GetError() + "); sound is off");
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  std::string driver_name = driver ? driver : "";
  if (refused_driver(driver_name, allow_dummy)) {
    log_warn("audio: no audio device (driver '" + driver_name + "'); sound is off");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // No format changes allowed: SDL converts to the device for us, so the mix always runs
  // at our rate and the play heads stay exact.
  if (Mix_OpenAudioDevice(sample_rate, AUDIO_S16SYS, 2, BUFFER_FRAMES, nullptr, 0) != 0) {
    log_warn(std::string("audio: could not open the audio device (") + Mix_GetError() +
             "); sound is off");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(sample_rate));
  backend->scratch_.resize(static_cast<size_t>(BUFFER_FRAMES) * 2);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  stop();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::start(MixFunction mix) {
  stop();
  mix_ = std::move(mix);
  last_mix_counter_ = SDL_GetPerformanceCounter();
  Mix_HookMusic(&SdlAudioBackend::hook, this);
  hooked_ = true;
}

void SdlAudioBackend::stop() {
  if (!hooked_) return;
  // Takes the device lock: once it returns, the hook no longer runs.
  Mix_HookMusic(nullptr, nullptr);
  hooked_ = false;
  mix_ = nullptr;
}

void SdlAudioBackend::hook(void* self, uint8_t* stream, int len) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  backend->fill(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(2 * sizeof(int16_t)));
}

void SdlAudioBackend::fill(int16_t* out, int frames) {
  if (frames <= 0) return;
  if (scratch_.size() < static_cast<size_t>(frames) * 2) {
    scratch_.resize(static_cast<size_t>(frames) * 2);
  }
  if (mix_) {
    mix_(scratch_.data(), frames);
  } else {
    std::fill_n(scratch_.begin(), frames * 2, 0.0f);
  }
  for (int i = 0; i < frames * 2; ++i) {
    out[i] = static_cast<int16_t>(std::lround(std::clamp(scratch_[i], -1.0f, 1.0f) * 32767.0f));
  }
  last_mix_counter_ = SDL_GetPerformanceCounter();
}

double SdlAudioBackend::get_time_since_last_mix() const {
  uint64_t now = SDL_GetPerformanceCounter();
  uint64_t last = last_mix_counter_.load();
  double seconds =
      now > last ? static_cast<double>(now - last) / SDL_GetPerformanceFrequency() : 0.0;
  // A stalled device must not push the audible position beyond the buffer just sent.
  return std::min(seconds, get_output_latency());
}

double SdlAudioBackend::get_output_latency() const {
  return static_cast<double>(BUFFER_FRAMES) / sample_rate_;
}

}  // namespace eng
