/*
 * Advances a phase, counted in turns, while visible and draws lines through the centre at that
 * phase; _process alone moves the picture and _draw only reads it.
 */
#include "game/core/spinning_backdrop.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/render/renderer.h"

namespace qm {

SpinningBackdrop::SpinningBackdrop(std::string name) : eng::Control(std::move(name)) {
  set_mouse_filter(MOUSE_FILTER_IGNORE);
}

void SpinningBackdrop::_process(double delta) {
  if (!is_visible() || !std::isfinite(spin_speed) || !std::isfinite(delta)) return;
  phase_ = std::fmod(phase_ + spin_speed * TURNS_PER_SPIN_UNIT_S * delta, 1.0);
  // fmod keeps the sign, so a backward spin can go below zero: 0.1 - 0.3 gives -0.2, which becomes
  // 0.8.
  if (phase_ < 0) phase_ += 1.0;
}

void SpinningBackdrop::_draw(eng::Renderer& renderer) {
  const eng::Vec2 size = get_size();
  // One opaque fill over the whole screen first: the window folds it into its clear.
  renderer.fill_rect({{}, size}, FILL);
  const eng::Vec2 centre = size * 0.5f;
  const float reach = std::sqrt(size.x * size.x + size.y * size.y) * 0.5f;
  for (int i = 0; i < BANDS; ++i) {
    // Each line crosses the centre and so points both ways; spreading the bands over half a turn
    // is enough to space them evenly.
    const double turn = phase_ + static_cast<double>(i) / (2.0 * BANDS);
    const double angle = 2.0 * std::numbers::pi * turn;
    const eng::Vec2 d{static_cast<float>(std::cos(angle)) * reach,
                      static_cast<float>(std::sin(angle)) * reach};
    renderer.draw_line(centre - d, centre + d, BAND, BAND_WIDTH);
  }
}

}  // namespace qm
