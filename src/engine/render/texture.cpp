/*
 * Makes textures from surfaces, raw pixels or image files, each through a Bitmap that owns its own
 * copy.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/io/log.h"

namespace eng {

Texture Texture::from_surface(const SDL_Surface* surface) {
  return surface ? Texture(Bitmap::from_surface(surface)) : Texture();
}

Texture Texture::from_pixels(int width, int height, const std::uint32_t* argb) {
  return Texture(Bitmap::from_pixels(width, height, argb));
}

Texture Texture::load(const std::string& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    log_warn("[texture] cannot load \"" + path + "\": " + IMG_GetError());
    return Texture();
  }
  // from_surface copies the pixels, so the loaded surface is still ours to free.
  Texture t = from_surface(s);
  SDL_FreeSurface(s);
  return t;
}

}  // namespace eng
