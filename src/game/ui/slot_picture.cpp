/*
 * Draws the texture unless its path equals the empty path, when a filled panel and an outline take
 * its place.
 */
#include "game/ui/slot_picture.h"

#include "engine/render/renderer.h"

namespace qm {

void SlotPicture::_draw(eng::Renderer& renderer) {
  if (get_texture_path() != empty_path_) {
    eng::TextureRect::_draw(renderer);
    return;
  }
  const eng::UiTheme& theme = get_theme();
  const eng::Rect2 box{{}, get_size()};
  renderer.fill_rect(box, theme.panel_color);
  renderer.draw_outline(box, theme.panel_border_color, 2.0f);
}

}  // namespace qm
