// An immutable 32-bit image (SDL ARGB8888) with a process-unique id. Rendered glyph runs,
// drawn icons and loaded images are all bitmaps, so every draw path reads one pixel
// format, and a GPU back end can key its uploaded copies by id.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math.h"

struct SDL_Surface;

namespace eng {

class Bitmap {
 public:
  // Creation: a converted copy of any surface, or ARGB8888 pixels row by row.
  static std::shared_ptr<const Bitmap> from_surface(const SDL_Surface* surface);
  static std::shared_ptr<const Bitmap> from_pixels(int width, int height,
                                                   const std::uint32_t* argb);
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  // Reading.
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint64_t id() const { return id_; }
  std::uint32_t argb(int x, int y) const;  // 0 outside the image
  Color pixel(int x, int y) const;
  SDL_Surface* surface() const { return surface_; }  // ARGB8888; do not modify

 private:
  explicit Bitmap(SDL_Surface* owned);

  SDL_Surface* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::uint64_t id_ = 0;
};

}  // namespace eng
