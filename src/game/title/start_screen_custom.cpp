// The title screen's side of the deck preview, the custom deck editor and the
// collection, which also serves the editor as its gallery.
#include "game/title/save_num.h"
#include "game/title/start_screen.h"

#include "engine/ui/button.h"

namespace qm {

void start_screen::link_custom_run() {
  DeckPreview::Seams& p = preview.seams;
  p.play_sound = [this](const std::string& name) { play_sound(name); };
  p.is_controller = [this] { return is_controller(); };
  p.start_enabled = [this] { return slots.start_allowed(); };
  p.open_card_gallery = [this] { collection.open_card_gallery(); };
  p.open_perk_gallery = [this] { collection.open_perk_gallery(); };
  p.closed = [this] { slots.check_can_start(); };
  slots.seams.choice_changed = [this] { preview.update_button(); };
  slots.seams.focus_deck_preview = [this] { preview.preview_hover_button->grab_focus(); };

  CollectionScreen::Seams& c = collection.seams;
  c.play_sound = p.play_sound;
  c.is_controller = p.is_controller;
  c.is_customizing = [this] { return preview.is_customizing; };
  c.host = &preview.host;
  c.hide_main_buttons = [this] { hide_main_buttons(); };
  c.show_main_buttons = [this] { show_main_buttons(); };
  c.back_to_editor = [this] { preview.custom_add_cards_button->grab_focus(); };
}

}  // namespace qm
