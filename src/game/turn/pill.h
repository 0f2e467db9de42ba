#pragma once
// One slot of the run screen's pill row (`pill`): it shows the picture of the pill it
// holds, grows while the pointer or the gamepad focus is on it, shows a tooltip with the
// pill's name and description, and opens an action menu with USE and SELL. It is the
// only place a pill effect starts from. The row (PillRow) decides how many slots there
// are and which slot a new pill goes to.
//
// Every left click reaches every slot: the one under the pointer toggles its menu, the
// others close theirs. A right click (or the gamepad cancel) over a held pill sells it
// at once.

#include <memory>
#include <string>

#include "engine/ui/control.h"

namespace eng {
class BaseButton;
class Tween;
class Button;
class ColorRect;
class RichTextLabel;
class TextureRect;
}  // namespace eng

namespace qm {

class MainScreen;
class PillRow;

class pill : public eng::Control {
 public:
  static constexpr int NO_PILL = -1;
  static constexpr float SIZE = 60.0f;
  static constexpr float HOVER_SCALE = 1.2f;
  static constexpr double HOVER_SECONDS = 0.1;
  static constexpr const char* EMPTY_PICTURE = "Graphics/UI/consumable/empty1.png";
  static constexpr float TOOLTIP_WIDTH = 300.0f;
  static constexpr float SCREEN_WIDTH = 1920.0f;

  explicit pill(std::string name = "pill");

  // The pill held
  bool has_pill() const { return myindex != NO_PILL; }
  // Shows the pill's picture, or the empty-slot picture.
  void setup();
  static std::string picture_of(int pill_id);

  // The run screen; assigning it gives the slot its row.
  void set_mainscreen(MainScreen* run) { mainscreen = run; }

  // Actions
  // The left click and accept: toggles this slot's menu when the pill is under the
  // pointer, else closes it.
  void pressed_pill();
  // USE: `pill_used`, the slot emptied and moved to the front, then the effect.
  void use_pill();
  // SELL and the quick sale: `pill_sell_price` tokens, the slot emptied and moved to the
  // front.
  void _on_sell_button_pressed();
  // Locked (no use, no sale) and emptied with the deletion sound, held pill or not.
  void wipe();
  bool menu_open() const;
  void close_menu();
  // The "Shake" animation (pill 7 and the passives that add pills play it).
  void play_shake();
  int shake_count() const { return shake_count_; }

  // Hover and focus on the picture
  void _on_pill_image_mouse_entered();
  void _on_pill_image_mouse_exited();
  void _on_focus_button_focus_entered();
  bool tooltip_shown() const;
  // Font fitting of the tooltip.
  void setup_text_ui();

  // Parts
  eng::TextureRect* pill_image = nullptr;
  eng::ColorRect* image_clip = nullptr;
  eng::Control* interact_button = nullptr;  // the action menu
  eng::Button* use_button = nullptr;
  eng::Button* sell_button = nullptr;
  eng::Control* pill_tooltip = nullptr;
  eng::RichTextLabel* pill_tooltip_name = nullptr;
  eng::RichTextLabel* pill_tooltip_desc = nullptr;
  eng::Control* pill_desc_tooltip_frame = nullptr;
  eng::RichTextLabel* tooltip_name_tag = nullptr;
  eng::RichTextLabel* tooltip_desc_tag = nullptr;
  eng::BaseButton* focus_button = nullptr;

  // Fields
  int myindex = NO_PILL;
  MainScreen* mainscreen = nullptr;
  bool mousein = false;
  // The slot opens no menu and cannot be quick-sold (a pill acting, a card taking the
  // pills away); the end of the day's play frees it.
  bool is_disabled = false;
  int last_index = NO_PILL;  // the pill being used, kept after the slot emptied

 protected:
  void _input(eng::InputEvent& event) override;

 private:
  PillRow* row() const;
  void grow();
  void shrink();
  void scale_to(float target);
  void show_tooltip();
  void open_menu();
  // Out of the slot: one entry of the id off the held list, the slot empty and at the
  // front of the row.
  void empty_slot();

  int shake_count_ = 0;
  std::shared_ptr<eng::Tween> scale_tween_;
};

}  // namespace qm
