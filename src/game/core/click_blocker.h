#pragma once
// The run screen's `click_blocker`: a cover over the whole screen that keeps every input
// from it while a sequence plays by itself (ANNIHILATE stripping the perks). Holds are
// counted, so when two sequences run at once the first to end leaves the cover up for
// the second; it goes when the last hold is let go.

#include "engine/ui/control.h"

namespace qm {

class MainScreen;

class ClickBlocker : public eng::Control {
 public:
  static constexpr eng::Vec2 SCREEN_SIZE{1920.0f, 1080.0f};

  // The run screen's blocker, made on first use as its child.
  static ClickBlocker& of(MainScreen& run);

  explicit ClickBlocker(std::string name = "ClickBlocker");

  // One more hold: the cover shows, above everything the screen holds now.
  void hold();
  // One hold less (none left: nothing happens); the last one hides the cover.
  void release();
  int holds() const { return holds_; }

 protected:
  // While shown, every event ends here: the keys and the pad's actions too.
  void _input(eng::InputEvent& event) override;

 private:
  int holds_ = 0;
};

}  // namespace qm
