/*
 * Sizes and places children in grid cells. The reported minimum size and the actual placement
 * start from the same measuring pass, so both see the same tracks. Placement then grows the
 * expanding tracks into the room left in the box and hands each child its cell.
 */
#include "engine/ui/grid_container.h"

#include <algorithm>
#include <numeric>

namespace eng {
namespace {

float total(const std::vector<float>& v, float sep) {
  // An empty list must leave early, since size() - 1 is unsigned and would wrap. Tracks of 30 and
  // 50 with a gap of 4 total 84.
  if (v.empty()) return 0.0f;
  return std::accumulate(v.begin(), v.end(), 0.0f) + sep * static_cast<float>(v.size() - 1);
}

// Shares `spare` equally among the tracks marked to expand.
void spread(std::vector<float>& sizes, const std::vector<bool>& expand, float spare) {
  const auto n = std::count(expand.begin(), expand.end(), true);
  if (n == 0 || spare <= 0.0f) return;
  for (std::size_t i = 0; i < sizes.size(); ++i)
    if (expand[i]) sizes[i] += spare / static_cast<float>(n);
}

}  // namespace

float GridContainer::get_h_separation() const {
  // A negative stored value means unset; 0 is a real choice and leaves no gap.
  return h_separation_ >= 0.0f ? h_separation_ : get_theme().separation;
}

float GridContainer::get_v_separation() const {
  return v_separation_ >= 0.0f ? v_separation_ : get_theme().separation;
}

GridContainer::Tracks GridContainer::measure(const std::vector<Control*>& children) const {
  Tracks t;
  // Fewer children than columns_ give fewer tracks, so no separation is spent on empty columns.
  const std::size_t cols =
      std::min<std::size_t>(static_cast<std::size_t>(columns_), children.size());
  // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
  const std::size_t rows = cols ? (children.size() + cols - 1) / cols : 0;
  t.widths.assign(cols, 0.0f);
  t.heights.assign(rows, 0.0f);
  t.expand_col.assign(cols, false);
  t.expand_row.assign(rows, false);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const std::size_t c = i % cols, r = i / cols;
    const Vec2 m = children[i]->get_combined_minimum_size();
    t.widths[c] = std::max(t.widths[c], m.x);
    t.heights[r] = std::max(t.heights[r], m.y);
    if (children[i]->get_h_size_flags() & SIZE_EXPAND) t.expand_col[c] = true;
    if (children[i]->get_v_size_flags() & SIZE_EXPAND) t.expand_row[r] = true;
  }
  return t;
}

void GridContainer::set_columns(int columns) {
  // Kept at 1 or more because measure casts it to an unsigned count and divides by it.
  set_measured(columns_, columns < 1 ? 1 : columns);
}

void GridContainer::set_h_separation(float separation) {
  set_measured(h_separation_, separation);
}

void GridContainer::set_v_separation(float separation) {
  set_measured(v_separation_, separation);
}

Vec2 GridContainer::get_minimum_size() const {
  const Tracks t = measure(layout_children());
  return {total(t.widths, get_h_separation()), total(t.heights, get_v_separation())};
}

void GridContainer::sort_children() {
  const std::vector<Control*> children = layout_children();
  if (children.empty()) return;
  Tracks t = measure(children);
  const float hs = get_h_separation(), vs = get_v_separation();
  const Vec2 box = get_size();
  // With a box 200 wide, columns of 40 and 60 and a gap of 10, 90 is spare; if only the second
  // expands it becomes 150.
  spread(t.widths, t.expand_col, box.x - total(t.widths, hs));
  spread(t.heights, t.expand_row, box.y - total(t.heights, vs));
  const std::size_t cols = t.widths.size();
  float y = 0.0f;
  for (std::size_t r = 0; r < t.heights.size(); ++r) {
    float x = 0.0f;
    for (std::size_t c = 0; c < cols; ++c) {
      const std::size_t i = r * cols + c;
      if (i >= children.size()) break;
      fit_child_in_rect(*children[i], {{x, y}, {t.widths[c], t.heights[r]}});
      x += t.widths[c] + hs;
    }
    y += t.heights[r] + vs;
  }
}

}  // namespace eng
