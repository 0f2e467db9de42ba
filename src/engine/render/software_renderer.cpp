/*
 * Draws shapes and bitmaps on the CPU into one 32-bit surface of the logical size, so positions
 * need no scaling. Fills, gradients, quads and bitmaps are first cut down to pixel ranges inside
 * clip_, and each covered pixel then goes through blend, which checks no bounds itself. end_frame
 * runs the screen effects in place, so a picture read before it lacks them. When the surface could
 * not be created, drawing does nothing and PNG output fails.
 */
#include "engine/render/software_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/io/files.h"
#include "engine/io/log.h"

namespace eng {
namespace {

// Alpha goes in the top byte to match the surface's ARGB8888 format: opaque red becomes
// 0xFFFF0000.
std::uint32_t pack(Color c) {
  return (std::uint32_t{c.a8()} << 24) | (std::uint32_t{c.r8()} << 16) |
         (std::uint32_t{c.g8()} << 8) | c.b8();
}

Color unpack(std::uint32_t v) {
  return Color::rgb8((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF, (v >> 24) & 0xFF);
}

// Does not limit t, so a value outside 0 to 1 would overshoot the end colours; device_gradient
// clamps it first.
Color lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// First pixel whose centre is at or right of `edge`. Edges far off the surface are
// pinned first (a float past int's range has no int value), and a NaN edge covers none.
int first_pixel(float edge) {
  if (std::isnan(edge)) return 0;
  // Edge 10.5 gives 10, whose centre lies exactly on it, and 10.6 gives 11. As the same rule
  // serves left and right edges of half-open ranges, two rectangles sharing an edge neither
  // overlap nor leave a gap.
  return static_cast<int>(std::clamp(std::ceil(edge - 0.5f), -1.0e8f, 1.0e8f));
}

}  // namespace

// A size below 1 is raised to 1 for both the logical size and the surface, so the two stay equal.
SoftwareRenderer::SoftwareRenderer(int width, int height)
    : Renderer({static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))}) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                            SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) log_error(std::string("[renderer] cannot create surface: ") + SDL_GetError());
  // clip_ starts as an empty span, which would let nothing be drawn; this opens it to the whole
  // surface.
  device_set_clip(std::nullopt);
}

SoftwareRenderer::~SoftwareRenderer() {
  SDL_FreeSurface(surface_);
}

void SoftwareRenderer::end_frame() {
  if (!surface_ || !screen_effects().any()) return;
  // SDL lets the pixels of some surfaces be touched only between lock and unlock.
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  effects_pass_.run(static_cast<std::uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                    surface_->pitch, screen_effects(), frame_seed());
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
}

Color SoftwareRenderer::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  return unpack(reinterpret_cast<const std::uint32_t*>(row)[x]);
}

// The texture holds its own converted copy, so later drawing does not change it. A missing surface
// gives an invalid texture.
Texture SoftwareRenderer::snapshot() const {
  return Texture::from_surface(surface_);
}

std::string SoftwareRenderer::encode_png() const {
  std::string out;
  if (!surface_) return out;
  // A write-only SDL stream that appends to `out`.
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    log_error(std::string("[renderer] cannot encode PNG: ") + SDL_GetError());
    return out;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  // The stream writes straight into this local string, so it must be closed before the function
  // returns.
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* ctx) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
  };
  // Only asking for the position works: the stream stands at its end, so a zero offset from there
  // or from the current place returns the size.
  rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
    const auto end =
        static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return end;
    return SDL_SetError("PNG stream cannot seek");
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(ctx->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items written, not bytes.
    return count;
  };
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  // The final 1 makes SDL_image close the stream, which frees rw through the close callback above;
  // freeing it here as well would be a double free.
  if (IMG_SavePNG_RW(surface_, rw, 1) != 0) {
    log_error(std::string("[renderer] cannot encode PNG: ") + IMG_GetError());
    // Drops a half-written picture, since callers take an empty string as failure.
    out.clear();
  }
  return out;
}

