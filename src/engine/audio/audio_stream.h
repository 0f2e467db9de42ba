// A piece of synthesised audio held in memory: mono 16-bit PCM at the mixer's rate.
// A music track keeps one section of whole beats and plays it `repeat_count` times, so a
// long track costs the memory of a few seconds; its length is an exact number of beats
// of `beat_period` (up to rounding to whole samples). Sounds are one section, once.
// Streams are immutable once made and shared between players.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioStream {
 public:
  struct Info {
    std::string name;
    int sample_rate = 44100;
    int repeat_count = 1;      // the section plays this many times before the track ends
    double beat_period = 0.0;  // seconds per beat; 0 for sounds without a beat
    int beats = 0;             // beats in the whole track (section beats * repeat_count)
    bool loop = false;         // default for players: start over at the end instead of finishing
  };

  AudioStream(Info info, std::vector<int16_t> section);
  // A silent section of `frames` frames that keeps no samples: where nothing hears the
  // stream, only its length and beats are read.
  AudioStream(Info info, int64_t frames);
  // Converts float samples (-1..1, clipped) to the stored PCM.
  static std::shared_ptr<const AudioStream> from_float(Info info,
                                                       const std::vector<float>& section);

  // Description
  const Info& info() const { return info_; }
  const std::string& name() const { return info_.name; }
  int sample_rate() const { return info_.sample_rate; }
  double beat_period() const { return info_.beat_period; }
  bool loop() const { return info_.loop; }

  // Length
  int64_t section_frames() const { return frames_; }
  int64_t length_frames() const { return section_frames() * info_.repeat_count; }
  double get_length() const;

  // Samples
  // Sample at a whole frame of the track (any frame; wraps over the section).
  float sample_at(int64_t frame) const;
  // Linear interpolation between frames, for pitched playback.
  float sample(double frame) const;
  const std::vector<int16_t>& section() const { return section_; }  // empty when silent

 private:
  Info info_;
  std::vector<int16_t> section_;
  int64_t frames_ = 0;
};

}  // namespace eng
