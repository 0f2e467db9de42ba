// What the title screen and the run screen apply alike from the settings file: the
// screen filter's values, and the settings that are global to the program (the
// display mode and the three bus levels). Each screen applies the rest itself, the
// game speed included, since each keeps its own pace under it.
#pragma once

namespace qm {

class global_settings;

// What the screen's overlays draw with: the CRT lines, the static noise, the glow and
// the colour saturation.
struct ScreenFilter {
  double scanlines_opacity = 0.2;
  double scanlines_width = 0.1;
  double grille_opacity = 0.1;
  double static_noise_intensity = 0.06;
  bool glow = true;
  double saturation = 1.2;

  // The filter, noise, glow and desaturate settings.
  void apply(const global_settings& settings);
};

// The display mode and the bus levels, then the master level on the console. Answers
// the effects bus level in dB.
double apply_program_settings(const global_settings& settings);

}  // namespace qm
