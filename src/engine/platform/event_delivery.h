// One SDL event into the game: through the action map into InputEvents, each recorded
// in the Input state and pushed into the scene tree, the raw event first. When a node
// takes the raw event (a text field taking Backspace or Enter), the presses of the
// actions it would have triggered are not delivered, but still recorded, and their
// releases are delivered, so nothing waits forever for a release.
// A click a control took is the exception: its actions still reach every node's
// `_input` (a card closes its menu on a click on another control), as a click nobody
// took does, but the GUI does not act on them a second time. A click taken by a node's
// own `_input` before the GUI (an input cover) sends no action press.
#pragma once

union SDL_Event;

namespace eng {

class Input;
class InputMap;
class SceneTree;

void deliver_event(const SDL_Event& event, InputMap& map, Input& input, SceneTree& tree);

}  // namespace eng
