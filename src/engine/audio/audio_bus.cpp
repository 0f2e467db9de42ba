#include "engine/audio/audio_bus.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/decibels.h"

namespace eng {

AudioBus::AudioBus(std::string name, int sample_rate)
    : name_(std::move(name)), lowpass_(sample_rate) {}

void AudioBus::set_volume_db(float db) {
  // A NaN would poison every sample of the mix; keep the last good level.
  if (std::isnan(db)) return;
  volume_db_ = std::min(db, MAX_DB);
}

float AudioBus::gain() const {
  if (mute_ || volume_db_ <= SILENT_DB) return 0.0f;
  return db_to_linear(volume_db_);
}

}  // namespace eng
