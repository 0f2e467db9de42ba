// Small building blocks of the synthesisers: band-limited waveforms (a sine table and
// PolyBLEP-corrected square and saw), a deterministic noise source and note envelopes.
// Everything is deterministic so that a track sounds the same on every start.
#pragma once

#include <cstdint>

namespace eng {

enum class Wave { Sine, Triangle, Square, Saw };

class Oscillator {
 public:
  // One sample of `wave` at `phase` (0..1) for a per-sample phase step `dt` (freq / rate).
  static float wave(Wave wave, double phase, double dt);
  static float sine(double phase);

  // White noise in -1..1 from a seed that the caller keeps.
  static float noise(uint32_t& state);

  // Attack then exponential decay, with a short fade at `length` seconds so nothing clicks.
  static float envelope(double t, double attack, double decay, double length);

  // Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
  static double midi_hz(double note);
};

}  // namespace eng
