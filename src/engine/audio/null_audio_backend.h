// The back end without a device: tests and machines without a sound card. Its clock
// is real time fed by `advance_real`; whole frames are handed to the mixer (play heads
// only, no samples), the remainder carried to the next call so that many small steps add
// up exactly. Positions are therefore exact and the clock corrections are zero.
#pragma once

#include "engine/audio/audio_backend.h"

namespace eng {

class NullAudioBackend : public AudioBackend {
 public:
  explicit NullAudioBackend(int sample_rate = 44100);

  // AudioBackend
  std::string name() const override { return "null"; }
  int sample_rate() const override { return sample_rate_; }
  void start(MixFunction mix) override;
  void stop() override;
  void advance_real(double seconds) override;
  double get_time_since_last_mix() const override { return 0.0; }
  double get_output_latency() const override { return 0.0; }

 private:
  int sample_rate_ = 44100;
  double pending_frames_ = 0.0;
  MixFunction mix_;
};

}  // namespace eng
