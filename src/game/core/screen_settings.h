// What the title screen and the run screen apply alike from the settings file: the
// screen filter's values, and the settings that are global to the program (the
// display mode and the three bus levels). Each screen applies the rest itself, the
// game speed included, since each keeps its own pace under it.
#pragma once

#include "engine/render/screen_effects.h"
#include "engine/ui/control.h"

namespace eng {
class Node;
class Renderer;
}  // namespace eng

namespace qm {

class global_settings;

// What the screen's overlays draw with: the CRT lines, the static noise, the glow and
// the colour saturation. The renderer's pass over each frame draws them
// (eng::ScreenEffects) while the screen that owns the filter is drawn.
struct ScreenFilter {
  double scanlines_opacity = 0.2;
  double scanlines_width = 0.1;
  double grille_opacity = 0.1;
  double static_noise_intensity = 0.06;
  bool glow = true;
  double saturation = 1.2;

  // The filter, noise, glow and desaturate settings.
  void apply(const global_settings& settings);
  eng::ScreenEffects effects() const;
  // Makes `screen` hand this filter to the renderer in every frame it is drawn in
  // (once; later calls find the layer already there). The filter must outlive it.
  void show_on(eng::Node& screen) const;
};

// A control that draws nothing and names its filter's effects for the frame, so the
// effects show exactly while their screen does and a change shows in the next frame.
class ScreenFilterLayer : public eng::Control {
 public:
  static constexpr const char* NAME = "ScreenFilterLayer";
  explicit ScreenFilterLayer(const ScreenFilter& filter);
  void _draw(eng::Renderer& renderer) override;

 private:
  const ScreenFilter& filter_;
};

// The display mode and the bus levels, then the master level on the console. Answers
// the effects bus level in dB.
double apply_program_settings(const global_settings& settings);

}  // namespace qm
