// A shared handle to an image that either back end can draw: the software back end
// reads its pixels, the SDL_Renderer back end uploads it once and keeps the GPU copy
// while the handle lives. Copies are cheap and compare equal when they share the image.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/text/bitmap.h"

struct SDL_Surface;

namespace eng {

class Texture {
 public:
  // Creation. Every maker gives an invalid texture (drawn as nothing) on failure.
  Texture() = default;
  explicit Texture(std::shared_ptr<const Bitmap> bitmap) : bitmap_(std::move(bitmap)) {}
  static Texture from_surface(const SDL_Surface* surface);
  static Texture from_pixels(int width, int height, const std::uint32_t* argb);
  static Texture load(const std::string& path);  // PNG and friends, via SDL_image

  // Reading.
  bool valid() const { return bitmap_ && bitmap_->surface(); }
  int width() const { return bitmap_ ? bitmap_->width() : 0; }
  int height() const { return bitmap_ ? bitmap_->height() : 0; }
  Vec2 size() const { return {static_cast<float>(width()), static_cast<float>(height())}; }
  std::uint64_t id() const { return bitmap_ ? bitmap_->id() : 0; }
  Color pixel(int x, int y) const { return bitmap_ ? bitmap_->pixel(x, y) : Color{0, 0, 0, 0}; }
  const std::shared_ptr<const Bitmap>& bitmap() const { return bitmap_; }
  bool operator==(const Texture& o) const { return bitmap_ == o.bitmap_; }

 private:
  std::shared_ptr<const Bitmap> bitmap_;
};

}  // namespace eng
