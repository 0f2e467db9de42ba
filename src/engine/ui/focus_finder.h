// Where the focus goes from a control: to the explicit neighbour of that side when one
// is set (a neighbour that cannot take the focus is passed over, continuing from it in
// the same direction), else to the nearest control on screen in that direction that
// takes the focus by navigation. Also the next/previous control for focus cycling.
#pragma once

#include "engine/ui/control.h"

namespace eng {

// The control the focus moves to from `from` towards `side`; nullptr when there is none.
// Only controls under `root` are considered.
Control* find_focus_neighbor(Node& root, const Control& from, Control::Side side);

// The nearest control under `root` on screen towards `side` of `from`, ignoring the
// explicit neighbours.
Control* find_geometric_neighbor(Node& root, const Control& from, Control::Side side);

// The control after (or before) `from` for ui_focus_next / ui_focus_prev: the explicit
// focus_next / focus_previous when set, else the next in tree order, wrapping around.
Control* find_next_focus(Node& root, const Control& from, bool forward);

// The first (or last) control under `root` in tree order that takes the focus by
// navigation; nullptr when there is none.
Control* find_first_focus(Node& root, bool forward);

}  // namespace eng
