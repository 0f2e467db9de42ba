/*
 * Builds a button, a cover and a holder on the screen, then creates a settings panel in the holder
 * on opening and drops it on closing. Both handlers steer by settings_scene, which is null while
 * no panel is up. The callbacks capture this, so the object must stay in place while they can
 * still be called.
 */
#include "game/core/run_settings_popup.h"

#include <memory>

#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "game/title/settings.h"

namespace qm {

void RunSettingsPopup::build(eng::Control& screen) {
  setting_coverer = screen.add_child_new<eng::Button>("", "SettingCovererTrade");
  setting_coverer->set_position({0, 0});
  setting_coverer->set_size({1920, 1080});
  setting_coverer->set_modulate(eng::Color{1.0f, 1.0f, 1.0f, 0.35f});
  // It only catches clicks beside the panel: keys and pads never land on it.
  setting_coverer->set_focus_mode(eng::Control::FOCUS_NONE);
  setting_coverer->hide();
  setting_coverer->set_z_index(LAYER);
  setting_coverer->pressed.connect(&screen, [this] { _on_setting_coverer_trade_pressed(); });
  settings_holder = screen.add_child_new<eng::Control>("SettingsHolder");
  settings_holder->set_z_index(LAYER);
  settings_holder->set_position({460, 160});
  settings_holder->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  settings_button = screen.add_child_new<eng::Button>(eng::tr("SETTINGS"), "SettingsButton");
  settings_button->set_position({1270, 1020});  // beside HOME, TIPS and GIVE UP
  settings_button->set_size({150, 40});
  settings_button->set_font_size(16);
  settings_button->pressed.connect(&screen, [this] { _on_settings_button_pressed(); });
}

void RunSettingsPopup::_on_settings_button_pressed() {
  // A null holder means build() has not run yet.
  if (settings_scene || !settings_holder) return;
  if (seams.set_run_focusable) seams.set_run_focusable(false);
  settings_button->hide();
  if (seams.show_leverage_panel) seams.show_leverage_panel(false);
  settings_scene = settings_holder->add_child_new<settings>();
  settings::Host host;
  // Seams are read when the panel calls, not copied here; an unset is_controller answers false.
  host.is_controller = [this] { return seams.is_controller && seams.is_controller(); };
  host.setup_settings = [this] {
    if (seams.setup_settings) seams.setup_settings();
  };
  settings_scene->set_mainscreen(std::move(host));
  setting_coverer->show();
}

void RunSettingsPopup::_on_setting_coverer_trade_pressed() {
  // Focus comes back only in pad mode, and before the check below, so it happens even with no
  // panel open.
  if (seams.is_controller && seams.is_controller() && seams.set_run_focusable)
    seams.set_run_focusable(true);
  settings_button->show();
  if (!settings_scene) return;
  setting_coverer->hide();
  settings_scene->queue_free();
  // Cleared at once so that is_open() turns false and the next press can open a new panel.
  settings_scene = nullptr;
  if (seams.show_leverage_panel) seams.show_leverage_panel(true);
}

void RunSettingsPopup::enable(bool enabled) {
  // Does nothing before build(); a panel already open stays open.
  if (settings_button) settings_button->set_disabled(!enabled);
}

}  // namespace qm
