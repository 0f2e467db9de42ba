// One mixing bus: a named level in dB with a mute switch and an optional low-pass effect.
// The game has three, by index: 0 "Master", 1 "Effects" (sound effects) and 2 "Music";
// every player sends to one of them and every bus but the master sends to the master.
#pragma once

#include <string>

#include "engine/audio/low_pass_filter.h"

namespace eng {

class AudioBus {
 public:
  AudioBus(std::string name, int sample_rate);

  // Identity
  const std::string& name() const { return name_; }

  // Level and mute
  void set_volume_db(float db);
  float get_volume_db() const { return volume_db_; }
  void set_mute(bool mute) { mute_ = mute; }
  bool is_mute() const { return mute_; }
  // Amplitude gain the mix applies: 0 when muted or at SILENT_DB and below.
  float gain() const;

  // Low-pass effect
  LowPassFilter& lowpass() { return lowpass_; }
  const LowPassFilter& lowpass() const { return lowpass_; }
  void set_lowpass_enabled(bool enabled) { lowpass_enabled_ = enabled; }
  bool is_lowpass_enabled() const { return lowpass_enabled_; }

 private:
  std::string name_;
  float volume_db_ = 0.0f;
  bool mute_ = false;
  bool lowpass_enabled_ = false;
  LowPassFilter lowpass_;
};

}  // namespace eng