bool SoftwareRenderer::save_png(const std::string& path) const {
  const std::string bytes = encode_png();
  if (bytes.empty()) return false;
  const std::string tmp = path + ".tmp";
  // Shared ending for failures once the temporary file exists: it reports the step, removes that
  // file and leaves `path` untouched.
  auto fail = [&](const char* step) {
    log_error("[renderer] cannot write \"" + path + "\": failed to " + step + " (" +
              std::strerror(errno) + ")");
    ::unlink(tmp.c_str());
    return false;
  };
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log_error("[renderer] cannot write \"" + path + "\": failed to open (" + std::strerror(errno) +
              ")");
    return false;
  }
  std::size_t done = 0;
  // write may take only part of the data: if 600 of 1000 bytes go out, the next turn offers the
  // other 400. An interrupted call is retried, while a zero result counts as failure so the loop
  // cannot spin forever.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return fail("write");
    }
    done += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave `path` naming an
  // incomplete file.
  if (::fsync(fd) != 0) {
    ::close(fd);
    return fail("sync");
  }
  if (::close(fd) != 0) return fail("close");
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");
  return true;
}

bool SoftwareRenderer::save_png_data(std::string_view relative) const {
  const std::string bytes = encode_png();
  return !bytes.empty() && write_atomic(relative, bytes);
}

// A rectangle from x 10.4 to 12.6 covers pixels 10, 11 and 12, so x0 is 10 and x1 is 13. Outside
// the clip the start may exceed the end; the callers' loops then run zero times.
SoftwareRenderer::Span SoftwareRenderer::pixels_of(const Rect2& r) const {
  Span s{first_pixel(r.left()), first_pixel(r.top()), first_pixel(r.right()),
         first_pixel(r.bottom())};
  s.x0 = std::max(s.x0, clip_.x0);
  s.y0 = std::max(s.y0, clip_.y0);
  s.x1 = std::min(s.x1, clip_.x1);
  s.y1 = std::min(s.y1, clip_.y1);
  return s;
}

// Source-over blending with colours not premultiplied by alpha. The surface must exist and x, y
// must lie inside it. Half-opaque white over opaque black gives opaque mid grey; over a
// transparent pixel it stays white at half alpha.
void SoftwareRenderer::blend(int x, int y, Color c) {
  auto* row = static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  std::uint32_t& px = reinterpret_cast<std::uint32_t*>(row)[x];
  const float sa = std::clamp(c.a, 0.0f, 1.0f);
  if (sa >= 1.0f) {
    px = pack(c);
    return;
  }
  // Also keeps out_a above zero for the divisions below.
  if (sa <= 0.0f) return;
  const Color d = unpack(px);
  const float out_a = sa + d.a * (1.0f - sa);
  const float dw = d.a * (1.0f - sa);
  px = pack({(c.r * sa + d.r * dw) / out_a, (c.g * sa + d.g * dw) / out_a,
             (c.b * sa + d.b * dw) / out_a, out_a});
}

// Replaces the pixels without blending, and clip_ is not consulted.
void SoftwareRenderer::device_clear(Color color) {
  count_call();
  if (surface_) SDL_FillRect(surface_, nullptr, pack(color));
}

void SoftwareRenderer::device_fill(const Rect2& rect, Color color) {
  count_call();
  if (!surface_) return;
  const Span s = pixels_of(rect);
  for (int y = s.y0; y < s.y1; ++y) {
    for (int x = s.x0; x < s.x1; ++x) blend(x, y, color);
  }
}

void SoftwareRenderer::device_gradient(const Rect2& rect, Color from, Color to,
                                       GradientDirection dir) {
  count_call();
  if (!surface_ || rect.size.x <= 0 || rect.size.y <= 0) return;
  const Span s = pixels_of(rect);
  for (int y = s.y0; y < s.y1; ++y) {
    for (int x = s.x0; x < s.x1; ++x) {
      // Measured at the pixel centre from the unclipped rectangle, so a clip does not shift the
      // colours. With a height of 4 from top 0, the rows get 0.125, 0.375, 0.625 and 0.875.
      const float t = dir == GradientDirection::Vertical ? (y + 0.5f - rect.top()) / rect.size.y
                                                         : (x + 0.5f - rect.left()) / rect.size.x;
      blend(x, y, lerp(from, to, std::clamp(t, 0.0f, 1.0f)));
    }
  }
}

