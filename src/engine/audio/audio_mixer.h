// The mixing state behind the audio server: the buses and the voices (one per player or
// one-shot sound) with their play heads. `process` either renders a block of stereo
// frames or, for the null back end, only moves the play heads; both paths move them the
// same way, so a position read in a test is the position the device would have played.
// Not thread-safe on its own: the server locks around every call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_stream.h"

namespace eng {

struct Voice {
  std::shared_ptr<const AudioStream> stream;
  int bus = 0;
  float volume_db = 0.0f;
  float pitch_scale = 1.0f;
  double position = 0.0;  // in frames of the stream
  bool playing = false;
  bool paused = false;
  bool loop = false;
  bool one_shot = false;  // a fire-and-forget sound, removed once it ends
};

class AudioMixer {
 public:
  static constexpr int MAX_BLOCK = 1024;

  explicit AudioMixer(int sample_rate);

  // Buses; bus 0 is the master, which every other bus feeds
  int add_bus(std::string name);
  int bus_count() const { return static_cast<int>(buses_.size()); }
  AudioBus* bus(int index);
  const AudioBus* bus(int index) const;

  // Voices
  uint32_t add_voice(Voice voice);
  void remove_voice(uint32_t id);
  Voice* voice(uint32_t id);
  const Voice* voice(uint32_t id) const;
  int voice_count() const { return static_cast<int>(voices_.size()); }
  int one_shot_count() const;
  void remove_oldest_one_shot();

  // Global speed of every voice (pitch and play head alike)
  void set_speed_scale(float scale) { speed_scale_ = scale; }
  float speed_scale() const { return speed_scale_; }

  // Renders `frames` interleaved stereo frames into `stereo_out`, or only advances the
  // play heads when it is null. Voices that end are stopped and reported by take_finished.
  void process(float* stereo_out, int frames);
  std::vector<uint32_t> take_finished();

  int sample_rate() const { return sample_rate_; }

 private:
  void process_block(float* stereo_out, int frames);
  void advance_voice(uint32_t id, Voice& v, float* dst, int frames);
  void finish(uint32_t id, Voice& v);

  int sample_rate_ = 44100;
  float speed_scale_ = 1.0f;
  uint32_t next_id_ = 1;
  std::vector<AudioBus> buses_;
  std::vector<std::vector<float>> bus_buffers_;
  std::unordered_map<uint32_t, Voice> voices_;
  std::vector<uint32_t> finished_;
};

}  // namespace eng
