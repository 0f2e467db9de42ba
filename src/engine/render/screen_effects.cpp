#include "engine/render/screen_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

namespace eng::screen_fx {
namespace {

std::uint8_t to8(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// a * b / 255, rounded: what a multiplying blend does to two 0..255 values.
inline unsigned mul8(unsigned a, unsigned b) {
  const unsigned t = a * b + 128u;
  return (t + (t >> 8)) >> 8;
}

std::uint32_t* row(std::uint32_t* pixels, int pitch, int y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) + y * pitch);
}

// The noise tile: a fixed pattern of 0..255 values.
const std::vector<std::uint8_t>& noise_tile() {
  static const std::vector<std::uint8_t> tile = [] {
    std::vector<std::uint8_t> t(NOISE_TILE * NOISE_TILE);
    std::uint32_t s = 0x2545F491u;
    for (std::uint8_t& v : t) {
      s ^= s << 13;
      s ^= s >> 17;
      s ^= s << 5;
      v = static_cast<std::uint8_t>(s >> 24);
    }
    return t;
  }();
  return tile;
}

// What a pixel gives the glow, per channel: its fourth power, so dark colours give
// nothing, mid ones little and white all of itself.
const std::array<std::uint8_t, 256>& glow_source() {
  static const std::array<std::uint8_t, 256> table = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
      const double v = c / 255.0;
      t[c] = static_cast<std::uint8_t>(std::lround(v * v * v * v * 255.0));
    }
    return t;
  }();
  return table;
}

// The logical index a pixel's centre falls on, for `n` pixels over `logical` ones.
int logical_of(int i, int n, int logical) {
  return std::min(logical - 1, static_cast<int>((2LL * i + 1) * logical / (2LL * n)));
}

// Where a pixel of logical index `l` falls between the glow's cell centres, in 1/256 of
// a cell: (l + 0.5) / 8 - 0.5.
int cell_position(int l) {
  return (2 * l + 1) * (256 / (2 * GLOW_CELL)) - 128;
}

// One row of bytes: multiplied by the lines' and grille's factors, lightened by the
// noise, then by the glow, each clamped at full. Byte by byte, so it vectorises.
template <bool LINES, bool NOISE, bool GLOW>
void draw_bytes(std::uint8_t* __restrict bytes, std::size_t n, const std::uint8_t* __restrict f,
                const std::uint8_t* __restrict noise, const std::uint8_t* __restrict glow) {
  for (std::size_t i = 0; i < n; ++i) {
    unsigned v = bytes[i];
    if constexpr (LINES) v = mul8(v, f[i]);
    if constexpr (NOISE) v = std::min(v + noise[i], 255u);
    if constexpr (GLOW) v = std::min(v + glow[i], 255u);
    bytes[i] = static_cast<std::uint8_t>(v);
  }
}

using DrawBytes = void (*)(std::uint8_t*, std::size_t, const std::uint8_t*, const std::uint8_t*,
                           const std::uint8_t*);
constexpr std::array<DrawBytes, 8> DRAW_BYTES = {
    &draw_bytes<false, false, false>, &draw_bytes<true, false, false>,
    &draw_bytes<false, true, false>,  &draw_bytes<true, true, false>,
    &draw_bytes<false, false, true>,  &draw_bytes<true, false, true>,
    &draw_bytes<false, true, true>,   &draw_bytes<true, true, true>};

// Each pixel moved from or towards the mean of its channels by `s` / 256; grey stays
// grey. No branch, so it vectorises.
void saturate_row(std::uint32_t* __restrict p, int w, unsigned s) {
  for (int x = 0; x < w; ++x) {
    const std::uint32_t v = p[x];
    const int r = static_cast<int>((v >> 16) & 0xFF), g = static_cast<int>((v >> 8) & 0xFF),
              b = static_cast<int>(v & 0xFF);
    const int m = static_cast<int>(static_cast<unsigned>(r + g + b) * 256u / 3u);
    const auto push = [&](int c) {
      return static_cast<std::uint32_t>(
          std::clamp((m * 256 + static_cast<int>(s) * (c * 256 - m) + 32768) >> 16, 0, 255));
    };
    p[x] = (v & 0xFF000000u) | push(r) << 16 | push(g) << 8 | push(b);
  }
}

}  // namespace

std::uint8_t scanline_level(int y, float opacity, float width) {
  if (opacity <= 0.0f || width <= 0.0f) return 255;
  // The line is the band at the top of each period; a row takes the share of it that
  // it covers.
  const int phase = ((y % SCANLINE_PERIOD) + SCANLINE_PERIOD) % SCANLINE_PERIOD;
  const float band = std::min(width, 1.0f) * SCANLINE_PERIOD;
  const float covered = std::clamp(band - static_cast<float>(phase), 0.0f, 1.0f);
  return to8(1.0f - std::clamp(opacity, 0.0f, 1.0f) * covered);
}

