// The game's audio service: three buses ("Master", "Effects", "Music") with levels in dB,
// the low-pass effect of the music bus, the global playback speed, one-shot sounds by
// name, and the voices behind every AudioPlayer. It owns the back end: the device when
// asked for and available, else the null back end, whose real-time clock `advance_real`
// drives. Call `advance_real` once per frame with real (unscaled) seconds: it moves the
// null clock and delivers the "finished" callbacks of players on the calling thread.
// The server must outlive every player made on it.
//
// Opening the sound card costs about 100 ms (the driver's probe), so the window opens it
// on a worker once its first picture is up: `await_device` makes the mix stand still
// (the null clock does not move), so sounds and players started meanwhile wait at their
// start instead of running on unheard; `open_device_in_background` starts the worker, and
// the first `advance_real` after it is done puts the device in and the waiting voices
// play from there. When no device opens, the null back end goes on from where it stood.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_library.h"
#include "engine/audio/audio_mixer.h"

namespace eng {

enum class AudioOutput { Device, Null };

class AudioServer {
 public:
  static constexpr int SAMPLE_RATE = 44100;
  static constexpr int BUS_MASTER = 0;
  static constexpr int BUS_EFFECTS = 1;
  static constexpr int BUS_MUSIC = 2;
  static constexpr int MAX_ONE_SHOTS = 32;

  using DeviceOpener = std::function<std::unique_ptr<AudioBackend>()>;

  explicit AudioServer(AudioOutput output = AudioOutput::Null);
  ~AudioServer();
  AudioServer(const AudioServer&) = delete;
  AudioServer& operator=(const AudioServer&) = delete;

  // Back end and clock
  std::string backend_name() const;
  bool has_device() const { return has_device_; }
  // Holds the mix until a device is opened (or fails to open). Where the environment
  // names only drivers the game refuses there is nothing to wait for: the server stays
  // on the null back end with silent streams, as AudioOutput::Device would.
  void await_device();
  // Opens the device on a worker (the sound card, or what `opener` makes) and returns
  // at once; the mix holds until then. Nothing happens with a device already open or
  // refused, or an opening under way.
  void open_device_in_background(DeviceOpener opener = {});
  // Whether the mix is holding for a device.
  bool is_waiting_for_device() const { return waiting_for_device_; }
  void advance_real(double seconds);
  double get_time_since_last_mix() const;
  double get_output_latency() const;

  // Buses (by index as the game sets them; names for lookups)
  int get_bus_count() const;
  int get_bus_index(std::string_view name) const;  // -1 when there is no such bus
  std::string get_bus_name(int bus) const;
  void set_bus_volume_db(int bus, float db);
  float get_bus_volume_db(int bus) const;
  void set_bus_mute(int bus, bool mute);
  bool is_bus_mute(int bus) const;

  // The low-pass effect of the music bus
  void set_lowpass_cutoff_hz(float hz);
  float get_lowpass_cutoff_hz() const;
  void set_lowpass_enabled(bool enabled);
  bool is_lowpass_enabled() const;

  // Speed and pitch of every voice (a game over slows the music, a win speeds it up)
  void set_playback_speed_scale(float scale);
  float get_playback_speed_scale() const;

  // Synthesised tracks and sounds; one-shot sounds on the effects bus
  AudioLibrary& library() { return library_; }
  bool play_sound(std::string_view name, float volume_db = 0.0f);
  int get_voice_count() const;

  // Pulls frames from the mix as the device does (the device back end, and tests)
  void mix(float* stereo_out, int frames);

 private:
  friend class AudioPlayer;
  uint32_t create_voice(int bus);
  void destroy_voice(uint32_t id);
  void set_finished_callback(uint32_t id, std::function<void()> callback);
  // Runs f on the voice under the lock; false when the voice is gone.
  template <class F>
  bool with_voice(uint32_t id, F&& f);
  bool valid_bus(int bus, const char* what) const;
  // Puts in the device the worker opened; null: the null back end stays.
  void install_device(std::unique_ptr<AudioBackend> device);

  mutable std::mutex mutex_;
  AudioMixer mixer_{SAMPLE_RATE};
  std::unique_ptr<AudioBackend> backend_;
  bool has_device_ = false;
  bool device_refused_ = false;
  bool waiting_for_device_ = false;
  std::future<std::unique_ptr<AudioBackend>> opening_;
  AudioLibrary library_{SAMPLE_RATE};
  std::unordered_map<uint32_t, std::function<void()>> finished_callbacks_;
};

template <class F>
bool AudioServer::with_voice(uint32_t id, F&& f) {
  std::lock_guard lock(mutex_);
  Voice* v = mixer_.voice(id);
  if (!v) return false;
  f(*v);
  return true;
}

}  // namespace eng