// Fills row by row between the outermost edge crossings, which matches the outline for convex
// corners in either winding. For the diamond (4,0), (8,4), (4,8), (0,4), row 1 has its centre at
// 1.5 and crosses at 2.5 and 5.5, so pixels 2 to 4 are filled.
void SoftwareRenderer::device_quad(const std::array<Vec2, 4>& p, Color color) {
  count_call();
  if (!surface_) return;
  float min_y = p[0].y, max_y = p[0].y;
  for (const Vec2& v : p) {
    min_y = std::min(min_y, v.y);
    max_y = std::max(max_y, v.y);
  }
  const int y0 = std::max(first_pixel(min_y), clip_.y0);
  const int y1 = std::min(first_pixel(max_y), clip_.y1);
  for (int y = y0; y < y1; ++y) {
    const float yc = y + 0.5f;
    float lo = 1e30f, hi = -1e30f;
    for (int e = 0; e < 4; ++e) {
      const Vec2 a = p[e], b = p[(e + 1) % 4];
      // Level edges are skipped too, so the division below never has a zero divisor.
      if ((yc < a.y) == (yc < b.y)) continue;  // edge does not cross this row's centre
      const float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    if (lo > hi) continue;
    const int x0 = std::max(first_pixel(lo), clip_.x0);
    const int x1 = std::min(first_pixel(hi), clip_.x1);
    for (int x = x0; x < x1; ++x) blend(x, y, color);
  }
}

// Picks the nearest texel for each pixel centre, without smoothing. With a 4-wide source drawn 8
// wide from x 0, pixel 3 has u 0.4375 and reads texel 1; flipped, u is 0.5625 and it reads texel
// 2.
void SoftwareRenderer::device_bitmap(const std::shared_ptr<const Bitmap>& bitmap, const Rect2& src,
                                     const Rect2& dest, Color tint, Flip flip) {
  count_call();
  if (!surface_ || !bitmap || dest.size.x <= 0 || dest.size.y <= 0) return;
  const Span s = pixels_of(dest);
  const bool fh = flip == Flip::Horizontal || flip == Flip::Both;
  const bool fv = flip == Flip::Vertical || flip == Flip::Both;
  for (int y = s.y0; y < s.y1; ++y) {
    float v = (y + 0.5f - dest.top()) / dest.size.y;
    if (fv) v = 1.0f - v;
    const int sy = static_cast<int>(std::floor(src.top() + v * src.size.y));
    for (int x = s.x0; x < s.x1; ++x) {
      float u = (x + 0.5f - dest.left()) / dest.size.x;
      if (fh) u = 1.0f - u;
      const int sx = static_cast<int>(std::floor(src.left() + u * src.size.x));
      // Reads 0 outside the bitmap, so such pixels are skipped as transparent.
      const std::uint32_t texel = bitmap->argb(sx, sy);
      if ((texel >> 24) == 0) continue;
      blend(x, y, unpack(texel) * tint);
    }
  }
}

// Replaces the previous clip rather than narrowing it. Keeping clip_ within the surface is what
// lets blend go without bounds checks.
void SoftwareRenderer::device_set_clip(const std::optional<Rect2>& clip) {
  const int w = surface_ ? surface_->w : 0, h = surface_ ? surface_->h : 0;
  clip_ = {0, 0, w, h};
  if (clip) {
    clip_ = {std::max(0, first_pixel(clip->left())), std::max(0, first_pixel(clip->top())),
             std::min(w, first_pixel(clip->right())), std::min(h, first_pixel(clip->bottom()))};
  }
}

}  // namespace eng
