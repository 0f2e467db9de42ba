#pragma once
// The end screens' peek: a button that, after a victory or a game over, takes the end
// screen away to show the chart of the run again, and brings it back on the next press.
// Peeking lifts the chart's zoom-out limit for the rest of the run screen. The button
// shows only while an end screen is up or the player is peeking behind one.

#include <functional>

#include "engine/core/node.h"

namespace eng {
class Button;
}

namespace qm {

class MainScreen;

class EndScreenPeek : public eng::Node {
 public:
  struct Seams {
    std::function<void(bool)> show_trend_tool;  // the chart's trend-line tool; none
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
