#pragma once
// The title screen's way into a run: the slot list, the set-up panel of one slot and the
// title's confirmation pop-up. The set-up panel continues a saved run (LOAD) or, on an
// empty slot, takes the character, the difficulty and the tutorial choice into SaveNum
// and starts a new run (NEW GAME); either way the run screen then loads the slot. A
// saved slot can be deleted (archived, the loss counted); a damaged one only deleted,
// after a second confirmation and without archiving. The title screen owns the parts
// and fills the seams (link_slot_screens in start_screen.cpp).

#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "game/core/seam_list.h"
#include "game/title/character_button.h"
#include "game/title/save_slots.h"

namespace eng {
class Button;
class ColorRect;
class Control;
class Label;
class RichTextLabel;
}  // namespace eng

namespace qm {

class CharacterButton;
class SaveNum;

class SlotScreens {
 public:
  static constexpr int FIRST_DIFFICULTY = -1;
  static constexpr int LAST_DIFFICULTY = 6;
  static constexpr int MAX_PORTRAIT_ID = 12;
  static constexpr double LOAD_ANIMATION_S = 1.0;
  // The start sizes the name and difficulty labels are fitted from, and the win mark's
  // gap after the difficulty heading's text.
  static constexpr int NAME_SIZE = 20;
  static constexpr int DIFFICULTY_SIZE = 20;
  static constexpr float WIN_MARK_GAP = 40.0f;

  enum class PopupMode { DELETE_SLOT = 1, DELETE_HISTORY = 2, RESET_WIN_RATE = 3, NOTICE = 4,
                         DELETE_DAMAGED = 5 };

  struct Seams {
    std::function<void(const std::string&)> play_sound;
    // The title menu shown again: title image, main buttons and the corner block.
    std::function<void()> show_title_menu;
    std::function<void(bool)> show_corner_block;
    std::function<bool()> is_controller;
    std::function<bool()> enable_flash;
    // The title music down to silence over the seconds given.
    std::function<void(double)> fade_music;
    std::function<std::map<int, bool>()> char_lock_status;
    // After every check of the start button (the character or difficulty changed).
    std::function<void()> choice_changed;
    // The focus onto the deck preview button, where a withdrawn tutorial toggle leaves it.
    std::function<void()> focus_deck_preview;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"play_sound", &Seams::play_sound},
                                       NamedSeam{"show_title_menu", &Seams::show_title_menu},
                                       NamedSeam{"show_corner_block", &Seams::show_corner_block},
                                       NamedSeam{"is_controller", &Seams::is_controller},
                                       NamedSeam{"enable_flash", &Seams::enable_flash},
                                       NamedSeam{"fade_music", &Seams::fade_music},
                                       NamedSeam{"char_lock_status", &Seams::char_lock_status},
                                       NamedSeam{"choice_changed", &Seams::choice_changed},
                                       NamedSeam{"focus_deck_preview", &Seams::focus_deck_preview}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  void build(eng::Control& parent, SaveNum& save_num);

  // Slot list
  void open_slot_list();
  void save_info_refresh();
  void _on_save_pressed(int number);
  void _on_save_1_pressed() { _on_save_pressed(1); }
  void _on_save_2_pressed() { _on_save_pressed(2); }
  void _on_save_3_pressed() { _on_save_pressed(3); }
  void _on_select_back_pressed();

  // Set-up panel
  void display_save_info();
  void _on_confirm_load_pressed();
  void load_game();
  void _on_confirm_back_pressed();
  void _on_confirm_close_pressed();

  // Character and difficulty
  void set_portrait_id(int id);
  void update_portrait();
  void check_can_start();
  // Whether the character and difficulty may start a run, whatever the custom deck holds.
  bool start_allowed() const { return can_start_; }
  // A custom run needs at least one card in its deck.
  bool custom_deck_missing() const;
  void update_colors();
  // Each character button in the lock box or, when open, in its character's own look.
  void update_character_looks();
  void _on_char_pressed(int number);
  void _on_char_focus_entered(int number);
  void _on_next_difficulty_pressed();
  void _on_prev_difficulty_pressed();
  void _on_next_profile_image_pressed();
  void _on_prev_profile_image_pressed();
  void _on_tutorial_toggle_button_toggled(bool on);
  // The pad's steps on an empty slot's panel: AltUp and AltDown press the neighbouring
  // character button, AltPrev and AltNext an enabled difficulty arrow. Whether taken.
  bool step_choice(const std::string& action);

  // Pop-up
  void trigger_simple_popup(const std::string& title_text, const std::string& desc_text,
                            PopupMode mode = PopupMode::DELETE_SLOT);
  void _on_confirm_delete_pressed();
  void _on_pop_up_clear_button_pressed();
  void _on_pop_up_clear_button_2_pressed();

  // Which of the panels is shown, for the cancel routing.
  bool slot_list_shown() const;
  bool setup_shown() const;
  bool popup_shown() const;
  bool is_loading() const { return loading_; }

  Seams seams;
  int portrait_id = 1;
  PopupMode popup_mode = PopupMode::DELETE_SLOT;
  std::string selected_file;
  SaveSlots::Slot shown;  // the slot the set-up panel shows

  // Controls
  eng::Control* save_select = nullptr;
  eng::Button* save_buttons[3] = {};
  eng::RichTextLabel* save_labels[3] = {};
  eng::Button* select_back = nullptr;

  eng::Control* confirm_save = nullptr;
  eng::RichTextLabel* confirm_title = nullptr;
  eng::Control* char_list = nullptr;
  CharacterButton* char_buttons[11] = {};
  eng::Button* prev_profile = nullptr;
  eng::Button* next_profile = nullptr;
  eng::Control* unlocked_panel = nullptr;
  eng::RichTextLabel* char_name = nullptr;
  eng::Label* frame_label = nullptr;
  eng::Control* locked_panel = nullptr;
  eng::RichTextLabel* locked_name = nullptr;
  eng::RichTextLabel* lock_text = nullptr;
  eng::Label* difficulty_heading = nullptr;
  eng::RichTextLabel* difficulty_label = nullptr;
  eng::Button* prev_difficulty = nullptr;
  eng::Button* next_difficulty = nullptr;
  eng::Label* win_check = nullptr;
  eng::Button* tutorial_toggle = nullptr;
  eng::Label* tutorial_label = nullptr;
  eng::Label* custom_hint = nullptr;  // why an empty custom deck cannot start
  eng::Control* run_summary = nullptr;
  eng::RichTextLabel* summary_name = nullptr;
  eng::RichTextLabel* summary_time = nullptr;
  eng::RichTextLabel* summary_data = nullptr;
  eng::Button* confirm_load = nullptr;
  eng::Button* confirm_delete = nullptr;
  eng::Button* confirm_back = nullptr;
  eng::Button* confirm_close = nullptr;

  eng::Control* pop_up = nullptr;
  eng::RichTextLabel* pop_up_title = nullptr;
  eng::RichTextLabel* pop_up_desc = nullptr;
  eng::Button* pop_up_clear = nullptr;
  eng::Button* pop_up_cancel = nullptr;
  eng::ColorRect* load_cover = nullptr;

 private:
  void sound(const std::string& name);
  bool locked(int character) const;
  void difficulty_text();
  void notice(const std::string& desc);
  void back_to_title_menu();

  eng::Control* root_ = nullptr;
  SaveNum* save_num_ = nullptr;
  bool loading_ = false;
  bool can_start_ = false;
};

}  // namespace qm
