/*
 * Ties together the stream library, the mixer and a back end that pulls frames through `mix`. The
 * mixer is shared between the back end and the game's calls, so access to it is guarded by
 * `mutex_`. `advance_real` is the regular step: it installs a device that has finished opening,
 * moves the back end's clock and then runs the callbacks of ended voices. Until a device is there
 * the null back end does the work, and while one is awaited its clock stands still.
 */
#include "engine/audio/audio_server.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/decibels.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/io/log.h"

namespace eng {

AudioServer::AudioServer(AudioOutput output) {
  // The order fixes the indexes, Master 0, Effects 1 and Music 2, and must agree with the BUS_
  // constants used below.
  mixer_.add_bus("Master");
  mixer_.add_bus("Effects");
  int music = mixer_.add_bus("Music");
  mixer_.bus(music)->set_lowpass_enabled(true);

  if (output == AudioOutput::Device) {
    if (auto device = SdlAudioBackend::open(SAMPLE_RATE)) {
      backend_ = std::move(device);
      has_device_ = true;
    } else {
      log_warn("audio: using the null back end; music keeps real time");
      library_.set_silent(true);  // nobody hears it
    }
  }
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>(SAMPLE_RATE);
  // Started last, because from here on the back end may call `mix`, which needs the buses.
  backend_->start([this](float* out, int frames) { mix(out, frames); });
}

AudioServer::~AudioServer() {
  // A device still opening is waited for and closed unused.
  if (opening_.valid()) opening_.get().reset();
  // Stop the audio thread before the mixer it reads goes away.
  backend_->stop();
  backend_.reset();
}

std::string AudioServer::backend_name() const {
  return backend_->name();
}

// Only marks the device as awaited, which freezes the clock in `advance_real`.
// `open_device_in_background` has to follow, since the clock runs again only after
// `install_device`.
void AudioServer::await_device() {
  if (has_device_ || device_refused_) return;
  if (SdlAudioBackend::environment_refuses()) {
    // The same message and fallback as a device that will not open, without the probe.
    log_warn("audio: no audio device (SDL_AUDIODRIVER names only drivers that play to "
             "nowhere); using the null back end");
    device_refused_ = true;
    library_.set_silent(true);  // nobody hears it
    return;
  }
  waiting_for_device_ = true;
}

void AudioServer::open_device_in_background(DeviceOpener opener) {
  // A second call while a device is opening does nothing. After a failed opening a new call may
  // try again, as neither flag is set by the failure.
  if (has_device_ || device_refused_ || opening_.valid()) return;
  if (!opener) {
    opener = [] { return std::unique_ptr<AudioBackend>(SdlAudioBackend::open(SAMPLE_RATE)); };
  }
  waiting_for_device_ = true;
  // The async policy matters: a deferred task would never report ready to the zero-length wait in
  // `advance_real`.
  opening_ = std::async(std::launch::async, std::move(opener));
}

void AudioServer::install_device(std::unique_ptr<AudioBackend> device) {
  // Cleared on failure as well, so that the clock runs again with the null back end.
  waiting_for_device_ = false;
  if (!device) {
    log_warn("audio: using the null back end; music keeps real time");
    return;
  }
  // The old back end stops before the new one starts, so the two never pull from the mixer
  // together. Voices live in the mixer and keep their positions across the change.
  backend_->stop();
  backend_ = std::move(device);
  has_device_ = true;
  backend_->start([this](float* out, int frames) { mix(out, frames); });
}

void AudioServer::advance_real(double seconds) {
  // A zero wait only polls, so the caller is not blocked. `get` leaves the future invalid, so each
  // opening is installed once.
  if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    install_device(opening_.get());
  // While a device opens the clock stands: what was started meanwhile waits for it.
  if (!waiting_for_device_) backend_->advance_real(seconds);

  std::vector<uint32_t> finished;
  {
    // The lock ends with this scope, because the callbacks below may call methods that take the
    // same mutex.
    std::lock_guard lock(mutex_);
    finished = mixer_.take_finished();
    for (uint32_t id : finished) {
      const Voice* v = mixer_.voice(id);
      // No handle owns a one-shot, so it is removed here; a player's voice stays and can be played
      // again. The lookup gives null when the voice was destroyed after it ended.
      if (v && v->one_shot) mixer_.remove_voice(id);
    }
  }
  for (uint32_t id : finished) {
    // A callback may free any player, this one included: look each up afresh and call a copy.
    auto it = finished_callbacks_.find(id);
    if (it == finished_callbacks_.end() || !it->second) continue;
    auto callback = it->second;
    callback();
  }
}

double AudioServer::get_time_since_last_mix() const {
  return backend_->get_time_since_last_mix();
}
double AudioServer::get_output_latency() const {
  return backend_->get_output_latency();
}

int AudioServer::get_bus_count() const {
  std::lock_guard lock(mutex_);
  return mixer_.bus_count();
}

int AudioServer::get_bus_index(std::string_view name) const {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < mixer_.bus_count(); ++i) {
    if (mixer_.bus(i)->name() == name) return i;
  }
  return -1;
}

