// Synthetic streams and measurements shared by the audio tests: a constant level and a
// sine tone as streams, and the RMS of a block of the server's stereo output.
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream.h"

namespace audio_test {

constexpr int RATE = eng::AudioServer::SAMPLE_RATE;

inline std::shared_ptr<const eng::AudioStream> constant_stream(float level, double seconds,
                                                               bool loop = false) {
  eng::AudioStream::Info info;
  info.name = "constant";
  info.sample_rate = RATE;
  info.loop = loop;
  return eng::AudioStream::from_float(
      info, std::vector<float>(static_cast<size_t>(seconds * RATE), level));
}

// A whole number of periods, so that a looped tone has no seam.
inline std::vector<float> sine(double hz, double seconds, float level = 0.5f) {
  std::vector<float> out(static_cast<size_t>(seconds * RATE));
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = level * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / RATE));
  }
  return out;
}

inline std::shared_ptr<const eng::AudioStream> sine_stream(double hz, double seconds,
                                                           bool loop = true) {
  eng::AudioStream::Info info;
  info.name = "sine";
  info.sample_rate = RATE;
  info.loop = loop;
  return eng::AudioStream::from_float(info, sine(hz, seconds));
}

inline double rms(const float* samples, size_t count, size_t stride = 1) {
  double sum = 0.0;
  size_t n = 0;
  for (size_t i = 0; i < count; i += stride, ++n) sum += double(samples[i]) * samples[i];
  return n ? std::sqrt(sum / n) : 0.0;
}

// Mixes `seconds` of output and returns the RMS of the left channel after `settle`
// seconds, so filter start-up does not count.
inline double output_rms(eng::AudioServer& server, double seconds, double settle = 0.05) {
  const int frames = static_cast<int>(seconds * RATE);
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  server.mix(out.data(), frames);
  const size_t skip = static_cast<size_t>(settle * RATE) * 2;
  return rms(out.data() + skip, out.size() - skip, 2);
}

}  // namespace audio_test