std::uint8_t grille_level(int x, float opacity) {
  if (opacity <= 0.0f) return 255;
  const int phase = ((x % GRILLE_PERIOD) + GRILLE_PERIOD) % GRILLE_PERIOD;
  return phase == GRILLE_PERIOD - 1 ? to8(1.0f - std::clamp(opacity, 0.0f, 1.0f)) : 255;
}

std::pair<int, int> noise_offset(std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B1u + 0x7F4A7C15u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return {static_cast<int>(h % NOISE_TILE), static_cast<int>((h >> 16) % NOISE_TILE)};
}

void Pass::layout(int w, int h, int logical_w, int logical_h) {
  if (w == w_ && h == h_ && logical_w == lw_ && logical_h == lh_) return;
  w_ = w, h_ = h, lw_ = logical_w, lh_ = logical_h;
  lx_.resize(static_cast<std::size_t>(w));
  ly_.resize(static_cast<std::size_t>(h));
  for (int x = 0; x < w; ++x) lx_[x] = logical_of(x, w, lw_);
  for (int y = 0; y < h; ++y) ly_[y] = logical_of(y, h, lh_);
  grille_made_ = -1.0f;
  factors_.assign(256, {});
  noise_row_.assign(static_cast<std::size_t>(w) * 4, 0);
  glow_row_.assign(static_cast<std::size_t>(w) * 4, 0);
  // The glow's cells, 8x8 logical pixels each; a pixel belongs to the cell of the logical
  // pixel under its centre, so a cell's pixels are a run of columns and a run of rows.
  ew_ = (lw_ + GLOW_CELL - 1) / GLOW_CELL;
  eh_ = (lh_ + GLOW_CELL - 1) / GLOW_CELL;
  cell_start_x_.assign(static_cast<std::size_t>(ew_) + 1, w);
  cell_count_x_.assign(static_cast<std::size_t>(ew_), 0);
  for (int x = w - 1; x >= 0; --x) {
    const int c = lx_[x] / GLOW_CELL;
    cell_start_x_[c] = x;
    ++cell_count_x_[c];
  }
  for (int c = ew_ - 1; c >= 0; --c)
    if (cell_count_x_[c] == 0) cell_start_x_[c] = cell_start_x_[c + 1];
  ey_of_.resize(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) ey_of_[y] = ly_[y] / GLOW_CELL;
  sums_.assign(static_cast<std::size_t>(ew_) * 3, 0);
  cells_.assign(static_cast<std::size_t>(ew_) * eh_ * 3, 0);
  ux_.resize(static_cast<std::size_t>(w) * 2);
  uw_.resize(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x) {
    const int u = cell_position(lx_[x]);
    const int x0 = u >> 8;
    ux_[2 * x] = std::clamp(x0, 0, ew_ - 1);
    ux_[2 * x + 1] = std::clamp(x0 + 1, 0, ew_ - 1);
    uw_[x] = u - x0 * 256;
  }
  wide_.assign(static_cast<std::size_t>(eh_) * w * 4, 0);
}

const std::uint8_t* Pass::factors(int level, float grille_opacity) {
  if (grille_made_ != grille_opacity) {
    for (auto& f : factors_) f.clear();
    grille_made_ = grille_opacity;
  }
  std::vector<std::uint8_t>& f = factors_[static_cast<std::size_t>(level)];
  if (f.empty()) {
    f.resize(static_cast<std::size_t>(w_) * 4);
    for (int x = 0; x < w_; ++x) {
      const auto v = static_cast<std::uint8_t>(
          mul8(static_cast<unsigned>(level), grille_level(lx_[x], grille_opacity)));
      // Bytes in memory order of an ARGB8888 pixel: blue, green, red, alpha.
      f[4 * x] = f[4 * x + 1] = f[4 * x + 2] = v;
      f[4 * x + 3] = 255;
    }
  }
  return f.data();
}

void Pass::noise_row(int y, int ox, int oy, std::uint8_t* out) const {
  const std::uint8_t* tile_row =
      &noise_[static_cast<std::size_t>((y + oy) & (NOISE_TILE - 1)) * NOISE_TILE * 4];
  int x = 0, tx = ox;
  while (x < w_) {
    const int n = std::min(NOISE_TILE - tx, w_ - x);
    std::memcpy(out + 4 * x, tile_row + 4 * tx, static_cast<std::size_t>(n) * 4);
    x += n;
    tx = 0;
  }
}

