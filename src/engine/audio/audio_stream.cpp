/*
 * Stores one section of a track as 16-bit samples and reads it back as floats at whole or
 * fractional frames. Reads wrap over the section, so the repeats count only towards the length and
 * a caller has to watch for the track's end itself. A stream built from a frame count keeps no
 * samples and reads as zero.
 */
#include "engine/audio/audio_stream.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

AudioStream::AudioStream(Info info, std::vector<int16_t> section)
    : info_(std::move(info)),
      section_(std::move(section)),
      frames_(static_cast<int64_t>(section_.size())) {
  if (info_.sample_rate <= 0) info_.sample_rate = 44100;
  if (info_.repeat_count < 1) info_.repeat_count = 1;
}

AudioStream::AudioStream(Info info, int64_t frames)
    : info_(std::move(info)), frames_(std::max<int64_t>(0, frames)) {
  if (info_.sample_rate <= 0) info_.sample_rate = 44100;
  if (info_.repeat_count < 1) info_.repeat_count = 1;
}

std::shared_ptr<const AudioStream> AudioStream::from_float(Info info,
                                                           const std::vector<float>& section) {
  std::vector<int16_t> pcm(section.size());
  for (size_t i = 0; i < section.size(); ++i) {
    float v = std::clamp(section[i], -1.0f, 1.0f);
    // The range is symmetric: 1.0 becomes 32767, where a factor of 32768 would overflow int16_t.
    pcm[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return std::make_shared<const AudioStream>(std::move(info), std::move(pcm));
}

double AudioStream::get_length() const {
  return static_cast<double>(length_frames()) / info_.sample_rate;
}

float AudioStream::sample_at(int64_t frame) const {
  if (section_.empty()) return 0.0f;  // silent
  int64_t n = section_frames();
  int64_t i = frame % n;
  // The remainder keeps the sign: with n = 100, frame -1 gives -1, then 99.
  if (i < 0) i += n;
  return section_[static_cast<size_t>(i)] * (1.0f / 32768.0f);
}

float AudioStream::sample(double frame) const {
  double base = std::floor(frame);
  auto i = static_cast<int64_t>(base);
  float t = static_cast<float>(frame - base);
  float a = sample_at(i);
  if (t == 0.0f) return a;
  return a + (sample_at(i + 1) - a) * t;
}

}  // namespace eng
