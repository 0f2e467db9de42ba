// A note envelope run sample by sample: the same shape as Oscillator::envelope (linear
// attack, exponential decay, 5 ms fade before `length`) but one multiply per sample
// instead of an exp, which is what keeps the synthesis of every track at start-up cheap.
#pragma once

namespace eng {

class Envelope {
 public:
  Envelope(double attack, double decay, double length, int sample_rate);

  // The level of the current sample; then moves to the next one.
  float next();

 private:
  double attack_samples_ = 0.0;
  double decay_step_ = 1.0;  // per-sample factor of the decay
  double fade_start_ = 0.0;  // sample where the closing fade begins
  double fade_samples_ = 1.0;
  double length_samples_ = 0.0;
  double decay_ = 1.0;
  double i_ = 0.0;
};

}  // namespace eng
