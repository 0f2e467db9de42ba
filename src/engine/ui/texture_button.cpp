/*
 * Chooses a picture path from the button's draw mode, looks it up and stretches it over the
 * button, with the focus picture on top. The minimum size comes from the normal picture alone, so
 * the button keeps its size as its state changes.
 */
#include "engine/ui/texture_button.h"

#include "engine/render/icon_registry.h"

namespace eng {

TextureButton::TextureButton(std::string name) : BaseButton(std::move(name)) {}

void TextureButton::set_texture_normal(std::string path) {
  // Goes through set_measured because get_minimum_size depends on it; the other pictures do not
  // affect the size and are plain fields.
  set_measured(texture_normal_, std::move(path));
}

void TextureButton::set_ignore_texture_size(bool ignore) {
  set_measured(ignore_texture_size_, ignore);
}

Texture TextureButton::texture(const std::string& path) const {
  IconRegistry* icons = get_theme().icons;
  if (path.empty() || !icons) return {};
  return icons->get(path);
}

const std::string& TextureButton::current_texture_path() const {
  // The explicit return type matters: without it the lambda would return a copy, and the method a
  // reference to a destroyed string.
  auto or_normal = [this](const std::string& p) -> const std::string& {
    return p.empty() ? texture_normal_ : p;
  };
  switch (get_draw_mode()) {
    case DRAW_DISABLED:
      return or_normal(texture_disabled);
    case DRAW_PRESSED:
    case DRAW_HOVER_PRESSED:
      return or_normal(texture_pressed);
    case DRAW_HOVER:
      return or_normal(texture_hover);
    default:
      return texture_normal_;
  }
}

Vec2 TextureButton::get_minimum_size() const {
  if (ignore_texture_size_) return {};
  return texture(texture_normal_).size();
}

void TextureButton::_draw(Renderer& renderer) {
  const Flip flip = static_cast<Flip>((flip_h ? 1 : 0) | (flip_v ? 2 : 0));
  const Rect2 box{{}, get_size()};
  draw_stretched(renderer, texture(current_texture_path()), box, stretch_mode, flip);
  if (has_focus() && !texture_focused.empty())
    draw_stretched(renderer, texture(texture_focused), box, stretch_mode, flip);
}

}  // namespace eng
