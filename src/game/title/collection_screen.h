#pragma once
// The collection panel of the title screen: the categories face (cards, perks, events,
// cursed perks, pills, each captioned with how many of its entries the player has met,
// and the unlock-all button), the card page (one tab per card type), the perk page
// (perks, events or cursed perks, each in its own colours) and the pill page. An entry
// the player has met (the meta file's seen lists) shows its picture and tooltip, one
// not met yet the locked placeholder (999). Opened from the custom deck editor, the card
// and perk pages are its gallery: every entry met adds itself to the custom lists when
// pressed, and leaving returns to the editor. The title screen fills the seams.

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/seam_list.h"
#include "game/title/thumbnails.h"

namespace eng {
class Button;
class ColorRect;
class Control;
class GridContainer;
class Label;
class Panel;
class ScrollContainer;
}  // namespace eng

namespace qm {

class ItemDic;

class CollectionScreen {
 public:
  static constexpr int COLUMNS = 10;

  struct CardTab {
    const char* button;  // the tab's control name
    std::vector<int> ItemDic::*list;
    const char* title;
  };
  struct PerkTheme {
    const char* background;
    const char* title_frame;
    const char* panel;
    const char* title_text;
    const char* title;
  };
  static const std::vector<CardTab>& card_tabs();
  static const PerkTheme PERKS_THEME;
  static const PerkTheme EVENTS_THEME;
  static const PerkTheme CURSED_THEME;

  // A category: its caption key, its seen list and its ids in page order.
  enum class Category { Cards, Perks, Events, Cursed, Pills };
  struct Progress {
    int met = 0;
    int total = 0;
  };
  static std::vector<int> category_ids(Category category);
  static const char* seen_list(Category category);
  // Each id of the category counted once if `seen` holds it.
  static Progress progress(Category category, const std::vector<int>& seen);
  // "CARDS\n\n(" and the like, translated, then met/total).
  static std::string caption(Category category, Progress p);

  struct Seams {
    std::function<void(const std::string&)> play_sound;
    std::function<bool()> is_controller;
    // Whether the custom deck editor is open (the pages are its gallery then).
    std::function<bool()> is_customizing;
    // What gallery entries edit.
    ThumbnailHost* host = nullptr;
    // Around the collection opened from the title menu.
    std::function<void()> hide_main_buttons;
    std::function<void()> show_main_buttons;
    // After leaving the editor's gallery, with a pad: the focus back in the editor.
    std::function<void()> back_to_editor;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"play_sound", &Seams::play_sound},
                                       NamedSeam{"is_controller", &Seams::is_controller},
                                       NamedSeam{"is_customizing", &Seams::is_customizing},
                                       NamedSeam{"host", &Seams::host},
                                       NamedSeam{"hide_main_buttons", &Seams::hide_main_buttons},
                                       NamedSeam{"show_main_buttons", &Seams::show_main_buttons},
                                       NamedSeam{"back_to_editor", &Seams::back_to_editor}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  void build(eng::Control& parent);

  // The title menu's Collection button: the categories face, counted afresh.
  void _on_collection_button_pressed();
  void collection_progress();
  void _on_collection_cards_button_pressed();
  void _on_collection_perks_button_pressed();
  void _on_collection_events_button_pressed();
  void _on_collection_cursed_button_pressed();
  void _on_collection_pills_button_pressed();
  void _on_collection_cards_back_pressed();
  void _on_collection_perks_back_pressed();
  // Every entry of every category marked as met in the meta file.
  void _on_unlock_collections_button_pressed();

  // The editor's ways in: one page, without its back button.
  void open_card_gallery();
  void open_perk_gallery();

  // Card page
  void _on_type_button_pressed(int tab);
  void setup_card_collection_view(const std::vector<int>& card_list);
  // A tab change: the page shows `card_list` as clearing the grid and
  // setup_card_collection_view would, in the copies the grid already holds (freeing and
  // making them again was most of a change). False, with nothing changed, while a copy
  // is in use (pointed at, focused, pressed, hidden or leaving): the grid is then made
  // afresh.
  bool refill_card_collection_view(const std::vector<int>& card_list);
  // Perk page
  void show_perk_page(const PerkTheme& theme);
  void setup_perk_collection_view(const std::vector<int>& perk_list);
  // Pill page
  void setup_pill_collection_view(const std::vector<int>& pill_list);

  // Leaving
  void _on_collection_cards_close_pressed();
  void _on_collection_perks_close_pressed();
  void _on_collections_coverer_pressed();
  void close_down_collections();
  bool is_open() const;

  // The meta file's list of met ids (`seen_cards`, ...); empty when it cannot be read.
  static std::vector<int> seen(const std::string& list);

  Seams seams;
  int selected_tab = 0;

  // Controls
  eng::Control* panel = nullptr;
  eng::Button* collections_coverer = nullptr;
  eng::Control* categories = nullptr;
  eng::Button* collection_cards_button = nullptr;
  eng::Button* collection_perks_button = nullptr;
  eng::Button* collection_events_button = nullptr;
  eng::Button* collection_cursed_button = nullptr;
  eng::Button* collection_pills_button = nullptr;
  eng::Button* unlock_collections_button = nullptr;
  eng::Button* categories_close = nullptr;
  eng::Control* card_page = nullptr;
  eng::ScrollContainer* type_list = nullptr;
  std::vector<eng::Button*> type_buttons;
  eng::Label* card_title = nullptr;
  eng::GridContainer* card_grid = nullptr;
  eng::Button* cards_back = nullptr;
  eng::Button* cards_close = nullptr;
  eng::Control* perk_page = nullptr;
  eng::ColorRect* perk_background = nullptr;
  eng::Panel* perk_title_frame = nullptr;
  eng::ColorRect* perk_list_panel = nullptr;
  eng::Label* perk_title = nullptr;
  eng::GridContainer* perk_grid = nullptr;
  eng::Button* perks_back = nullptr;
  eng::Button* perks_close = nullptr;
  eng::Control* pill_page = nullptr;
  eng::GridContainer* pill_grid = nullptr;
  eng::Button* pills_back = nullptr;
  eng::Button* pills_close = nullptr;

 private:
  void sound(const std::string& name);
  bool controller() const;
  bool customizing() const;
  void focus_first(eng::GridContainer& grid);
  // Leaves the collection (the editor's gallery returns to the editor).
  void leave(bool focus_editor);
  eng::Button* category_button(Category category);
  void open_perk_category(const PerkTheme& theme, const std::vector<int>& ids);
  void hide_pages();
};

}  // namespace qm
