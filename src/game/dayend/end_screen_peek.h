#pragma once
// The end screens' peek: a button that, after a victory or a game over, takes the end
// screen away to show the chart of the run again, and brings it back on the next press.
// Peeking lifts the chart's zoom-out limit for the rest of the run screen. The button
// shows only while an end screen is up or the player is peeking behind one.

#include <functional>
#include <tuple>

#include "engine/core/node.h"
#include "game/core/seam_list.h"

namespace eng {
class Button;
}

namespace qm {

class MainScreen;

class EndScreenPeek : public eng::Node {
 public:
  struct Seams {
    std::function<void(bool)> show_trend_tool;  // the chart's trend-line tool; none
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"show_trend_tool", &Seams::show_trend_tool}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  explicit EndScreenPeek(MainScreen& run) : eng::Node("EndScreenPeek"), run_(run) {}

  void build();
  void _on_end_screen_visi_button_pressed();
  bool peeking() const { return peeking_; }

  eng::Button* end_screen_visi_button = nullptr;
  Seams seams;

 protected:
  void _process(double delta) override;

 private:
  void show_run_view(bool shown);

  MainScreen& run_;
  bool peeking_ = false;
};

}  // namespace qm
