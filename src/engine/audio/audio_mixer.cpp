/*
 * Renders voices into one mono buffer per bus, folds the other buses into bus 0 and writes the
 * clamped result to both stereo channels. `process` cuts a request into blocks, and
 * `process_block` lets `advance_voice` add each running voice to its bus before the buses are
 * summed. A voice that ends goes through `finish`, which stops it and queues its id until
 * `take_finished` collects it.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/decibels.h"

namespace eng {

AudioMixer::AudioMixer(int sample_rate) : sample_rate_(sample_rate) {
  finished_.reserve(64);
}

int AudioMixer::add_bus(std::string name) {
  buses_.emplace_back(std::move(name), sample_rate_);
  bus_buffers_.emplace_back(MAX_BLOCK, 0.0f);
  return bus_count() - 1;
}

AudioBus* AudioMixer::bus(int index) {
  if (index < 0 || index >= bus_count()) return nullptr;
  return &buses_[static_cast<size_t>(index)];
}

const AudioBus* AudioMixer::bus(int index) const {
  if (index < 0 || index >= bus_count()) return nullptr;
  return &buses_[static_cast<size_t>(index)];
}

uint32_t AudioMixer::add_voice(Voice voice) {
  uint32_t id = next_id_++;
  voices_.emplace(id, std::move(voice));
  return id;
}

void AudioMixer::remove_voice(uint32_t id) {
  voices_.erase(id);
}

Voice* AudioMixer::voice(uint32_t id) {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

const Voice* AudioMixer::voice(uint32_t id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

int AudioMixer::one_shot_count() const {
  int count = 0;
  for (const auto& [id, v] : voices_) count += v.one_shot ? 1 : 0;
  return count;
}

void AudioMixer::remove_oldest_one_shot() {
  // Ids only grow, so the smallest one-shot id is the oldest.
  uint32_t oldest = 0;
  // The map has no order, so the whole of it is scanned; ids start at 1, which leaves 0 free to
  // mean "none found".
  for (const auto& [id, v] : voices_) {
    if (v.one_shot && (oldest == 0 || id < oldest)) oldest = id;
  }
  if (oldest != 0) voices_.erase(oldest);
}

std::vector<uint32_t> AudioMixer::take_finished() {
  std::vector<uint32_t> out;
  out.swap(finished_);
  finished_.reserve(64);
  return out;
}

void AudioMixer::process(float* stereo_out, int frames) {
  while (frames > 0) {
    // The bus buffers hold MAX_BLOCK samples, so 2500 frames are rendered as 1024, 1024 and 452.
    int n = std::min(frames, MAX_BLOCK);
    process_block(stereo_out, n);
    if (stereo_out) stereo_out += 2 * n;
    frames -= n;
  }
}

void AudioMixer::process_block(float* stereo_out, int frames) {
  if (stereo_out) {
    for (auto& buffer : bus_buffers_) std::fill_n(buffer.begin(), frames, 0.0f);
  }
  for (auto& [id, v] : voices_) {
    if (!v.playing || v.paused) continue;
    // A voice with an invalid bus index is heard on the master instead of being lost.
    int bus_index = (v.bus >= 0 && v.bus < bus_count()) ? v.bus : 0;
    float* dst = stereo_out ? bus_buffers_[static_cast<size_t>(bus_index)].data() : nullptr;
    advance_voice(id, v, dst, frames);
  }
  if (!stereo_out) return;

  // Buses feed the master after their own effect and level; the master then gets its own.
  float* master = bus_buffers_.empty() ? nullptr : bus_buffers_[0].data();
  // Counting down leaves bus 0 for last, when every other bus has been added to it and its own
  // filter and gain can act on the sum.
  for (int b = bus_count() - 1; b >= 0; --b) {
    AudioBus& bus = buses_[static_cast<size_t>(b)];
    float* buffer = bus_buffers_[static_cast<size_t>(b)].data();
    if (bus.is_lowpass_enabled()) bus.lowpass().process(buffer, frames);
    float gain = bus.gain();
    if (b == 0) {
      for (int i = 0; i < frames; ++i) buffer[i] *= gain;
    } else {
      for (int i = 0; i < frames; ++i) master[i] += buffer[i] * gain;
    }
  }
  for (int i = 0; i < frames; ++i) {
    float s = master ? std::clamp(master[i], -1.0f, 1.0f) : 0.0f;
    stereo_out[2 * i] = s;
    stereo_out[2 * i + 1] = s;
  }
}

void AudioMixer::advance_voice(uint32_t id, Voice& v, float* dst, int frames) {
  // Ending an empty stream here also keeps a zero length out of the `fmod` calls below.
  if (!v.stream || v.stream->length_frames() == 0) {
    finish(id, v);
    return;
  }
  const double length = static_cast<double>(v.stream->length_frames());
  const double step = static_cast<double>(speed_scale_) * v.pitch_scale;
  // Written as a negation so that a NaN step is held too.
  if (!(step > 0.0)) return;  // a zero speed holds the play head

  if (!dst) {
    v.position += step * frames;
  } else {
    const float gain = db_to_linear(v.volume_db);
    for (int i = 0; i < frames; ++i) {
      // Checked before sampling, because a seek may have put the head past the end.
      if (v.position >= length) {
        if (!v.loop) break;
        v.position = std::fmod(v.position, length);
      }
      dst[i] += gain * v.stream->sample(v.position);
      v.position += step;
    }
  }
  // With length 1000, a looping head moved from 900 to 1924 wraps to 924.
  if (v.position >= length) {
    if (v.loop) {
      v.position = std::fmod(v.position, length);
    } else {
      finish(id, v);
    }
  }
}

void AudioMixer::finish(uint32_t id, Voice& v) {
  v.playing = false;
  v.paused = false;
  v.position = 0.0;
  // The voice stays in the map: `process_block` is still iterating over it, and the server reads
  // `one_shot` later.
  finished_.push_back(id);
}

}  // namespace eng
