#include "engine/audio/low_pass_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

LowPassFilter::LowPassFilter(int sample_rate, float cutoff_hz)
    : sample_rate_(sample_rate > 0 ? sample_rate : 44100) {
  set_cutoff_hz(cutoff_hz);
  update_coefficients();
}

void LowPassFilter::set_cutoff_hz(float hz) {
  if (std::isnan(hz)) return;
  float clamped = std::clamp(hz, MIN_CUTOFF_HZ, MAX_CUTOFF_HZ);
  if (clamped == cutoff_hz_) return;
  cutoff_hz_ = clamped;
  update_coefficients();
}

void LowPassFilter::update_coefficients() {
  // RBJ cookbook low-pass, Q = 1/sqrt(2) (no resonance peak). The cutoff must stay below
  // the Nyquist frequency, whatever the sample rate.
  double nyquist = sample_rate_ * 0.5;
  double f = std::min<double>(cutoff_hz_, nyquist * 0.95);
  double w0 = 2.0 * std::numbers::pi * f / sample_rate_;
  double cos_w0 = std::cos(w0);
  double alpha = std::sin(w0) / std::numbers::sqrt2;  // sin(w0) / (2Q)
  double a0 = 1.0 + alpha;
  b0_ = (1.0 - cos_w0) / 2.0 / a0;
  b1_ = (1.0 - cos_w0) / a0;
  b2_ = b0_;
  a1_ = -2.0 * cos_w0 / a0;
  a2_ = (1.0 - alpha) / a0;
}

void LowPassFilter::process(float* samples, int count) {
  if (is_open()) {
    // Keep the state following the signal so that closing the filter later starts clean.
    if (count >= 2) {
      x2_ = y2_ = samples[count - 2];
      x1_ = y1_ = samples[count - 1];
    } else if (count == 1) {
      x2_ = y2_ = x1_;
      x1_ = y1_ = samples[0];
    }
    return;
  }
  for (int i = 0; i < count; ++i) {
    double x = samples[i];
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    samples[i] = static_cast<float>(y);
  }
}

void LowPassFilter::reset() {
  x1_ = x2_ = y1_ = y2_ = 0.0;
}

}  // namespace eng
