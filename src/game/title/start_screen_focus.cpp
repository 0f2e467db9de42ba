// The title screen's shared helpers: fitting a label to one line or a button to a
// width (the fitting every screen shares, RunTextFit), the fittings done at start-up,
// the switch to gamepad focus, hiding the main buttons around each panel, and reporting
// an achievement.
#include <vector>
#include <string>

#include "engine/io/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/run_text_fit.h"
#include "game/title/cus_deck_settings.h"
#include "game/title/settings.h"
#include "game/title/start_screen.h"
#include "game/title/steam_services.h"

namespace qm {

void start_screen::adjust_font_size(eng::RichTextLabel& target, int original_size, int minimum_size,
                                    int y_pos) {
  RunTextFit::adjust_font_size(target, original_size, minimum_size, static_cast<float>(y_pos));
}

void start_screen::adjust_font_size_button(eng::Button& target, int original_font_size,
                                           int original_size, int max_size) {
  // Measured at the width its text needs, not at the width the layout first gave it.
  if (original_font_size > 0) target.set_font_size(original_font_size);
  target.set_size({0.0f, target.get_size().y});
  RunTextFit::adjust_font_size_button(target, original_font_size, static_cast<float>(original_size),
                                      static_cast<float>(max_size));
}

const std::vector<start_screen::TextFit>& start_screen::start_up_fittings() {
  using S = start_screen;
  // The deck preview's caption is on its button here, so that row is a width fit within
  // the button's own width; the set-up panel has no other row label to fit.
  static const std::vector<TextFit> fittings = {
      {"credits_title", false, 40, 8, 0, 0, [](S& s) -> eng::Control* { return s.notices.credits_title; }},
      {"save_number_1", false, 40, 8, 0, 0, [](S& s) -> eng::Control* { return s.slots.save_labels[0]; }},
      {"save_number_2", false, 40, 8, 0, 0, [](S& s) -> eng::Control* { return s.slots.save_labels[1]; }},
      {"save_number_3", false, 40, 8, 0, 0, [](S& s) -> eng::Control* { return s.slots.save_labels[2]; }},
      {"deck_preview_caption", true, 20, 8, 300, 300,
       [](S& s) -> eng::Control* { return s.preview.preview_hover_button; }},
      {"target_early_title", false, 16, 8, 0, 0,
       [](S& s) -> eng::Control* {
         return s.preview.cus_deck_settings ? s.preview.cus_deck_settings->target_early_title : nullptr;
       }},
      {"target_modi_title", false, 16, 8, 0, 0,
       [](S& s) -> eng::Control* {
         return s.preview.cus_deck_settings ? s.preview.cus_deck_settings->target_modi_title : nullptr;
       }},
      {"select_difficulty_text", false, 20, 8, 0, 0, [](S& s) -> eng::Control* { return s.slots.difficulty_label; }},
      {"delete_history_button", true, 16, 8, 160, 180,
       [](S& s) -> eng::Control* { return s.history.delete_history_button; }},
      {"reset_winrate_button", true, 16, 8, 160, 180,
       [](S& s) -> eng::Control* { return s.history.reset_winrate_button; }},
      {"custom_add_cards_button", true, 16, 8, 80, 80,
       [](S& s) -> eng::Control* { return s.preview.custom_add_cards_button; }},
      {"custom_add_perks_button", true, 16, 8, 80, 80,
       [](S& s) -> eng::Control* { return s.preview.custom_add_perks_button; }},
      {"winrate_label", false, 24, 8, 0, 0, [](S& s) -> eng::Control* { return s.history.summary; }},
  };
  return fittings;
}

void start_screen::setup_text_ui() {
  for (const TextFit& fit : start_up_fittings()) {
    eng::Control* control = fit.find(*this);
    if (fit.button) {
      if (auto* button = dynamic_cast<eng::Button*>(control)) {
        adjust_font_size_button(*button, fit.start_size, fit.width, fit.max_width);
        continue;
      }
    } else if (auto* label = dynamic_cast<eng::RichTextLabel*>(control)) {
      // Each label keeps the height the layout gave it.
      adjust_font_size(*label, fit.start_size, fit.minimum,
                       static_cast<int>(label->get_position().y));
      continue;
    }
    eng::log_warn(std::string("start-up fitting: no ") + (fit.button ? "button" : "label") +
                  " for " + fit.control);
  }
}

void start_screen::set_achievement(const std::string& ach) {
  SteamServices::unlock_achievement(ach);
}

bool start_screen::is_panel_open() const {
  return settings_scene != nullptr || alerts.is_panel_shown() || language.is_open() ||
         collection.is_open() || notices.credits_open() || history.is_open() ||
         slots.slot_list_shown() || slots.setup_shown() || slots.popup_shown() ||
         preview.is_open();
}

void start_screen::toggle_controller() {
  for (eng::Button* b : {play_button, collection_button, history_button, credits_button,
                         exit_button, settings_button, translate_button, alerts.confirm_button})
    if (b) b->set_focus_mode(FOCUS_ALL);
  if (!is_panel_open()) {
    play_button->grab_focus();
    return;
  }
  if (alerts.is_panel_shown()) {
    alerts.confirm_button->grab_focus();
    return;
  }
  controller_default_focus->set_focus_mode(FOCUS_ALL);
  controller_default_focus->grab_focus();
}

void start_screen::_on_controller_default_focus_focus_exited() {
  controller_default_focus->set_focus_mode(FOCUS_NONE);
}

void start_screen::hide_main_buttons() {
  for (eng::Control* c :
       {static_cast<eng::Control*>(main_menu), static_cast<eng::Control*>(title),
        static_cast<eng::Control*>(settings_button), static_cast<eng::Control*>(translate_button),
        static_cast<eng::Control*>(steam_link), static_cast<eng::Control*>(unlock_all_button),
        static_cast<eng::Control*>(notices.update_log_button)})
    if (c) c->hide();
}

void start_screen::show_main_buttons() {
  for (eng::Control* c :
       {static_cast<eng::Control*>(main_menu), static_cast<eng::Control*>(title),
        static_cast<eng::Control*>(settings_button), static_cast<eng::Control*>(translate_button),
        static_cast<eng::Control*>(steam_link), static_cast<eng::Control*>(unlock_all_button),
        static_cast<eng::Control*>(notices.update_log_button)})
    if (c) c->show();
  // Keyboard players need the focus back on the menu as much as pad players do.
  play_button->grab_focus();
}

}  // namespace qm
