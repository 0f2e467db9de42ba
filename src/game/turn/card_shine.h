// CardShine is the glint that sweeps across a card that will take part in a combo: a
// light band crossing the card over and over. Its speed is set by the combo highlights
// so that the sweep looks the same at every game speed.
#pragma once

#include <string>
#include <utility>

#include "game/ui/shine_sweep.h"

namespace qm {

class CardShine : public ShineSweep {
 public:
  static constexpr eng::Color GLINT{1.0f, 1.0f, 0.85f, 0.55f};

  explicit CardShine(std::string name = "SkillShine")
      : ShineSweep(std::move(name), Look{GLINT, 0.22f, {0, 0, 0, 0}}) {}
};

}  // namespace qm
