#include "engine/ui/box_container.h"

#include <algorithm>
#include <memory>
#include <span>

namespace eng {
namespace {

float along(Vec2 v, bool vertical) {
  return vertical ? v.y : v.x;
}
float across(Vec2 v, bool vertical) {
  return vertical ? v.x : v.y;
}
Vec2 make(float a, float c, bool vertical) {
  return vertical ? Vec2{c, a} : Vec2{a, c};
}

}  // namespace

BoxContainer::BoxContainer(bool vertical, std::string name)
    : Container(std::move(name)), vertical_(vertical) {}

float BoxContainer::get_separation() const {
  return separation_ >= 0.0f ? separation_ : get_theme().separation;
}

void BoxContainer::set_separation(float separation) {
  set_measured(separation_, separation);
}

void BoxContainer::set_alignment(AlignmentMode alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  queue_layout();
}

Vec2 BoxContainer::get_minimum_size() const {
  // The children in place (layout_children's order), with no list made: every placing
  // and every minimum size above asks this.
  float a = 0.0f, c = 0.0f;
  std::size_t count = 0;
  const std::size_t n = get_child_count();
  for (std::size_t i = 0; i < n; ++i) {
    const Control* child = child_at(i)->as_control();
    if (!child || !child->is_visible()) continue;
    const Vec2 m = child->get_combined_minimum_size();
    a += along(m, vertical_);
    c = std::max(c, across(m, vertical_));
    ++count;
  }
  if (count > 1) a += get_separation() * static_cast<float>(count - 1);
  return make(a, c, vertical_);
}

namespace {

// Lists of visible children kept for reuse, one per placing under way: a placing can
// start another (a listener of a resized child), so each depth has its own list, and the
// lists stay where they are while more are added.
struct ChildLists {
  std::vector<std::unique_ptr<std::vector<Control*>>> lists;
  std::size_t depth = 0;
};
thread_local ChildLists child_lists;

}  // namespace

void BoxContainer::sort_children() {
  // A column gives its children their width first: text that wraps to that width only
  // then knows its height, so the second pass places everything at once.
  ChildLists& kept = child_lists;
  if (kept.depth == kept.lists.size()) kept.lists.push_back(std::make_unique<std::vector<Control*>>());
  std::vector<Control*>& children = *kept.lists[kept.depth++];
  for (int pass = 0; pass < (vertical_ ? 2 : 1); ++pass) {
    children.clear();
    const std::size_t n = get_child_count();
    for (std::size_t i = 0; i < n; ++i)
      if (auto* c = child_at(i)->as_control(); c && c->is_visible()) children.push_back(c);
    place(children);
  }
  children.clear();
  --kept.depth;
}

void BoxContainer::place(const std::vector<Control*>& children) {
  if (children.empty()) return;
  const float sep = get_separation();

  struct Slot {
    Vec2 child_min;  // asked once: a container's minimum asks all of its own children
    float min = 0.0f;
    float size = 0.0f;
    float ratio = 0.0f;  // > 0: expands
  };
  // On the stack for the usual few children: every placing of every box comes here.
  constexpr std::size_t LOCAL_SLOTS = 16;
  Slot local[LOCAL_SLOTS];
  std::vector<Slot> heap;
  if (children.size() > LOCAL_SLOTS) heap.resize(children.size());
  const std::span<Slot> slots(heap.empty() ? local : heap.data(), children.size());
  float fixed = 0.0f, ratio_sum = 0.0f;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Control* child = children[i];
    slots[i].child_min = child->get_combined_minimum_size();
    slots[i].min = along(slots[i].child_min, vertical_);
    slots[i].size = slots[i].min;
    const int flags = vertical_ ? child->get_v_size_flags() : child->get_h_size_flags();
    if (flags & SIZE_EXPAND) {
      slots[i].ratio = std::max(child->get_stretch_ratio(), 0.001f);
      ratio_sum += slots[i].ratio;
    } else {
      fixed += slots[i].min;
    }
  }
  // The box's size as get_size() gives it, from the minimums just asked: asking it would
  // ask every child's minimum again, and theirs, all the way down.
  Vec2 own = {};
  {
    float a = 0.0f, c = 0.0f;
    for (const Slot& s : slots) {
      a += along(s.child_min, vertical_);
      c = std::max(c, across(s.child_min, vertical_));
    }
    if (slots.size() > 1) a += sep * static_cast<float>(slots.size() - 1);
    own = make(a, c, vertical_);
  }
  const Vec2 custom = get_custom_minimum_size();
  const Vec2 asked = get_requested_size();
  const Vec2 box{std::max(asked.x, std::max(own.x, custom.x)),
                 std::max(asked.y, std::max(own.y, custom.y))};
  const float avail = along(box, vertical_) - sep * static_cast<float>(children.size() - 1);
  // Expanding children share what the others leave; one whose share is below its
  // minimum keeps the minimum and leaves the sharing, and the rest share again.
  bool changed = ratio_sum > 0.0f;
  while (changed) {
    changed = false;
    const float share_space = std::max(avail - fixed, 0.0f);
    for (Slot& s : slots) {
      if (s.ratio <= 0.0f) continue;
      const float share = share_space * s.ratio / ratio_sum;
      if (share < s.min) {
        s.size = s.min;
        fixed += s.min;
        ratio_sum -= s.ratio;
        s.ratio = 0.0f;
        changed = ratio_sum > 0.0f;
        break;
      }
      s.size = share;
    }
  }

  float used = 0.0f;
  for (const Slot& s : slots) used += s.size;
  float pos = 0.0f;
  const bool expands =
      std::any_of(slots.begin(), slots.end(), [](const Slot& s) { return s.size > s.min; });
  if (!expands) {
    const float spare = std::max(avail - used, 0.0f);
    if (alignment_ == ALIGNMENT_CENTER)
      pos = spare * 0.5f;
    else if (alignment_ == ALIGNMENT_END)
      pos = spare;
  }
  const float cross = across(box, vertical_);
  for (std::size_t i = 0; i < children.size(); ++i) {
    fit_child_in_rect(*children[i],
                      {make(pos, 0.0f, vertical_), make(slots[i].size, cross, vertical_)},
                      slots[i].child_min);
    pos += slots[i].size + sep;
  }
}

}  // namespace eng
