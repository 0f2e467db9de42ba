// The title screen's preview of an archived run (`save_preview`): the run's final deck
// and its shop perks as thumbnails, in a panel beside the history row that asked for
// it. Each part holds a hidden template as its first child; a preview adds visible
// copies after it and clearing frees them again.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/save/save_json.h"

namespace eng {
class Control;
class GridContainer;
class Panel;
class TextureRect;
class VBoxContainer;
}  // namespace eng

namespace qm {

class SavePreview {
 public:
  static constexpr float WIDTH = 460;
  static constexpr float SCALE = 0.75f;     // the thumbnails' grids are drawn smaller
  static constexpr float PART_PAD = 40;     // a part's frame around its scaled grid
  static constexpr float GAP = 4;           // between the row and the panel
  static constexpr float LEFT_OF_X = 650;   // rows further right get the panel on their left
  static constexpr int FIRST_HIDDEN_PASSIVE = 10000;  // events, characters, difficulties

  // Adds the hidden panel to `screen`.
  void build(eng::Control& screen);

  // The card ids of a run's `full_deck` in the order shown: ascending by the card's type
  // list (element by element, then by length), then by card id. Entries without a
  // known card are left out.
  static std::vector<int> card_order(const SaveJson::Json& full_deck);
  // The passives of `all_passive_indexes` shown, in the order shown: the ids below
  // FIRST_HIDDEN_PASSIVE, descending.
  static std::vector<int> passive_order(const SaveJson::Json& passive_indexes);
  // The panel's left edge beside a row at `row_x`, `row_width` wide.
  static float panel_x(float row_x, float row_width);

  // Fills the panel from an archived run record and shows it beside the last row placed.
  void show_for(const SaveJson::Json& record);
  // Beside the row's rectangle on the screen, kept on the screen.
  void place(eng::Rect2 row);
  // Hidden and emptied.
  void clear();
  // Hidden only (a scroll of the list).
  void hide();
  bool is_shown() const;
  int shown_cards() const;
  int shown_passives() const;

  eng::Panel* save_preview = nullptr;
  eng::VBoxContainer* parts = nullptr;
  eng::Control* cards_preview_whole = nullptr;
  eng::Panel* cards_preview = nullptr;
  eng::GridContainer* cards_container = nullptr;
  eng::TextureRect* card_display_0 = nullptr;
  eng::Control* perks_preview_whole = nullptr;
  eng::Panel* perks_preview = nullptr;
  eng::GridContainer* perks_container = nullptr;
  eng::TextureRect* perk_display_0 = nullptr;

 private:
  eng::Rect2 row_;
};

}  // namespace qm
