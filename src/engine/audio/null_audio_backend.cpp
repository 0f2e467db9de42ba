#include "engine/audio/null_audio_backend.h"

#include <climits>
#include <cmath>
#include <utility>

namespace eng {

NullAudioBackend::NullAudioBackend(int sample_rate)
    : sample_rate_(sample_rate > 0 ? sample_rate : 44100) {}

void NullAudioBackend::start(MixFunction mix) {
  mix_ = std::move(mix);
  pending_frames_ = 0.0;
}

void NullAudioBackend::stop() {
  mix_ = nullptr;
}

void NullAudioBackend::advance_real(double seconds) {
  if (!mix_ || !(seconds > 0.0) || !std::isfinite(seconds)) return;
  pending_frames_ += seconds * sample_rate_;
  // Small tolerance so that steps like 1/60 s, which are not exact in binary, still give
  // whole frames when they should.
  double whole = std::floor(pending_frames_ + 1e-6);
  pending_frames_ -= whole;
  if (pending_frames_ < 0.0) pending_frames_ = 0.0;
  while (whole > 0.0) {
    int chunk = whole > INT_MAX / 2 ? INT_MAX / 2 : static_cast<int>(whole);
    mix_(nullptr, chunk);
    whole -= chunk;
  }
}

}  // namespace eng
