// The trade screen's backdrop: a flat dark fill with a faint star of wide bands through
// its centre that turns slowly. It is drawn as a few untextured shapes, because the
// window may run on a software rasteriser where a full-screen textured pass costs
// several milliseconds a frame; the bands are only a shade lighter than the fill, so the
// chart and the texts over them stay easy to read.
#pragma once

#include <string>

#include "engine/ui/control.h"

namespace qm {

class SpinningBackdrop : public eng::Control {
 public:
  // The screen's usual pace: at 10 the star makes one full turn in 120 seconds of game
  // time (a degree is 0.3 of a spin unit-second).
  static constexpr double BASE_SPIN_SPEED = 10.0;
  static constexpr double TURNS_PER_SPIN_UNIT_S = 1.0 / 1200.0;
  static constexpr int BANDS = 3;  // through the centre: six rays
  static constexpr float BAND_WIDTH = 90.0f;
  static constexpr eng::Color FILL = eng::Color::rgb8(8, 11, 16);
  static constexpr eng::Color BAND{0.45f, 0.6f, 0.8f, 0.035f};

  explicit SpinningBackdrop(std::string name = "Background");

  // Spin units of game time; the run screen divides the base by the game speed.
  double spin_speed = BASE_SPIN_SPEED;
  double phase() const { return phase_; }  // the star's turn, 0 to 1
  void restart() { phase_ = 0.0; }

  void _process(double delta) override;
  void _draw(eng::Renderer& renderer) override;

 private:
  double phase_ = 0.0;
};

}  // namespace qm
