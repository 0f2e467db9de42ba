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

// The hit test's walk: the same placing as `collect`, but it keeps only the best hit
// so far instead of listing and sorting every control. Walked in tree order, a hit at
// a z as high as the best's is drawn over it, so it takes the best's place.
struct HitWalk {
  Vec2 point;
  Control* best = nullptr;
  int best_z = 0;

  void visit(Node& node, const WalkState& outer) {
    const WalkState* inner = &outer;
    WalkState state;
    if (auto* c = node.as_control()) {
      if (!c->is_visible()) return;
      state = outer;
      const Vec2 scale = c->get_scale();
      const Vec2 pivot = c->get_pivot_offset();
      state.transform = outer.transform.then(c->get_position() + pivot - pivot * scale, scale);
      state.z = std::clamp(c->is_z_relative() ? outer.z + c->get_z_index() : c->get_z_index(),
                           Control::Z_MIN, Control::Z_MAX);
      if (c->is_escaping_clip()) state.clip.reset();
      if ((!best || state.z >= best_z) && hits(*c, state)) {
        best = c;
        best_z = state.z;
      }
      if (c->is_clipping_contents()) {
        const Vec2 size = c->get_size() * state.transform.scale;
        const Rect2 own{state.transform.offset, size};
        state.clip = state.clip ? state.clip->intersection(own) : own;
      }
      inner = &state;
    }
    const int n = static_cast<int>(node.get_child_count());
    for (int i = 0; i < n; ++i) visit(*node.get_child(i), *inner);
  }

  bool hits(const Control& c, const WalkState& at) const {
    if (c.get_mouse_filter() == Control::MOUSE_FILTER_IGNORE) return false;
    // Scaled to nothing (a pop-in starting at scale 0): nowhere on screen to click.
    if (at.transform.scale.x == 0.0f || at.transform.scale.y == 0.0f) return false;
    if (at.clip && !at.clip->has_point(point)) return false;
    return c.has_point(at.transform.inverse(point));
  }
};

WalkState start_of(Node& root) {
  WalkState start;
  if (auto* c = root.as_control()) {
    // Start from where the root's parents put it.
    if (Control* parent = c->get_parent_control()) {
      start.transform = parent->get_global_transform();
      start.modulate = parent->get_global_modulate();
      start.z = parent->get_effective_z_index();
    }
  }
  return start;
}

}  // namespace

// Visits the marked controls and the way down to them; a clean subtree costs one look at
// its top. Plain nodes have no marks and are walked through.
struct LayoutPass {
  static void layout(Node& node) {
    if (Control* c = node.as_control()) {
      if (!c->is_visible()) return;  // its marks wait until it is shown
      const std::uint8_t flags = c->layout_flags_;
      // Cleared before the call: a change the call makes to the control itself is seen
      // on the next pass.
      c->layout_flags_ &= static_cast<std::uint8_t>(~Control::LAYOUT_SELF);
      if (flags & Control::LAYOUT_SELF) {
        const Control* outer = Control::swap_placing(c);
        c->_layout();
        Control::swap_placing(outer);
      }
      if (c->layout_every_pass_) c->queue_layout();
      if (!(c->layout_flags_ & Control::LAYOUT_BELOW)) return;
      c->layout_flags_ &= static_cast<std::uint8_t>(~Control::LAYOUT_BELOW);
    }
    // Children a layout adds wait for the next pass.
    const std::size_t n = node.get_child_count();
    for (std::size_t i = 0; i < n && i < node.get_child_count(); ++i) layout(*node.child_at(i));
  }
};

void layout_tree(Node& root) {
  LayoutPass::layout(root);
}

std::string find_stale_layout(Node& root) {
  struct Placed {
    Control* control;
    Rect2 rect;
  };
  struct Walk {
    static void visible(Node& node, std::vector<Placed>& out) {
      if (Control* c = node.as_control()) {
        if (!c->is_visible()) return;
        out.push_back({c, c->get_rect()});
      }
      const std::size_t n = node.get_child_count();
      for (std::size_t i = 0; i < n; ++i) visible(*node.child_at(i), out);
    }
    static void mark(Node& node) {
      if (Control* c = node.as_control()) {
        c->queue_layout_subtree();
        return;
      }
      const std::size_t n = node.get_child_count();
      for (std::size_t i = 0; i < n; ++i) mark(*node.child_at(i));
    }
  };
  std::vector<Placed> before;
  Walk::visible(root, before);
  Walk::mark(root);
  layout_tree(root);
  auto text = [](const Rect2& r) {
    return "(" + std::to_string(r.position.x) + ", " + std::to_string(r.position.y) + ") " +
           std::to_string(r.size.x) + "x" + std::to_string(r.size.y);
  };
  for (const Placed& p : before) {
    const Rect2 now = p.control->get_rect();
    if (now == p.rect) continue;
    return p.control->get_path() + ": " + text(p.rect) + " laid out anew at " + text(now);
  }
  return "";
}

std::vector<CanvasItem> collect_canvas(Node& root) {
  std::vector<CanvasItem> items;
  collect(root, start_of(root), items);
  std::stable_sort(items.begin(), items.end(),
                   [](const CanvasItem& a, const CanvasItem& b) { return a.z < b.z; });
  return items;
}

Control* top_control_at(Node& root, Vec2 point) {
  HitWalk walk{point};
  walk.visit(root, start_of(root));
  return walk.best;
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
