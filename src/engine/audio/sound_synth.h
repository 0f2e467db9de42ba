// Synthesises the game's short sounds (clicks, chimes, drops, buzzes) from a few notes:
// each note glides from one pitch to another under an attack-decay envelope, optionally
// mixed with noise. A sound is rendered once, into a one-section stream that plays once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.h"
#include "engine/audio/oscillator.h"

namespace eng {

struct SoundNote {
  double start = 0.0;  // seconds into the sound
  double hz = 440.0;
  double hz_end = 0.0;  // 0: no glide
  double length = 0.1;
  Wave wave = Wave::Sine;
  float level = 0.5f;
  double decay = 0.05;
  float noise = 0.0f;  // share of noise in the note, 0..1
};

struct SoundRecipe {
  std::string name;
  std::vector<SoundNote> notes;
};

class SoundSynth {
 public:
  static std::shared_ptr<const AudioStream> render(const SoundRecipe& recipe, int sample_rate);
  // The same stream's length, silent and without synthesis.
  static std::shared_ptr<const AudioStream> silent(const SoundRecipe& recipe, int sample_rate);
};

}  // namespace eng
