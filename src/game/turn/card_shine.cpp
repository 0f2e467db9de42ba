/*
 * Sweeps a light band over the card: a phase kept between 0 and 1 advances with time and sets
 * where two mirrored gradients are painted.
 */
#include "game/turn/card_shine.h"

#include <cmath>

#include "engine/render/renderer.h"

namespace qm {

namespace {
constexpr float BAND_SHARE = 0.22f;  // of the card's width
const eng::Color CLEAR{1.0f, 1.0f, 0.85f, 0.0f};
const eng::Color GLINT{1.0f, 1.0f, 0.85f, 0.55f};
}  // namespace

void CardShine::_process(double delta) {
  // A non-finite step would stay in the phase for good, so it is dropped here.
  if (!is_visible() || !std::isfinite(speed) || !std::isfinite(delta)) return;
  // With a negative speed the remainder can be negative: -0.25 becomes 0.75, and the band runs
  // backwards.
  phase_ = std::fmod(phase_ + speed * delta, 1.0);
  if (phase_ < 0) phase_ += 1.0;
}

void CardShine::_draw(eng::Renderer& renderer) {
  const eng::Vec2 size = get_size();
  const float band = size.x * BAND_SHARE;
  // The band enters at the left edge and leaves past the right one.
  const float left = static_cast<float>(phase_) * (size.x + band) - band;
  renderer.push_clip({{}, size});
  const float half = band / 2;
  renderer.fill_gradient({{left, 0}, {half, size.y}}, CLEAR, GLINT,
                         eng::GradientDirection::Horizontal);
  renderer.fill_gradient({{left + half, 0}, {half, size.y}}, GLINT, CLEAR,
                         eng::GradientDirection::Horizontal);
  renderer.pop_clip();
}

}  // namespace qm
