// Where the mix goes. The device back end pulls frames from the mixer on the audio
// thread; the null back end has no device and moves the play heads on a real-time clock
// that its owner feeds with `advance_real` (the main loop in a headless run, tests
// directly). Game speed never reaches a back end: music always runs in real time.
#pragma once

#include <functional>
#include <string>

namespace eng {

class AudioBackend {
 public:
  // Renders interleaved stereo frames, or only advances the play heads when out is null.
  using MixFunction = std::function<void(float* stereo_out, int frames)>;

  virtual ~AudioBackend() = default;

  // Identity
  virtual std::string name() const = 0;
  virtual int sample_rate() const = 0;

  // Running
  // Starts pulling from mix; the back end calls it until stop.
  virtual void start(MixFunction mix) = 0;
  virtual void stop() = 0;
  // Real seconds that passed since the last call. Only the null back end uses it.
  virtual void advance_real(double seconds) = 0;

  // Clock corrections for the audible position (Godot style): the game adds the time
  // since the last mix to a player's position and subtracts the output latency.
  virtual double get_time_since_last_mix() const = 0;
  virtual double get_output_latency() const = 0;
};

}  // namespace eng
