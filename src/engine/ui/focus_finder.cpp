#include "engine/ui/focus_finder.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/io/log.h"

namespace eng {
namespace {

// Explicit neighbours may form chains of controls that cannot take the focus; a cycle
// of them must not hang the game.
constexpr int MAX_HOPS = 64;
// Being off to the side counts more than being further ahead: a grid moves in rows.
constexpr float ACROSS_WEIGHT = 2.0f;

void focusable_under(Node& node, std::vector<Control*>& out) {
  if (auto* c = node.as_control()) {
    if (!c->is_visible()) return;
    if (c->can_take_focus(true)) out.push_back(c);
  }
  const int n = static_cast<int>(node.get_child_count());
  for (int i = 0; i < n; ++i) focusable_under(*node.get_child(i), out);
}

bool under(const Node& root, const Control& c) {
  return &root == &c || root.is_ancestor_of(&c);
}

// Distance between two intervals; 0 when they overlap.
float interval_gap(float a0, float a1, float b0, float b1) {
  if (b0 > a1) return b0 - a1;
  if (a0 > b1) return a0 - b1;
  return 0.0f;
}

Control* resolve(const Control& from, const std::string& path, const char* what) {
  Node* n = from.get_node(path);
  auto* c = n ? n->as_control() : nullptr;
  if (!c)
    log_warn("Focus: " + std::string(what) + " '" + path + "' of '" + from.get_path() +
             "' is not a control; using the nearest control instead");
  return c;
}

}  // namespace

Control* find_geometric_neighbor(Node& root, const Control& from, Control::Side side) {
  std::vector<Control*> candidates;
  focusable_under(root, candidates);
  const Rect2 s = from.get_global_rect();
  const bool horizontal = side == Control::SIDE_LEFT || side == Control::SIDE_RIGHT;
  const float sign = (side == Control::SIDE_RIGHT || side == Control::SIDE_BOTTOM) ? 1.0f : -1.0f;
  const Vec2 sc = s.center();

  Control* best = nullptr;
  float best_score = std::numeric_limits<float>::max();
  for (Control* c : candidates) {
    if (c == &from) continue;
    const Rect2 r = c->get_global_rect();
    const Vec2 rc = r.center();
    const float ahead = horizontal ? (rc.x - sc.x) * sign : (rc.y - sc.y) * sign;
    if (ahead <= 0.5f) continue;  // not in that direction
    float along, across, offset;
    if (horizontal) {
      along = sign > 0 ? r.left() - s.right() : s.left() - r.right();
      across = interval_gap(s.top(), s.bottom(), r.top(), r.bottom());
      offset = std::fabs(rc.y - sc.y);
    } else {
      along = sign > 0 ? r.top() - s.bottom() : s.top() - r.bottom();
      across = interval_gap(s.left(), s.right(), r.left(), r.right());
      offset = std::fabs(rc.x - sc.x);
    }
    const float score =
        std::max(along, 0.0f) + ACROSS_WEIGHT * across + 0.01f * offset + 0.001f * ahead;
    if (score < best_score) {
      best_score = score;
      best = c;
    }
  }
  return best;
}

Control* find_focus_neighbor(Node& root, const Control& from, Control::Side side) {
  const Control* at = &from;
  for (int hop = 0; hop < MAX_HOPS; ++hop) {
    const std::string& path = at->get_focus_neighbor(side);
    if (path.empty()) break;
    Control* next = resolve(*at, path, "focus neighbour");
    if (!next) break;
    if (next != &from && under(root, *next) && next->can_take_focus(true)) return next;
    if (next == &from) return nullptr;  // the chain came back without a usable control
    at = next;                          // hidden or disabled: go on from it in the same direction
    if (hop + 1 == MAX_HOPS) return nullptr;  // a cycle of unusable neighbours
  }
  Control* found = find_geometric_neighbor(root, *at, side);
  return found == &from ? nullptr : found;
}

Control* find_next_focus(Node& root, const Control& from, bool forward) {
  const Control* at = &from;
  for (int hop = 0; hop < MAX_HOPS; ++hop) {
    const std::string& path = forward ? at->focus_next : at->focus_previous;
    if (path.empty()) break;
    Control* next = resolve(*at, path, forward ? "focus_next" : "focus_previous");
    if (!next) break;
    if (next != &from && under(root, *next) && next->can_take_focus(true)) return next;
    if (next == &from) return nullptr;
    at = next;
    if (hop + 1 == MAX_HOPS) return nullptr;
  }
  std::vector<Control*> order;
  focusable_under(root, order);
  if (order.empty()) return nullptr;
  std::size_t index = order.size();
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == at) index = i;
  // A start that cannot take the focus itself begins the cycle at either end.
  if (index == order.size()) return forward ? order.front() : order.back();
  const std::size_t n = order.size();
  Control* next = order[forward ? (index + 1) % n : (index + n - 1) % n];
  return next == &from ? nullptr : next;
}

Control* find_first_focus(Node& root, bool forward) {
  std::vector<Control*> order;
  focusable_under(root, order);
  if (order.empty()) return nullptr;
  return forward ? order.front() : order.back();
}

}  // namespace eng
