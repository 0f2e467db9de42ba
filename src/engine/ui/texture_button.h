// A button drawn as a picture per state: normal, hover, pressed, disabled, plus an
// optional picture laid over it while focused. Pictures are image paths resolved through
// the theme's icon registry; a state without one uses the normal picture. Its minimum
// size is the normal picture's, unless it ignores the pictures' size.
#pragma once

#include <string>

#include "engine/ui/base_button.h"
#include "engine/ui/texture_stretch.h"

namespace eng {

class TextureButton : public BaseButton {
 public:
  explicit TextureButton(std::string name = "TextureButton");

  // Pictures (image paths)
  const std::string& get_texture_normal() const { return texture_normal_; }
  void set_texture_normal(std::string path);  // also what sizes the button
  std::string texture_hover;
  std::string texture_pressed;
  std::string texture_disabled;
  std::string texture_focused;
  bool is_ignoring_texture_size() const { return ignore_texture_size_; }
  void set_ignore_texture_size(bool ignore);
  StretchMode stretch_mode = STRETCH_SCALE;
  bool flip_h = false;
  bool flip_v = false;

  // The picture path for the current state.
  const std::string& current_texture_path() const;

  Vec2 get_minimum_size() const override;
  void _draw(Renderer& renderer) override;

 private:
  Texture texture(const std::string& path) const;

  std::string texture_normal_;
  bool ignore_texture_size_ = false;
};

}  // namespace eng