void Pass::gather_glow(const std::uint32_t* pixels, int pitch) {
  const auto& source = glow_source();
  int y = 0;
  for (int e = 0; e < eh_; ++e) {
    std::fill(sums_.begin(), sums_.end(), 0u);
    int rows = 0;
    for (; y < h_ && ey_of_[y] == e; ++y, ++rows) {
      const std::uint32_t* p = row(const_cast<std::uint32_t*>(pixels), pitch, y);
      for (int c = 0; c < ew_; ++c) {
        std::uint32_t r = 0, g = 0, b = 0;
        for (int x = cell_start_x_[c], end = cell_start_x_[c + 1]; x < end; ++x) {
          const std::uint32_t v = p[x];
          r += source[(v >> 16) & 0xFF];
          g += source[(v >> 8) & 0xFF];
          b += source[v & 0xFF];
        }
        sums_[3 * c] += r, sums_[3 * c + 1] += g, sums_[3 * c + 2] += b;
      }
    }
    std::uint8_t* out = &cells_[static_cast<std::size_t>(e) * ew_ * 3];
    for (int c = 0; c < ew_; ++c) {
      const std::uint32_t n = static_cast<std::uint32_t>(cell_count_x_[c] * rows);
      for (int k = 0; k < 3; ++k)
        out[3 * c + k] = n == 0 ? 0 : static_cast<std::uint8_t>((sums_[3 * c + k] + n / 2) / n);
    }
  }
}

void Pass::widen_glow() {
  // Each row of cells widened to the frame's width once, smoothly between the cells'
  // centres and already at the glow's strength; the rows of the frame then mix the two
  // they fall between.
  const unsigned level = to8(GLOW_STRENGTH);
  for (int e = 0; e < eh_; ++e) {
    const std::uint8_t* cells = &cells_[static_cast<std::size_t>(e) * ew_ * 3];
    std::uint8_t* out = &wide_[static_cast<std::size_t>(e) * w_ * 4];
    for (int x = 0; x < w_; ++x) {
      const std::uint8_t* a = cells + 3 * ux_[2 * x];
      const std::uint8_t* b = cells + 3 * ux_[2 * x + 1];
      const unsigned wb = static_cast<unsigned>(uw_[x]), wa = 256u - wb;
      const auto at = [&](int k) {
        return static_cast<std::uint8_t>(mul8((a[k] * wa + b[k] * wb + 128u) >> 8, level));
      };
      out[4 * x] = at(2), out[4 * x + 1] = at(1), out[4 * x + 2] = at(0), out[4 * x + 3] = 0;
    }
  }
}

void Pass::run(std::uint32_t* pixels, int w, int h, int pitch, const ScreenEffects& fx,
               std::uint32_t seed, int logical_w, int logical_h) {
  if (!pixels || w <= 0 || h <= 0 || logical_w <= 0 || logical_h <= 0 || !fx.any()) return;
  layout(w, h, logical_w, logical_h);
  const bool lines = fx.lines() || fx.grille(), noise = fx.noise(), glow = fx.glow;
  int ox = 0, oy = 0;
  if (noise) {
    if (const int level = to8(fx.static_noise_intensity); level != noise_made_) {
      const auto& tile = noise_tile();
      noise_.resize(tile.size() * 4);
      for (std::size_t i = 0; i < tile.size(); ++i) {
        const auto v = static_cast<std::uint8_t>(mul8(tile[i], static_cast<unsigned>(level)));
        noise_[4 * i] = noise_[4 * i + 1] = noise_[4 * i + 2] = v;
        noise_[4 * i + 3] = 0;
      }
      noise_made_ = level;
    }
    std::tie(ox, oy) = noise_offset(seed);
  }
  if (glow) {
    gather_glow(pixels, pitch);
    widen_glow();
  }
  const unsigned s = static_cast<unsigned>(
      std::lround(std::clamp(fx.saturation, 0.0f, 4.0f) * 256.0f));
  const std::size_t row_bytes = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    std::uint32_t* p = row(pixels, pitch, y);
    const std::uint8_t* f = nullptr;
    if (lines) {
      const int level = fx.lines()
                            ? scanline_level(ly_[y], fx.scanlines_opacity, fx.scanlines_width)
                            : 255;
      if (level != 255 || fx.grille()) f = factors(level, fx.grille_opacity);
    }
    if (noise) noise_row(y, ox, oy, noise_row_.data());
    if (glow) {
      const int v = cell_position(ly_[y]);
      const int y0 = v >> 8;
      const unsigned fy = static_cast<unsigned>(v - y0 * 256), fa = 256u - fy;
      const std::uint8_t* __restrict top = &wide_[std::clamp(y0, 0, eh_ - 1) * row_bytes];
      const std::uint8_t* __restrict bottom = &wide_[std::clamp(y0 + 1, 0, eh_ - 1) * row_bytes];
      std::uint8_t* __restrict out = glow_row_.data();
      for (std::size_t i = 0; i < row_bytes; ++i)
        out[i] = static_cast<std::uint8_t>((top[i] * fa + bottom[i] * fy + 128u) >> 8);
    }
    const int which = (f ? 1 : 0) | (noise ? 2 : 0) | (glow ? 4 : 0);
    if (which != 0)
      DRAW_BYTES[which](reinterpret_cast<std::uint8_t*>(p), row_bytes, f, noise_row_.data(),
                        glow_row_.data());
    if (fx.saturates()) saturate_row(p, w, s);
  }
}

}  // namespace eng::screen_fx
