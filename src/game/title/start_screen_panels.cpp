// The title screen's side of its smaller panels: the language menu with the candle
// colours, the credits, the update notice and the history window.
#include "engine/io/os.h"
#include "engine/text/color_names.h"
#include "game/core/events.h"
#include "game/core/scene_library.h"
#include "game/core/the_top.h"
#include "game/market/stock_chart.h"
#include "game/title/start_screen.h"
#include "game/title/steam_services.h"

namespace qm {

void start_screen::link_panels() {
  LanguageMenu::Seams& l = language.seams;
  l.play_sound = [this](const std::string& name) { play_sound(name); };
  l.hide_main_buttons = [this] { hide_main_buttons(); };
  l.show_main_buttons = [this] { show_main_buttons(); };
  l.is_controller = [this] { return is_controller(); };
  l.colors_changed = [this](const std::string& posi, const std::string& nega) {
    posi_bar_col = posi;
    nega_bar_col = nega;
    // Candles drawn from now on take the new colours; those on screen keep theirs.
    if (!chart.bgstock) return;
    if (auto c = eng::parse_hex_color(posi)) chart.bgstock->posi_bar_col = *c;
    if (auto c = eng::parse_hex_color(nega)) chart.bgstock->nega_bar_col = *c;
  };
  // The new screen starts as at launch, every text in the new language; leaving this
  // one stores the locale and the colours.
  l.rebuild_screen = [] { Events::get().change_scene.emit(std::string(scenes::START_SCREEN)); };

  TitleNotices::Seams& n = notices.seams;
  n.play_sound = l.play_sound;
  n.hide_main_buttons = l.hide_main_buttons;
  n.show_main_buttons = l.show_main_buttons;
  n.is_controller = l.is_controller;

  HistoryWindow::Seams& h = history.seams;
  h.play_sound = l.play_sound;
  h.hide_main_buttons = l.hide_main_buttons;
  h.show_main_buttons = l.show_main_buttons;
  h.fit_summary = [this](eng::RichTextLabel& label) { adjust_font_size(label, 24, 8); };
  // The run screen opens the archive the row named (SaveNum::archive_id) for viewing.
  h.open_run = [] { Events::get().change_scene.emit(std::string(scenes::MAIN)); };
  h.is_controller = [this] { return is_controller(); };
  h.ask = [this](const std::string& title, const std::string& text, bool reset) {
    slots.trigger_simple_popup(title, text,
                               reset ? SlotScreens::PopupMode::RESET_WIN_RATE
                                     : SlotScreens::PopupMode::DELETE_HISTORY);
  };

}

void start_screen::_on_steam_link_pressed() {
  play_sound("click");
  if (!SteamServices::open_store(the_top::STORE_APP_ID)) eng::open_link(the_top::STORE_PAGE);
}

void start_screen::_on_unlock_all_button_pressed() {
  play_sound("click");
  alerts.queue_unlock_all();
}

}  // namespace qm
