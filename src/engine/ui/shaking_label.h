// A rich-text label that shakes to draw the eye: `shake()` bounces it up and down (a
// value worth noticing changed), `shake_hori()` jerks it sideways (the player lacks
// what an action costs). A shake started while one runs restarts from the resting
// place, so repeated shakes never walk the label away.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/rich_text_label.h"

namespace eng {

class Tween;

class ShakingLabel : public RichTextLabel {
 public:
  static constexpr float SHAKE_PX = 8.0f;
  static constexpr double STEP_S = 0.05;

  explicit ShakingLabel(std::string text = "", std::string name = "ShakingLabel");

  // The two animations ("shake_vertical", "shake_horizontal"); outside a tree the label
  // stays put.
  void shake();
  void shake_hori();
  bool is_shaking() const { return shaking_; }
  // Where the label stands when it is not shaking.
  Vec2 rest_position() const { return shaking_ ? rest_ : get_position(); }

 private:
  void play(Vec2 direction);

  Vec2 rest_{};
  bool shaking_ = false;
  std::weak_ptr<Tween> tween_;
};

}  // namespace eng
