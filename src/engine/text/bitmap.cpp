/*
 * Builds bitmaps that own an ARGB8888 copy of their source, so the caller's surface or array may
 * go afterwards. Both makers return a non-null pointer even on failure; the Bitmap then has no
 * surface, size 0 by 0, and reads as transparent.
 */
#include "engine/text/bitmap.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <string>

#include "engine/io/log.h"

namespace eng {
namespace {
// Atomic, so bitmaps made on different threads still get different ids. Starting at 1 leaves 0 for
// a Texture without a bitmap.
std::atomic<std::uint64_t> next_bitmap_id{1};
}

// Takes over the surface, which the destructor frees.
Bitmap::Bitmap(SDL_Surface* owned) : surface_(owned), id_(next_bitmap_id++) {
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  }
}

Bitmap::~Bitmap() {
  SDL_FreeSurface(surface_);
}

std::shared_ptr<const Bitmap> Bitmap::from_surface(const SDL_Surface* surface) {
  SDL_Surface* copy = nullptr;
  if (surface) {
    copy = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) log_error(std::string("[bitmap] cannot convert surface: ") + SDL_GetError());
  }
  return std::shared_ptr<const Bitmap>(new Bitmap(copy));
}

std::shared_ptr<const Bitmap> Bitmap::from_pixels(int width, int height,
                                                  const std::uint32_t* argb) {
  SDL_Surface* s = nullptr;
  if (width > 0 && height > 0 && argb) {
    s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
      for (int y = 0; y < height; ++y) {
        // Copied row by row because the surface's pitch may exceed width * 4, while the source
        // rows are tightly packed.
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, argb + y * width,
                    static_cast<std::size_t>(width) * 4);
      }
    }
  }
  return std::shared_ptr<const Bitmap>(new Bitmap(s));
}

std::uint32_t Bitmap::argb(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

Color Bitmap::pixel(int x, int y) const {
  const std::uint32_t v = argb(x, y);
  return Color::rgb8((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF, (v >> 24) & 0xFF);
}

}  // namespace eng
