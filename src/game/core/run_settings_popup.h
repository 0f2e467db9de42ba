// The run screen's settings pop-up: the trade screen's settings button opens a settings
// panel over the screen with a cover behind it; a click on the cover (or the pad's
// cancel) closes it. While a panel is open the settings button is hidden, and pressing
// it again opens no second panel. The leverage panel, hidden while the panel is up,
// comes back when it closes.
#pragma once

#include <functional>
#include <tuple>

#include "game/core/seam_list.h"

namespace eng {
class Button;
class Control;
}  // namespace eng

namespace qm {

class settings;

class RunSettingsPopup {
 public:
  struct Seams {
    std::function<bool()> is_controller;   // none: pointer mode
    std::function<void()> setup_settings;  // apply the file again
    // Gamepad focus of the run screen's controls on (true) or off; none: nothing.
    std::function<void(bool)> set_run_focusable;
    // The leverage panel shown or hidden; none: there is none.
    std::function<void(bool)> show_leverage_panel;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list =
          std::tuple{NamedSeam{"is_controller", &Seams::is_controller},
                     NamedSeam{"setup_settings", &Seams::setup_settings},
                     NamedSeam{"set_run_focusable", &Seams::set_run_focusable},
                     NamedSeam{"show_leverage_panel", &Seams::show_leverage_panel}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  // Adds the settings button, the cover and the panel's holder to `screen`.
  void build(eng::Control& screen);

  void _on_settings_button_pressed();
  void _on_setting_coverer_trade_pressed();
  bool is_open() const { return settings_scene != nullptr; }
  // The settings button, locked while an end sequence plays.
  void enable(bool enabled);

  // Over the tutorial's cover, the pop-ups and the tips window: the panel opened by its
  // key during the lesson is seen and used.
  static constexpr int LAYER = 68;

  Seams seams;
  eng::Button* settings_button = nullptr;
  eng::Button* setting_coverer = nullptr;
  eng::Control* settings_holder = nullptr;
  settings* settings_scene = nullptr;
};

}  // namespace qm