std::string AudioServer::get_bus_name(int bus) const {
  std::lock_guard lock(mutex_);
  const AudioBus* b = mixer_.bus(bus);
  return b ? b->name() : std::string();
}

// Takes no lock itself: the caller must already hold `mutex_`.
bool AudioServer::valid_bus(int bus, const char* what) const {
  if (mixer_.bus(bus)) return true;
  log_warn(std::string("audio: ") + what + ": there is no bus " + std::to_string(bus) +
           " (buses are 0 to " + std::to_string(mixer_.bus_count() - 1) + ")");
  return false;
}

void AudioServer::set_bus_volume_db(int bus, float db) {
  std::lock_guard lock(mutex_);
  if (valid_bus(bus, "set_bus_volume_db")) mixer_.bus(bus)->set_volume_db(db);
}

float AudioServer::get_bus_volume_db(int bus) const {
  std::lock_guard lock(mutex_);
  const AudioBus* b = mixer_.bus(bus);
  return b ? b->get_volume_db() : 0.0f;
}

void AudioServer::set_bus_mute(int bus, bool mute) {
  std::lock_guard lock(mutex_);
  if (valid_bus(bus, "set_bus_mute")) mixer_.bus(bus)->set_mute(mute);
}

bool AudioServer::is_bus_mute(int bus) const {
  std::lock_guard lock(mutex_);
  const AudioBus* b = mixer_.bus(bus);
  return b && b->is_mute();
}

void AudioServer::set_lowpass_cutoff_hz(float hz) {
  std::lock_guard lock(mutex_);
  // Needs no null check, since the constructor adds this bus and the mixer has no way to remove
  // one.
  mixer_.bus(BUS_MUSIC)->lowpass().set_cutoff_hz(hz);
}

float AudioServer::get_lowpass_cutoff_hz() const {
  std::lock_guard lock(mutex_);
  return mixer_.bus(BUS_MUSIC)->lowpass().get_cutoff_hz();
}

void AudioServer::set_lowpass_enabled(bool enabled) {
  std::lock_guard lock(mutex_);
  mixer_.bus(BUS_MUSIC)->set_lowpass_enabled(enabled);
}

bool AudioServer::is_lowpass_enabled() const {
  std::lock_guard lock(mutex_);
  return mixer_.bus(BUS_MUSIC)->is_lowpass_enabled();
}

void AudioServer::set_playback_speed_scale(float scale) {
  // The negation catches NaN too. An infinite speed would turn the head of a looping voice into
  // NaN through `fmod`.
  if (!(scale > 0.0f) || !std::isfinite(scale)) {
    log_warn("audio: playback speed " + std::to_string(scale) + " ignored (it must be above 0)");
    return;
  }
  std::lock_guard lock(mutex_);
  mixer_.set_speed_scale(scale);
}

float AudioServer::get_playback_speed_scale() const {
  std::lock_guard lock(mutex_);
  return mixer_.speed_scale();
}

bool AudioServer::play_sound(std::string_view name, float volume_db) {
  // Looked up before locking, because the first request for a sound may render it, and `mix` would
  // have to wait all that time.
  auto stream = library_.sound(name);
  if (!stream) return false;
  std::lock_guard lock(mutex_);
  // Rapid clicks must not pile up voices: the oldest one-shot makes room.
  while (mixer_.one_shot_count() >= MAX_ONE_SHOTS) mixer_.remove_oldest_one_shot();
  Voice v;
  v.stream = std::move(stream);
  v.bus = BUS_EFFECTS;
  // A new voice has no earlier level to keep, so NaN becomes 0 dB here, while a player ignores it.
  v.volume_db = std::isnan(volume_db) ? 0.0f : std::min(volume_db, MAX_DB);
  v.playing = true;
  // `loop` stays false whatever the stream's own default is, so the voice can end and be removed
  // by `advance_real`.
  v.one_shot = true;
  mixer_.add_voice(std::move(v));
  return true;
}

int AudioServer::get_voice_count() const {
  std::lock_guard lock(mutex_);
  return mixer_.voice_count();
}

// Called by the back end, possibly on its audio thread. The lock covers the whole request, so game
// calls may wait until it is mixed.
void AudioServer::mix(float* stereo_out, int frames) {
  std::lock_guard lock(mutex_);
  mixer_.process(stereo_out, frames);
}

uint32_t AudioServer::create_voice(int bus) {
  std::lock_guard lock(mutex_);
  Voice v;
  // An unknown bus becomes the master without a warning. The voice is silent until it gets a
  // stream and is played.
  v.bus = mixer_.bus(bus) ? bus : BUS_MASTER;
  return mixer_.add_voice(std::move(v));
}

void AudioServer::destroy_voice(uint32_t id) {
  // The callback table is used without the mutex, which is enough only while players and
  // `advance_real` stay on one thread; `mix` does not touch it.
  finished_callbacks_.erase(id);
  std::lock_guard lock(mutex_);
  mixer_.remove_voice(id);
}

void AudioServer::set_finished_callback(uint32_t id, std::function<void()> callback) {
  // Replaces any earlier callback for the id; an empty one is stored but skipped by
  // `advance_real`.
  finished_callbacks_[id] = std::move(callback);
}

}  // namespace eng
