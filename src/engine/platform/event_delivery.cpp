#include "engine/platform/event_delivery.h"

#include <SDL.h>

#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_map.h"

namespace eng {

void deliver_event(const SDL_Event& event, InputMap& map, Input& input, SceneTree& tree) {
  std::vector<InputEvent> events = map.translate(event);
  bool raw_taken = false;
  for (InputEvent& e : events) {
    input.parse_input_event(e);
    bool is_action = e.kind == InputEvent::Kind::Action;
    if (is_action && raw_taken && e.pressed) continue;
    tree.push_input(e);
    if (!is_action) raw_taken = e.handled;
  }
}

}  // namespace eng
