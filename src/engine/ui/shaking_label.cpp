/*
 * Swings the label along one axis by tweening its offset from `rest_`, then clears `shaking_` in a
 * closing callback.
 */
#include "engine/ui/shaking_label.h"

#include <utility>

#include "engine/core/tween.h"

namespace eng {

ShakingLabel::ShakingLabel(std::string text, std::string name)
    : RichTextLabel(std::move(text), std::move(name)) {}

void ShakingLabel::shake() {
  play({0.0f, 1.0f});
}

void ShakingLabel::shake_hori() {
  play({1.0f, 0.0f});
}

void ShakingLabel::play(Vec2 direction) {
  if (!is_inside_tree()) return;
  if (auto running = tween_.lock()) running->kill();
  // During a shake the current position is a displaced one, so taking it as the resting place
  // would let the label drift.
  if (!shaking_) rest_ = get_position();
  shaking_ = true;
  set_position(rest_);
  const Vec2 rest = rest_;
  auto tween = create_tween();
  tween_ = tween;
  // The offsets are 8, -8, 4 and 0; the last puts the label back on `rest_`.
  for (float step : {SHAKE_PX, -SHAKE_PX, SHAKE_PX / 2.0f, 0.0f}) {
    tween->tween_property<float>(
        this,
        [this, rest, direction](float d) {
          set_position({rest.x + direction.x * d, rest.y + direction.y * d});
        },
        [this, rest, direction] {
          const Vec2 p = get_position();
          return direction.x != 0.0f ? p.x - rest.x : p.y - rest.y;
        },
        step, STEP_S);
  }
  tween->tween_callback(this, [this] { shaking_ = false; });
}

}  // namespace eng
