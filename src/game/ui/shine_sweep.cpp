#include "game/ui/shine_sweep.h"

#include <cmath>
#include <utility>

#include "engine/render/renderer.h"

namespace qm {

ShineSweep::ShineSweep(std::string name, Look look)
    : eng::Control(std::move(name)), look_(look) {
  set_mouse_filter(MOUSE_FILTER_IGNORE);
}

void ShineSweep::show_while(std::function<bool()> shown) {
  shown_ = std::move(shown);
  set_visible(this->shown());
}

bool ShineSweep::shown() const {
  return shown_ ? shown_() : is_visible();
}

void ShineSweep::_process(double delta) {
  if (shown_) set_visible(shown_());
  if (!is_visible() || !std::isfinite(speed) || !std::isfinite(delta)) return;
  phase_ = std::fmod(phase_ + speed * delta, 1.0);
  if (phase_ < 0) phase_ += 1.0;
}

void ShineSweep::_draw(eng::Renderer& renderer) {
  // Between a change of the owner's state and the next frame the drawing already agrees.
  if (shown_ && !shown_()) return;
  const eng::Vec2 size = get_size();
  if (look_.under.a > 0) renderer.fill_rect({{}, size}, look_.under);
  const float band = size.x * look_.band_share;
  // The band enters at the left edge and leaves past the right one.
  const float left = static_cast<float>(phase_) * (size.x + band) - band;
  const eng::Color clear = look_.glint.with_alpha(0.0f);
  renderer.push_clip({{}, size});
  const float half = band / 2;
  renderer.fill_gradient({{left, 0}, {half, size.y}}, clear, look_.glint,
                         eng::GradientDirection::Horizontal);
  renderer.fill_gradient({{left + half, 0}, {half, size.y}}, look_.glint, clear,
                         eng::GradientDirection::Horizontal);
  renderer.pop_clip();
}

}  // namespace qm
