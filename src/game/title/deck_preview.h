#pragma once
// The deck preview of the set-up panel and, for the custom character (11), the custom
// deck editor in the same pop-out. The preview shows what the chosen character starts
// with: its cards, its own perks and the perks the chosen difficulty adds (read from
// copies; nothing changes). The editor shows SaveNum's custom deck and custom perks, which
// its thumbnails edit in place, with the custom-run options beside them and two buttons
// that open the collection as a gallery of the cards and perks met so far. The lists
// live in SaveNum until the program ends. The title screen fills the seams.

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/core/seam_list.h"
#include "game/title/thumbnails.h"

namespace eng {
class Button;
class Control;
class GridContainer;
class Label;
}  // namespace eng

namespace qm {

class CusDeckSettings;
class SaveNum;

class DeckPreview {
 public:
  static constexpr int CUSTOM_CHAR = 11;
  static constexpr int COLUMNS = 12;

  struct Seams {
    std::function<void(const std::string&)> play_sound;
    std::function<bool()> is_controller;
    // Whether the set-up panel's start button is enabled.
    std::function<bool()> start_enabled;
    // The collection as the editor's gallery, on its card or perk page.
    std::function<void()> open_card_gallery;
    std::function<void()> open_perk_gallery;
    // After the pop-out closed (the set-up panel checks its start button again).
    std::function<void()> closed;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"play_sound", &Seams::play_sound},
                                       NamedSeam{"is_controller", &Seams::is_controller},
                                       NamedSeam{"start_enabled", &Seams::start_enabled},
                                       NamedSeam{"open_card_gallery", &Seams::open_card_gallery},
                                       NamedSeam{"open_perk_gallery", &Seams::open_perk_gallery},
                                       NamedSeam{"closed", &Seams::closed}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  // The button goes on `setup_panel` at `button_at`, the blocker and the pop-out over
  // `screen`; every button under `setup_panel` stops taking focus while it is open, and
  // so does every button under the roots of `lock_focus_under`.
  void build(eng::Control& setup_panel, eng::Vec2 button_at, eng::Control& screen,
             SaveNum& save_num);

  // The deck preview button
  void _on_preview_hover_button_pressed();
  void _on_preview_hover_button_toggled(bool on);
  void _on_preview_hover_button_mouse_entered();
  void _on_preview_hover_button_mouse_exited();
  // Opening and closing
  void open_deck_preview();
  void open_customize_deck();
  void _on_close_preview_button_pressed();
  void _on_preview_blocker_pressed();
  bool is_open() const;
  // The editor's lists rebuilt (after a gallery addition).
  void update_custom_deck_display();
  void update_custom_perk_display();
  // The editor's add buttons
  void _on_custom_add_cards_button_pressed();
  void _on_custom_add_perks_button_pressed();
  // The controls behind the blocker (the whole set-up page with its character list, the
  // alert's confirm) that a pad or keyboard must not reach while the pop-out is open.
  void lock_focus_under(std::vector<eng::Control*> roots) { focus_roots_ = std::move(roots); }
  // The caption of the deck preview button for the chosen character.
  void update_button();

  // The perks the difficulty adds, as the new run adds them (SaveNum::difficulty_perks).
  static std::vector<int> difficulty_perks(const SaveNum& save_num, int character,
                                           int difficulty);

  Seams seams;
  ThumbnailHost host;  // what the thumbnails edit
  bool is_customizing = false;

  // Controls
  eng::Button* preview_hover_button = nullptr;
  eng::Button* preview_blocker = nullptr;
  eng::Control* deck_preview = nullptr;  // the pop-out
  eng::Control* preview_frame = nullptr;
  eng::Label* cards_heading = nullptr;
  eng::Label* perks_heading = nullptr;
  eng::Control* card_panel = nullptr;
  eng::GridContainer* CharCardsContainer = nullptr;
  eng::Control* perk_panel = nullptr;
  eng::GridContainer* CharPerksContainer = nullptr;
  eng::Button* custom_add_cards_button = nullptr;
  eng::Button* custom_add_perks_button = nullptr;
  eng::Button* close_preview_button = nullptr;
  CusDeckSettings* cus_deck_settings = nullptr;

 private:
  void sound(const std::string& name);
  bool controller() const;
  void clear_panels();
  // The set-up panel's buttons out of (or back into) the focus order.
  void lock_setup_focus();
  void restore_setup_focus();

  SaveNum* save_num_ = nullptr;
  eng::Control* setup_panel_ = nullptr;
  std::vector<eng::Control*> focus_roots_;
  std::vector<std::pair<eng::Control*, eng::Control::FocusMode>> setup_focus_;
};

}  // namespace qm
