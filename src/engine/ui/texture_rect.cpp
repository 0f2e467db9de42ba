/*
 * Draws and measures one picture, which get_texture chooses anew at each call. A valid texture set
 * directly wins over the path, so a path set afterwards does not show until that texture is
 * replaced by an invalid one.
 */
#include "engine/ui/texture_rect.h"

#include "engine/render/icon_registry.h"

namespace eng {

TextureRect::TextureRect(std::string name) : Control(std::move(name)) {
  set_mouse_filter(MOUSE_FILTER_PASS);
}

void TextureRect::set_texture_path(std::string path) {
  // This setter and the two below use set_measured because each of these values feeds
  // get_minimum_size.
  set_measured(path_, std::move(path));
}

void TextureRect::set_texture(Texture texture) {
  set_measured(texture_, std::move(texture));
}

void TextureRect::set_ignore_texture_size(bool ignore) {
  set_measured(ignore_texture_size_, ignore);
}

Texture TextureRect::get_texture() const {
  if (texture_.valid() || path_.empty()) return texture_;
  IconRegistry* icons = get_theme().icons;
  return icons ? icons->get(path_) : Texture{};
}

Vec2 TextureRect::get_minimum_size() const {
  return ignore_texture_size_ ? Vec2{} : get_texture().size();
}

void TextureRect::_draw(Renderer& renderer) {
  const Flip flip = static_cast<Flip>((flip_h ? 1 : 0) | (flip_v ? 2 : 0));
  draw_stretched(renderer, get_texture(), {{}, get_size()}, stretch_mode, flip);
}

}  // namespace eng
