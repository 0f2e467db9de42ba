// CardShine is the glint that sweeps across a card that will take part in a combo: a
// light band crossing the card over and over. Its speed is set by the combo highlights
// so that the sweep looks the same at every game speed.
#pragma once

#include "engine/ui/control.h"

namespace qm {

class CardShine : public eng::Control {
 public:
  // Sweeps per second of game time.
  static constexpr double BASE_SPEED = 0.7;

  explicit CardShine(std::string name = "SkillShine") : eng::Control(std::move(name)) {}

  double speed = BASE_SPEED;
  double phase() const { return phase_; }  // 0 to 1 across the card

  void _process(double delta) override;
  void _draw(eng::Renderer& renderer) override;

 private:
  double phase_ = 0.0;
};

}  // namespace qm
