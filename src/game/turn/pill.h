#pragma once
// One slot of the run screen's pill row. This is the part the row itself needs: the
// pill id it holds (none for an empty slot), the run screen, and its picture. Using and
// selling a pill, its pop-up and its buttons come with the pill catalogue.

#include <string>

#include "engine/render/renderer.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/ui_theme.h"
#include "game/pills/pill_dic.h"

namespace qm {

class MainScreen;

class pill : public eng::TextureRect {
 public:
  static constexpr int NO_PILL = -1;
  static constexpr float SIZE = 60.0f;
  static constexpr const char* EMPTY_PICTURE = "Graphics/UI/consumable/pill_empty.png";

  explicit pill(std::string name = "pill") : eng::TextureRect(std::move(name)) {
    set_custom_minimum_size({SIZE, SIZE});
    ignore_texture_size = true;
  }

  bool has_pill() const { return myindex != NO_PILL; }
  // Shows the pill's picture, or the empty picture.
  void setup() { set_texture_path(has_pill() ? picture_of(myindex) : EMPTY_PICTURE); }
  // An empty slot is drawn as a bare frame, the look of the hand's empty slots: the
  // icon fallback would make a pill-like picture of the empty picture's name.
  void _draw(eng::Renderer& renderer) override {
    if (has_pill()) {
      eng::TextureRect::_draw(renderer);
      return;
    }
    const eng::UiTheme& theme = get_theme();
    const eng::Rect2 box{{}, get_size()};
    renderer.fill_rect(box, theme.panel_color);
    renderer.draw_outline(box, theme.panel_border_color, 2.0f);
  }
  static std::string picture_of(int pill_id) { return PillsDic::instance().thumbnail_of(pill_id); }

  // The "Shake" animation (pill 7 and the passives that add pills play it).
  void play_shake() { ++shake_count; }
  int shake_count = 0;
  // Closes the action menu.
  void close_menu() {}

  int myindex = NO_PILL;
  MainScreen* mainscreen = nullptr;
  // Locked: the pill can be neither used nor sold (the action lock, a card that takes
  // a pill away); the end of the day's play frees it.
  bool is_disabled = false;
};

}  // namespace qm
