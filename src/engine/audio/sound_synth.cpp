#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/envelope.h"

namespace eng {
namespace {

std::size_t sound_frames(const SoundRecipe& recipe, int rate) {
  double length = 0.0;
  for (const auto& n : recipe.notes) length = std::max(length, n.start + n.length);
  return static_cast<std::size_t>(std::ceil(length * rate)) + 1;
}

}  // namespace

std::shared_ptr<const AudioStream> SoundSynth::silent(const SoundRecipe& recipe, int rate) {
  AudioStream::Info info;
  info.name = recipe.name;
  info.sample_rate = rate;
  return std::make_shared<const AudioStream>(std::move(info),
                                             static_cast<int64_t>(sound_frames(recipe, rate)));
}

std::shared_ptr<const AudioStream> SoundSynth::render(const SoundRecipe& recipe, int rate) {
  std::vector<float> buffer(sound_frames(recipe, rate), 0.0f);

  uint32_t noise = 0x1234567u + static_cast<uint32_t>(recipe.name.size()) * 977u;
  for (const auto& n : recipe.notes) {
    auto start = static_cast<int64_t>(std::llround(n.start * rate));
    auto frames = static_cast<int64_t>(n.length * rate);
    double end_hz = n.hz_end > 0.0 ? n.hz_end : n.hz;
    double phase = 0.0;
    Envelope env(0.002, n.decay, n.length, rate);
    // Exponential glide: equal musical steps per second, one multiply per sample.
    double hz = n.hz;
    const double glide = frames > 0 ? std::pow(end_hz / n.hz, 1.0 / (n.length * rate)) : 1.0;
    for (int64_t i = 0; i < frames && start + i < static_cast<int64_t>(buffer.size()); ++i) {
      double dt = hz / rate;
      phase += dt;
      hz *= glide;
      float tone = Oscillator::wave(n.wave, phase, dt);
      float s =
          n.noise > 0.0f ? (1.0f - n.noise) * tone + n.noise * Oscillator::noise(noise) : tone;
      buffer[static_cast<size_t>(start + i)] += n.level * env.next() * s;
    }
  }

  AudioStream::Info info;
  info.name = recipe.name;
  info.sample_rate = rate;
  return AudioStream::from_float(std::move(info), buffer);
}

}  // namespace eng
