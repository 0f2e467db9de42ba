// A picture in a box: a texture, or an image path resolved through the theme's icon
// registry, drawn with a stretch mode. Its minimum size is the picture's unless it
// ignores the texture's size. Lets the pointer through to its parent by default.
#pragma once

#include <string>

#include "engine/render/texture.h"
#include "engine/ui/control.h"
#include "engine/ui/texture_stretch.h"

namespace eng {

class TextureRect : public Control {
 public:
  explicit TextureRect(std::string name = "TextureRect");

  // Picture
  const std::string& get_texture_path() const { return path_; }
  void set_texture_path(std::string path);
  void set_texture(Texture texture);
  Texture get_texture() const;  // the set texture, else the path's icon
  StretchMode stretch_mode = STRETCH_SCALE;
  bool is_ignoring_texture_size() const { return ignore_texture_size_; }
  void set_ignore_texture_size(bool ignore);
  bool flip_h = false;
  bool flip_v = false;

  Vec2 get_minimum_size() const override;
  void _draw(Renderer& renderer) override;

 private:
  std::string path_;
  Texture texture_;
  bool ignore_texture_size_ = false;
};

}  // namespace eng
