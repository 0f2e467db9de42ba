/*
 * Walks the events translated from one SDL event in order, carrying what the tree did with the
 * latest raw event over to the actions that follow it.
 */
#include "engine/platform/event_delivery.h"

#include <SDL.h>

#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_map.h"

namespace eng {

namespace {

bool is_pointer_press(const InputEvent& e) {
  return e.kind == InputEvent::Kind::MouseButton || e.kind == InputEvent::Kind::Touch;
}

}  // namespace

void deliver_event(const SDL_Event& event, InputMap& map, Input& input, SceneTree& tree) {
  std::vector<InputEvent> events = map.translate(event);
  bool raw_taken = false;
  bool click_on_control = false;
  bool gui_taken = false;
  for (InputEvent& e : events) {
    input.parse_input_event(e);
    bool is_action = e.kind == InputEvent::Kind::Action;
    if (is_action) {
      // The input state has already recorded this press above, so skipping only hides it from the
      // tree; a release has pressed false and passes.
      if (raw_taken && e.pressed && !click_on_control) continue;
      e.gui_taken = gui_taken;
    }
    tree.push_input(e);
    if (!is_action) {
      raw_taken = e.handled;
      gui_taken = e.gui_taken;
      click_on_control = gui_taken && is_pointer_press(e);
    }
  }
}

}  // namespace eng
