/*
 * Works out a note's envelope constants once, so that each sample costs one multiply for the decay
 * plus the attack and fade ramps where they apply.
 */
#include "engine/audio/envelope.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr double FADE_SECONDS = 0.005;  // as Oscillator::envelope
}

Envelope::Envelope(double attack, double decay, double length, int sample_rate) {
  const double rate = sample_rate > 0 ? sample_rate : 44100;
  attack_samples_ = attack > 0.0 ? attack * rate : 0.0;
  decay_step_ = decay > 0.0 ? std::exp(-1.0 / (decay * rate)) : 1.0;
  length_samples_ = std::max(0.0, length * rate);
  fade_samples_ = FADE_SECONDS * rate;
  fade_start_ = length_samples_ - fade_samples_;
}

float Envelope::next() {
  const double i = i_;
  i_ += 1.0;
  if (i >= length_samples_) return 0.0f;
  const double d = decay_;
  decay_ *= decay_step_;
  double level = d;
  if (i < attack_samples_) level *= i / attack_samples_;
  // A note shorter than 5 ms has a negative fade start, so a 3 ms one begins at 0.6 of its level.
  if (i > fade_start_) level *= (length_samples_ - i) / fade_samples_;
  return static_cast<float>(level);
}

}  // namespace eng
