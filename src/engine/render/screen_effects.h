// The pass over a finished frame that gives the screen its CRT look: scan lines and an
// aperture grille darken rows and columns, static noise lightens each pixel by a little,
// the glow spreads light around bright shapes, and the saturation pushes colours away
// from (or towards) their grey. A screen names the values while it is drawn
// (Renderer::set_screen_effects); both back ends run the pass at the frame's end from
// the same values, in that order. Every size is in pixels of the renderer's target, the
// logical 1920x1080 screen. docs/architecture.md ("Screen effects") says what each value
// means on screen.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

struct ScreenEffects {
  float scanlines_opacity = 0.0f;       // how much a scan line darkens: 0 none, 1 black
  float scanlines_width = 0.0f;         // a line's share of its period of rows
  float grille_opacity = 0.0f;          // how much a grille column darkens
  float static_noise_intensity = 0.0f;  // the most a pixel's noise lightens it, 0..1
  bool glow = false;
  float saturation = 1.0f;  // 1 untouched, 0 grey, above 1 more colourful

  bool lines() const { return scanlines_opacity > 0.0f && scanlines_width > 0.0f; }
  bool grille() const { return grille_opacity > 0.0f; }
  bool noise() const { return static_noise_intensity > 0.0f; }
  bool saturates() const { return saturation != 1.0f; }
  bool any() const { return lines() || grille() || noise() || glow || saturates(); }
  bool operator==(const ScreenEffects&) const = default;
};

// The fixed shape of the effects, shared by both back ends.
namespace screen_fx {

constexpr int SCANLINE_PERIOD = 10;  // rows from one scan line to the next
constexpr int GRILLE_PERIOD = 3;     // columns; the last of each three is the dark one
constexpr int NOISE_TILE = 256;      // the noise pattern repeats after this many pixels
constexpr int GLOW_CELL = 8;         // the glow is worked out over cells of 8x8 pixels
constexpr float GLOW_STRENGTH = 0.4f;

// 0..255 multipliers (255 untouched) of a row by the scan lines and of a column by the
// grille.
std::uint8_t scanline_level(int y, float opacity, float width);
std::uint8_t grille_level(int x, float opacity);
// Where frame `seed` starts reading the noise tile: each frame shows the tile shifted by
// its own offset.
std::pair<int, int> noise_offset(std::uint32_t seed);

// The pass over ARGB8888 pixels (`pitch` in bytes), in at most two sweeps: the first
// gathers the glow's cells (read only), the second draws every effect a row at a time.
// The pixels may show the logical screen at another size (the window's read-back): the
// lines, the grille and the glow's cells are placed in logical pixels, each pixel taking
// those of the logical pixel its centre falls on, as a copy scaled without smoothing
// would; the noise is the screen's own grain, a value per pixel. The pass keeps its
// tables and buffers from one frame to the next, so a frame allocates nothing.
class Pass {
 public:
  void run(std::uint32_t* pixels, int w, int h, int pitch, const ScreenEffects& fx,
           std::uint32_t seed, int logical_w, int logical_h);
  void run(std::uint32_t* pixels, int w, int h, int pitch, const ScreenEffects& fx,
           std::uint32_t seed) {
    run(pixels, w, h, pitch, fx, seed, w, h);
  }

 private:
  void layout(int w, int h, int logical_w, int logical_h);
  void gather_glow(const std::uint32_t* pixels, int pitch);
  void widen_glow();
  // A row's multipliers of lines and grille, a byte per channel, for a scan-line level.
  const std::uint8_t* factors(int level, float grille_opacity);
  void noise_row(int y, int ox, int oy, std::uint8_t* out) const;

  int w_ = 0, h_ = 0, lw_ = 0, lh_ = 0;
  std::vector<int> lx_, ly_;  // each pixel's logical column and row
  // The lines and grille: a row of multipliers for each scan-line level met so far.
  float grille_made_ = -1.0f;
  std::vector<std::vector<std::uint8_t>> factors_;
  // The noise tile scaled by its level, four bytes a texel (alpha 0).
  std::vector<std::uint8_t> noise_;
  int noise_made_ = -1;
  // The glow: each pixel's cell column, where each cell row starts, the cell sums of the
  // row of cells being gathered, the cells' means (3 bytes each), and their rows widened
  // to the frame's width (4 bytes a pixel, already at the glow's strength).
  int ew_ = 0, eh_ = 0;
  std::vector<int> cell_start_x_, cell_count_x_;
  std::vector<int> ey_of_;
  std::vector<std::uint32_t> sums_;
  std::vector<std::uint8_t> cells_;
  std::vector<int> ux_, uw_;  // each pixel's left cell, right cell and weight (0..256)
  std::vector<std::uint8_t> wide_;
  // One row's noise and glow, four bytes a pixel.
  std::vector<std::uint8_t> noise_row_, glow_row_;
};

}  // namespace screen_fx
}  // namespace eng
