#pragma once
// The quick restart behind GIVE UP: a confirmation box over the trade view that says
// whether the lifetime loss count will grow (not in endless mode), and, confirmed,
// abandons the run and starts a fresh one in the same slot from the same set-up (the
// day cycle's replay). The restart countdown (`restart_time`) shows its seconds on the
// restart blocker and restarts the run the same way when it reaches 0; nothing of the
// run screen drives it down yet.
//
// A run screen restarts once: a second confirmation, or the countdown reaching 0 after
// a confirmation, does nothing, so a loss is never counted twice.

#include <functional>
#include <string>
#include <tuple>

#include "game/core/seam_list.h"

namespace eng {
class Button;
class Control;
class RichTextLabel;
}  // namespace eng

namespace qm {

class GiveUpBox {
 public:
  static constexpr int LAYER = 70;  // above the side windows
  static constexpr double RESTART_START_S = 3.0;

  struct Seams {
    std::function<bool()> is_endless;    // false
    std::function<void()> replay;        // the day cycle's replay; none
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"is_endless", &Seams::is_endless},
                                       NamedSeam{"replay", &Seams::replay}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  // Adds the box, its coverer and the restart blocker to `screen`, all hidden.
  void build(eng::Control& screen);

  // ---- The box
  void _on_surrender_button_pressed();
  void _on_giveup_coverer_pressed();
  void _on_giveup_back_pressed();
  void _on_giveup_confirm_pressed();
  bool is_open() const;

  // ---- The countdown
  double restart_time() const { return restart_time_; }
  // Rounded to hundredths and shown; 0 restarts the run.
  void set_restart_time(double seconds);
  // "3.00", "2.50", "0.75", "10.0": at least one decimal, at least four characters.
  static std::string countdown_text(double seconds);

  eng::Control* giveup_screen = nullptr;
  eng::Button* giveup_coverer = nullptr;
  eng::RichTextLabel* giveup_text = nullptr;
  eng::Button* giveup_confirm = nullptr;
  eng::Button* giveup_back = nullptr;
  eng::Control* restart_blocker = nullptr;
  eng::RichTextLabel* restart_timer_text = nullptr;

  Seams seams;

 private:
  void restart();
  void close();

  double restart_time_ = RESTART_START_S;
  bool restarting_ = false;
};

}  // namespace qm
