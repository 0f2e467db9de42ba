// The walks over a tree of controls that every frame needs: layout (containers place
// their children, parents before children), the drawing order and drawing itself.
// Drawing order: a control after its parent; across the whole tree by effective
// `z_index` first, tree order second. Hidden controls and everything under them are
// skipped. Plain nodes are walked through.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/canvas_transform.h"

namespace eng {

class Control;
class Node;
class Renderer;

struct CanvasItem {
  Control* control = nullptr;
  CanvasTransform transform;  // the control's own space to the screen
  Color modulate;             // every modulate from the top down to this control
  std::optional<Rect2> clip;  // on the screen, from ancestors that clip their contents
  int z = 0;
};

// Layout pass: `_layout` of every visible control marked since its last one (see
// Control::queue_layout), parents first.
void layout_tree(Node& root);

// For checks: lays the tree out as if every control were marked and names the first
// visible control that this moved or resized ("" when none did: the marks missed
// nothing). The tree is left laid out in full.
std::string find_stale_layout(Node& root);

// Visible controls in drawing order (the last one is on top).
std::vector<CanvasItem> collect_canvas(Node& root);

// The control drawn on top at `point` (on the screen) that takes the pointer: the last
// of `collect_canvas`'s list whose clip and rect hold the point and whose mouse filter
// is not IGNORE; nullptr when none does.
Control* top_control_at(Node& root, Vec2 point);

// Lays the tree out, then draws it.
void draw_tree(Node& root, Renderer& renderer);

}  // namespace eng
