// One SDL event into the game: through the action map into InputEvents, each recorded
// in the Input state and pushed into the scene tree, the raw event first. When a node
// takes the raw event (a text field taking Backspace or Enter), the presses of the
// actions it would have triggered are not delivered, but still recorded, and their
// releases are delivered, so nothing waits forever for a release.
#pragma once

union SDL_Event;

namespace eng {

class Input;
class InputMap;
class SceneTree;

void deliver_event(const SDL_Event& event, InputMap& map, Input& input, SceneTree& tree);

}  // namespace eng
