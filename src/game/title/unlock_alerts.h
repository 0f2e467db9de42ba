// The title screen's unlock alerts: every unlock a run earned (queued in the
// meta-progression file with state 1) is announced here, one pop-up at a time, behind
// a screen-wide blocker. Confirming an alert marks its entry shown (state 2) and opens
// its character or difficulty in the file and in the title screen's lock state, so it
// can be chosen at once. An alert left unconfirmed stays queued for the next start.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/seam_list.h"

namespace eng {
class Button;
class Control;
class RichTextLabel;
class Timer;
}  // namespace eng

namespace qm {

class SaveNum;

class UnlockAlerts {
 public:
  // The wait before each alert, in real seconds at every game speed.
  static constexpr double ALERT_DELAY_S = 0.5;

  struct Seams {
    std::function<bool()> is_controller;  // none: pointer mode
    // The lock state of characters 1 to 12 after a confirm; none: nothing.
    std::function<void(const std::map<int, bool>&)> char_lock_changed;
    std::function<void(const std::string& sound)> play_sound;  // none: silent
    // Each open character's button given its own look; none: nothing.
    std::function<void()> show_open_characters;
    // The last alert was confirmed and the blocker is gone; none: nothing.
    std::function<void()> all_confirmed;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list =
          std::tuple{NamedSeam{"is_controller", &Seams::is_controller},
                     NamedSeam{"char_lock_changed", &Seams::char_lock_changed},
                     NamedSeam{"play_sound", &Seams::play_sound},
                     NamedSeam{"show_open_characters", &Seams::show_open_characters},
                     NamedSeam{"all_confirmed", &Seams::all_confirmed}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  // Adds the blocker and the alert panel (hidden) to `screen`.
  void build(eng::Control& screen);

  // Collecting: every entry of the file's unlock queue that waits for its alert, in
  // the order the file holds them.
  void collect();
  // Queues the alerts of characters 2 to 7 and difficulties 1 to 5 and shows the first.
  void queue_unlock_all();
  // Shows the first queued alert after the delay; nothing when none is queued.
  void popup_next_alert();
  void _on_achievement_confirm_button_pressed();

  // The difficulty an unlock entry opens (999: -1, 1001 to 1010: 1 to 10).
  static std::optional<int> difficulty_of(int entry_id);

  // While alerts are pending the rest of the screen cannot be used.
  bool is_blocking() const;
  bool is_panel_shown() const;

  std::vector<std::string> queued_alerts;
  Seams seams;
  SaveNum* save_num = nullptr;  // none: the program's

  eng::Button* blocker = nullptr;
  eng::Control* panel = nullptr;
  eng::RichTextLabel* description = nullptr;
  eng::Button* confirm_button = nullptr;

 private:
  void present();
  SaveNum& choice() const;

  eng::Timer* delay_ = nullptr;
};

}  // namespace qm
