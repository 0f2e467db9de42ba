#pragma once
// The run screen's hover sounds: one node that plays the screen's hover sound whenever
// the pointer enters one of its named buttons (each through `_on_<control>_mouse_entered`).
// Only the controls the screen has are linked; the others on the list come with their
// screens.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/node.h"

namespace eng {
class Control;
}

namespace qm {

class MainScreen;

class HoverSounds : public eng::Node {
 public:
  // Every control that sounds, by the name the game gives it.
  static const std::vector<std::string_view>& control_names();

  HoverSounds() : eng::Node("HoverSounds") {}

  // Sounds for `control` from now on; false (nothing linked) for a name not on the list.
  bool link(std::string_view name, eng::Control& control);
  const std::vector<std::pair<std::string_view, eng::Control*>>& linked() const { return linked_; }

  // The sound (the screen's "hover_audio" by default; tests count it).
  std::function<void()> play_hover;
  void play() const;

 private:
  std::vector<std::pair<std::string_view, eng::Control*>> linked_;
};

// Adds the node to the run screen and links the screen's buttons on the list.
HoverSounds* link_hover_sounds(MainScreen& run);

}  // namespace qm
