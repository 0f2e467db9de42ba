// ShineSweep is a light band that crosses its control from left to right, over and
// over, optionally over a flat tint: the glint of a combo card, START DAY's shine and
// MOVE's highlight. Its speed is in sweeps per second of game time; whoever owns it
// divides the base speed by the game speed, so that on screen a sweep keeps its
// real-time length at every game speed.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/control.h"

namespace qm {

class ShineSweep : public eng::Control {
 public:
  // Sweeps per second of game time at game speed 1.
  static constexpr double BASE_SPEED = 0.7;

  struct Look {
    eng::Color glint;               // the band's centre; its edges fade out
    float band_share = 0.22f;       // the band's width, as a share of the control's
    eng::Color under{0, 0, 0, 0};   // a flat tint under the band (none by default)
  };

  ShineSweep(std::string name, Look look);

  double speed = BASE_SPEED;
  double phase() const { return phase_; }  // 0 to 1 across the control
  // Starts the sweep over from the left edge.
  void restart() { phase_ = 0.0; }
  // When set, the sweep shows exactly while this holds (looked at every frame and when
  // drawn), and its phase moves only then.
  void show_while(std::function<bool()> shown);
  bool shown() const;

  void _process(double delta) override;
  void _draw(eng::Renderer& renderer) override;

 private:
  Look look_;
  std::function<bool()> shown_;
  double phase_ = 0.0;
};

}  // namespace qm
