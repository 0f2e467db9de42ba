// Synthesises the game's music: one section of whole beats (drums, bass, a chord pad and
// an arpeggio over a four-chord progression) that the stream repeats. Every drum hit and
// note starts on a sample of round(step * step_period * rate) counted from the track start,
// so the beats the tick clock reads from the playback position fall on the music. Notes
// that ring past the end of the section wrap to its start, so the repeat is seamless.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_stream.h"
#include "engine/audio/oscillator.h"

namespace eng {

struct TrackRecipe {
  std::string name;
  double beat_period = 0.533;  // seconds per beat
  int beats_per_bar = 4;
  int bars = 4;          // one section; the progression repeats within it
  int repeat_count = 4;  // sections per track
  bool loop = false;
  int root_midi = 45;  // bass root (45 = A2)
  bool minor = true;
  std::array<int, 4> progression{0, 5, 3, 4};  // scale degree of each bar's chord
  Wave bass_wave = Wave::Square;
  Wave pad_wave = Wave::Triangle;
  Wave arp_wave = Wave::Sine;
  // Drum patterns over the half-beat steps of a bar (bit i = step i).
  uint16_t kick = 0b0001'0001;
  uint16_t snare = 0b0100'0100;
  uint16_t hat = 0b1111'1111;
  int arp_per_beat = 2;  // arpeggio notes per beat; 0 for none
  float drum_level = 0.55f;
  float bass_level = 0.20f;
  float pad_level = 0.07f;
  float arp_level = 0.09f;
  bool ambient = false;  // a drone: no drums or arpeggio, slow swells on the bars
  uint32_t seed = 1;
};

class MusicSynth {
 public:
  static std::shared_ptr<const AudioStream> render(const TrackRecipe& recipe, int sample_rate);
  // The same stream's length and beats, silent and without synthesis.
  static std::shared_ptr<const AudioStream> silent(const TrackRecipe& recipe, int sample_rate);
};

}  // namespace eng
