// A second-order (biquad) low-pass filter for one mono channel. The music bus carries
// one; the day cycle sweeps its cutoff between 2000 and 20500 Hz with tweens, so the
// coefficients are recomputed whenever the cutoff changes while the filter state is
// kept, which keeps sweeps free of clicks. At MAX_CUTOFF_HZ the filter is open and
// passes samples through untouched.
#pragma once

namespace eng {

class LowPassFilter {
 public:
  static constexpr float MIN_CUTOFF_HZ = 10.0f;
  static constexpr float MAX_CUTOFF_HZ = 20500.0f;

  explicit LowPassFilter(int sample_rate = 44100, float cutoff_hz = MAX_CUTOFF_HZ);

  // Cutoff in Hz, clamped to MIN_CUTOFF_HZ..MAX_CUTOFF_HZ (a NaN leaves it unchanged).
  void set_cutoff_hz(float hz);
  float get_cutoff_hz() const { return cutoff_hz_; }
  bool is_open() const { return cutoff_hz_ >= MAX_CUTOFF_HZ; }

  // Filters samples in place.
  void process(float* samples, int count);
  // Forgets the past samples (for a new stream).
  void reset();

 private:
  void update_coefficients();

  int sample_rate_ = 44100;
  float cutoff_hz_ = MAX_CUTOFF_HZ;
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

}  // namespace eng
