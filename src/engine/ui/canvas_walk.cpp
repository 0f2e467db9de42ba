#include "engine/ui/canvas_walk.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/render/renderer.h"
#include "engine/ui/control.h"

namespace eng {
namespace {

struct WalkState {
  CanvasTransform transform;
  Color modulate;
  std::optional<Rect2> clip;
  int z = 0;
};

void collect(Node& node, const WalkState& outer, std::vector<CanvasItem>& out) {
  WalkState state = outer;
  if (auto* c = node.as_control()) {
    if (!c->is_visible()) return;
    const Vec2 scale = c->get_scale();
    const Vec2 pivot = c->get_pivot_offset();
    state.transform = outer.transform.then(c->get_position() + pivot - pivot * scale, scale);
    state.modulate = outer.modulate * c->get_modulate();
    state.z = std::clamp(c->is_z_relative() ? outer.z + c->get_z_index() : c->get_z_index(),
                         Control::Z_MIN, Control::Z_MAX);
    if (c->is_escaping_clip()) state.clip.reset();
    out.push_back({c, state.transform, state.modulate, state.clip, state.z});
    if (c->is_clipping_contents()) {
      const Vec2 size = c->get_size() * state.transform.scale;
      const Rect2 own{state.transform.offset, size};
      state.clip = state.clip ? state.clip->intersection(own) : own;
    }
  }
  const int n = static_cast<int>(node.get_child_count());
  for (int i = 0; i < n; ++i) collect(*node.get_child(i), state, out);
}

void layout(Node& node) {
  if (auto* c = node.as_control()) {
    if (!c->is_visible()) return;
    c->_layout();
  }
  // Children a layout adds wait for the next pass.
  const std::size_t n = node.get_child_count();
  for (std::size_t i = 0; i < n && i < node.get_child_count(); ++i) layout(*node.child_at(i));
}

}  // namespace

void layout_tree(Node& root) {
  layout(root);
}

std::vector<CanvasItem> collect_canvas(Node& root) {
  std::vector<CanvasItem> items;
  WalkState start;
  if (auto* c = root.as_control()) {
    // Start from where the root's parents put it.
    if (Control* parent = c->get_parent_control()) {
      start.transform = parent->get_global_transform();
      start.modulate = parent->get_global_modulate();
      start.z = parent->get_effective_z_index();
    }
  }
  collect(root, start, items);
  std::stable_sort(items.begin(), items.end(),
                   [](const CanvasItem& a, const CanvasItem& b) { return a.z < b.z; });
  return items;
}

void draw_tree(Node& root, Renderer& renderer) {
  layout_tree(root);
  for (const CanvasItem& item : collect_canvas(root)) {
    if (item.clip) renderer.push_clip(*item.clip);
    renderer.push_transform(item.transform.offset, item.transform.scale);
    renderer.push_modulate(item.modulate * item.control->get_self_modulate());
    item.control->_draw(renderer);
    renderer.pop_modulate();
    renderer.pop_transform();
    if (item.clip) renderer.pop_clip();
  }
}

}  // namespace eng
