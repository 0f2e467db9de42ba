/*
 * Ties a fixed list of control names to one shared hover sound. link_hover_sounds creates the node
 * under the run screen and offers it the screen's buttons; link checks each name against the list,
 * connects the control's mouse_entered to play and records the pair.
 */
#include "game/ui/hover_sounds.h"

#include <algorithm>

#include "engine/audio/audio_server.h"
#include "engine/ui/button.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"

namespace qm {

const std::vector<std::string_view>& HoverSounds::control_names() {
  static const std::vector<std::string_view> names = {
      "next_month_button",     "shop_menu_1",          "shop_menu_2",
      "shop_menu_3",           "shop_menu_4",          "love_button",
      "job_button",            "home_button",          "car_button",
      "new_event_button",      "pop_up_clear_button",  "warning_pop_up_clear_button",
      "warning_pop_up_clear_button_2", "asset_popup_option_1", "asset_popup_option_2",
      "asset_popup_option_3",  "asset_popup_check",    "asset_popup_cross",
      "buy",                   "sell",                 "quick_set_buy",
      "quick_set_sell",        "play_button",          "stop_button",
      "play_speed_1",          "play_speed_2",         "back_to_home_button",
      "settings_button",       "back_to_home_button_2", "settings_button_2",
      "buy_button",            "sell_button",          "buy_max_button",
      "sell_max_button",       "draw_button",          "clear_button",
      "zoomin_button",         "zoomout_button",       "level_up_button",
      "select_stock_button",   "wishlist_add_button",  "skill_select_1",
      "skill_select_2",        "skill_select_3",       "skill_reroll_button",
      "replay_button",         "mainmenu_button",      "continue_button"};
  return names;
}

bool HoverSounds::link(std::string_view name, eng::Control& control) {
  const auto& names = control_names();
  const auto known = std::find(names.begin(), names.end(), name);
  // Leaves before connecting, so a refused control stays silent and unrecorded.
  if (known == names.end()) return false;
  // Calls play at each entry, so a play_hover set or replaced after linking still takes effect.
  control.mouse_entered.connect(this, [this] { play(); });
  // Stores the list's own view, which refers to a literal, because the caller's name may not live
  // as long as this node. The control is held as a plain pointer and not owned.
  linked_.emplace_back(*known, &control);
  return true;
}

void HoverSounds::play() const {
  if (play_hover) {
    play_hover();
  } else {
    audio().play_sound("hover_audio");
  }
}

HoverSounds* link_hover_sounds(MainScreen& run) {
  auto* sounds = run.add_child_new<HoverSounds>();
  RunScreenView& v = run.view;
  // The end screens each have a replay and a main-menu button.
  const std::pair<std::string_view, eng::Button*> buttons[] = {
      {"play_button", v.play_button},         {"stop_button", v.stop_button},
      {"play_speed_1", v.play_speed_1},       {"play_speed_2", v.play_speed_2},
      {"replay_button", v.replay_button},     {"replay_button", v.replay_button_gameover},
      {"mainmenu_button", v.mainmenu_button}, {"mainmenu_button", v.mainmenu_button_gameover},
      {"continue_button", v.continue_button}};
  // Null buttons are skipped. Two names occur twice, so linked() can hold "replay_button" with two
  // different controls.
  for (const auto& [name, button] : buttons)
    if (button) sounds->link(name, *button);
  return sounds;
}

}  // namespace qm
