#pragma once
// The collection panel of the title screen: its card page (one tab per card type) and
// its perk page (perks, events or cursed perks, each in its own colours). An entry the
// player has met (the meta file's seen lists) shows its picture and tooltip, one not
// met yet the locked placeholder (999). Opened from the custom deck editor, the pages are
// its gallery: every card or perk entry met adds itself to the custom lists when
// pressed, and leaving returns to the editor. The title screen fills the seams.

#include <functional>
#include <string>
#include <vector>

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

  struct Seams {
    std::function<void(const std::string&)> play_sound;
    std::function<bool()> is_controller;
    // Whether the custom deck editor is open (the pages are its gallery then).
    std::function<bool()> is_customizing;
    // What gallery entries edit.
    ThumbnailHost* host = nullptr;
    // After leaving outside the editor: the title menu again.
    std::function<void()> show_main_buttons;
    // After leaving the editor's gallery, with a pad: the focus back in the editor.
    std::function<void()> back_to_editor;
  };

  void build(eng::Control& parent);

  // The editor's ways in: one page, without its back button.
  void open_card_gallery();
  void open_perk_gallery();

  // Card page
  void _on_type_button_pressed(int tab);
  void setup_card_collection_view(const std::vector<int>& card_list);
  // Perk page
  void show_perk_page(const PerkTheme& theme);
  void setup_perk_collection_view(const std::vector<int>& perk_list);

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

 private:
  void sound(const std::string& name);
  bool controller() const;
  bool customizing() const;
  void focus_first(eng::GridContainer& grid);
  // Leaves the collection (the editor's gallery returns to the editor).
  void leave(bool focus_editor);
};

}  // namespace qm
